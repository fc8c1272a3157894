/*
 * Checks the printf-style formatters, wide and narrow, against results written out by hand. Most
 * wide cases go through W, which formats into a fixed buffer and hands back the text, while the
 * tests of truncation and return values call the functions directly on marked buffers. Strings of
 * the other width are converted through the ANSI code page of the process, so the test that
 * changes it runs in a fixture that restores it.
 */
#include <gtest/gtest.h>
#include <plat/base.h>

#include <cstdarg>
#include <string>

namespace {
// Formats through the va_list form into 256 units. A result that does not fit makes the return
// value negative, which is reported together with the format.
std::u16string W(const char16_t* fmt, ...) {
  char16_t buf[256];
  va_list args;
  va_start(args, fmt);
  int n = _vsnwprintf(buf, 256, fmt, args);
  va_end(args);
  EXPECT_GE(n, 0) << plat::ToUtf8(fmt);
  return buf;
}

// got is filled in while the table is built, so each conversion has run before the first
// comparison.
struct WideCase {
  const char* id;
  std::u16string got;
  std::u16string want;
};

// TearDown also runs when a test fails partway, so 932 cannot leak into the tests that follow.
class AnsiCodePage : public ::testing::Test {
 protected:
  void TearDown() override { plat::SetAnsiCodePage(1252); }
};
}  // namespace

// The meanings differ from the C library's: in a wide format %s takes a wide string and %S a
// narrow one, and l means 32 bits.
TEST(Format, WideConversionsHaveThePlatformMeaning) {
  const LONG minus_five = -5;
  // Some results need working out. With h only the low 16 bits count, so 70000 prints as 70000 -
  // 65536 = 4464. A precision switches off zero padding, so %08.3d of 4 is five spaces and 004,
  // and %.0d of 0 prints nothing. An unknown conversion loses its percent sign and keeps its
  // letter.
  const WideCase cases[] = {
      {"d", W(u"%d", -42), u"-42"},
      {"i", W(u"%i", 7), u"7"},
      {"u", W(u"%u", 4294967295u), u"4294967295"},
      {"x", W(u"%x", 255), u"ff"},
      {"X", W(u"%X", 0xBEEF), u"BEEF"},
      {"ld is 32 bits", W(u"%ld|%lu|%lx", minus_five, DWORD{4000000000u}, DWORD{0xCAFE}), u"-5|4000000000|cafe"},
      {"hd wraps to 16 bits", W(u"%hd|%hu|%02hx", 70000, 65537, 0x10005), u"4464|1|05"},
      {"I64", W(u"%I64d|%I64u|%lld", -1234567890123LL, 18446744073709551615ULL, 5LL),
       u"-1234567890123|18446744073709551615|5"},
      {"zero pad", W(u"%02d|%02d|%04d|%06x|%06X", 5, 123, -7, 0xABC, 0xABC), u"05|123|-007|000abc|000ABC"},
      {"star width", W(u"%0*d|%*d|%*d", 4, 7, 4, 7, -4, 7), u"0007|   7|7   "},
      {"left", W(u"%-5s|%-5d|%-05d|", u"ab", 3, 3), u"ab   |3    |3    |"},
      {"flags", W(u"%+d|% d|%#x|%#X|%#x", 5, 5, 255, 255, 0), u"+5| 5|0xff|0XFF|0"},
      {"int precision", W(u"%.3d|%.0d|%5.2d|%08.3d", 7, 0, 3, 4), u"007||   03|     004"},
      {"chars", W(u"%c%lc%hc%C%wc", u'A', u'\u00e9', 'b', 'c', u'\u65e5'), u"A\u00e9bc\u65e5"},
      {"percent", W(u"100%% %%d"), u"100% %d"},
      {"wide s", W(u"[%s][%ls][%ws]", u"\u65e5\u672c", u"x", u"y"), u"[\u65e5\u672c][x][y]"},
      {"narrow s", W(u"[%hs][%S]", "abc", "def"), u"[abc][def]"},
      {"precision s", W(u"%.*s|%.2s|%5.1s|%.0s|%.3hs", 3, u"abcdef", u"xyz", u"pq", u"no", "narrow"),
       u"abc|xy|    p||nar"},
      {"zero pad s", W(u"%05s", u"ab"), u"000ab"},
      {"null s", W(u"%s|%hs|%.3s", nullptr, nullptr, nullptr), u"(null)|(null)|(nu"},
      {"pointer", W(u"%p", reinterpret_cast<void*>(0x1234)), u"0000000000001234"},
      {"unknown", W(u"%y%"), u"y"},
      {"floating", W(u"%.2f|%5.1f", 3.14159, -2.0), u"3.14| -2.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.id;
}

TEST(Format, NarrowFormsShareTheEngine) {
  char buf[64];
  // The count leaves out the NUL. In a narrow format both %ls and %S take a wide string.
  EXPECT_EQ(_snprintf(buf, sizeof buf, "%s|%ls|%S|%c|%lc|%03d|%-3s|", "ab", u"cd", u"ef", 'g', u'h', 9, "i"), 21);
  EXPECT_STREQ(buf, "ab|cd|ef|g|h|009|i  |");
  EXPECT_EQ(wsprintfA(buf, "%hs=%lu", "n", DWORD{42}), 4);
  EXPECT_STREQ(buf, "n=42");
}

TEST_F(AnsiCodePage, OtherWidthStringsGoThroughTheAnsiCodePage) {
  char narrow[32];
  EXPECT_EQ(W(u"%hs|%hc", "caf\xe9", '\xe9'), u"caf\u00e9|\u00e9");
  _snprintf(narrow, sizeof narrow, "%ls|%ls", u"caf\u00e9", u"\u65e5");
  // The kanji has no byte in 1252 and becomes the default character.
  EXPECT_STREQ(narrow, "caf\xe9|?");

  plat::SetAnsiCodePage(932);
  // Five bytes make three characters: two pairs and the single byte B1.
  EXPECT_EQ(W(u"%hs", "\x93\xfa\x96\x7b\xb1"), u"\u65e5\u672c\uff71");
  EXPECT_EQ(W(u"%.2hs", "\x93\xfa\x96\x7b"), u"\u65e5\u672c");  // precision counts characters
  // Going to narrow, the precision counts bytes: the second character would end at byte 4, past
  // the limit of 3, so it is left out whole.
  _snprintf(narrow, sizeof narrow, "%ls|%.3ls|", u"\u65e5\u672c", u"\u65e5\u672c");
  EXPECT_STREQ(narrow, "\x93\xfa\x96\x7b|\x93\xfa|");  // a double-byte character is never cut
}

TEST(Format, BoundedFormsTruncateTerminateAndReport) {
  char16_t buf[8];
  std::fill(std::begin(buf), std::end(buf), u'#');
  // Five units hold four characters and the NUL; the cut is reported as -1, and the unit after
  // them stays as it was.
  EXPECT_EQ(_snwprintf(buf, 5, u"%s", u"abcdef"), -1);
  EXPECT_EQ(std::u16string(buf), u"abcd");
  EXPECT_EQ(buf[5], u'#');
  EXPECT_EQ(_snwprintf(buf, 4, u"%s", u"abc"), 3);
  EXPECT_EQ(_snwprintf(buf, 4, u"%s", u"abcd"), -1);  // no room for the NUL: cut, not left open
  EXPECT_EQ(std::u16string(buf), u"abc");
  // A null buffer of size 0 asks for the length: "1234-xy" is 7.
  EXPECT_EQ(_snwprintf(nullptr, 0, u"%d-%s", 1234, u"xy"), 7);
  // A real buffer of size 0 is an error instead, and its old text remains.
  EXPECT_EQ(_snwprintf(buf, 0, u"x"), -1);
  EXPECT_EQ(buf[0], u'a');
  // The huge width is cut like any other text, to seven spaces and the NUL.
  EXPECT_EQ(_snwprintf(buf, 8, u"%100000d", 1), -1);
  EXPECT_EQ(std::u16string(buf), u"       ");
  EXPECT_EQ(_snwprintf(buf, 8, nullptr), -1);

  char narrow[4];
  EXPECT_EQ(_snprintf(narrow, sizeof narrow, "%d", 12345), -1);
  EXPECT_STREQ(narrow, "123");
}

TEST(Format, WsprintfStopsAtTheirFixedCapacity) {
  // Longer than the limit of 1024 units including the NUL, while the buffer is larger than that,
  // so a write past the limit would land on a mark.
  std::u16string long_text(2000, u'z');
  std::u16string buf(1100, u'#');
  EXPECT_EQ(wsprintfW(buf.data(), u"%s", long_text.c_str()), 1023);
  EXPECT_EQ(buf[1023], u'\0');
  EXPECT_EQ(buf[1024], u'#');

  std::string narrow(1100, '#');
  std::string long_narrow(1500, 'n');
  EXPECT_EQ(wsprintfA(narrow.data(), "%s", long_narrow.c_str()), 1023);
  EXPECT_EQ(narrow[1023], '\0');
  EXPECT_EQ(narrow[1024], '#');
}
