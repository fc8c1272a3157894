// Code page conversions checked against glibc iconv on the same bytes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <plat/base.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace {
// The reference: iconv over the whole input, or nothing if iconv refuses it.
std::optional<std::string> Iconv(const char* to, const char* from, std::string in) {
  // iconv_open takes the target encoding first and the source second, and reports failure as -1
  // cast to iconv_t, not as null.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four output bytes for each input byte covers the growth met here: a single byte becomes a
  // two-byte UTF-16 unit, and a two-byte unit at most three bytes of UTF-8.
  std::string out(in.size() * 4 + 8, '\0');
  char* src = in.data();
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  // iconv moves the pointers forward and counts both remainders down, so dst_left afterwards is
  // the unused part of the buffer.
  size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  // Invalid and incomplete input both end here, and what was converted before it is dropped, so
  // one bad character refuses the whole text.
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  // With 3 input bytes the buffer holds 20; if 14 are left over, the result is 6 bytes long.
  out.resize(out.size() - dst_left);
  return out;
}

// Writes each unit low byte first whatever the host's byte order, as the name "UTF-16LE" promises
// iconv: U+65E5 becomes E5 65.
std::string AsBytes(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// The reverse of AsBytes. An odd last byte is ignored, and the casts to uint8_t keep a byte such
// as E5 from being sign-extended over the high half of the unit.
std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  return out;
}

// Makes the usual pair of calls: the first, without a buffer, returns the number of units needed,
// and the second must write exactly that many. Each use of this helper therefore also checks that
// measuring and converting agree. The length is explicit, so no NUL is counted.
std::u16string ToWide(UINT cp, const std::string& in, DWORD flags = 0) {
  int n = MultiByteToWideChar(cp, flags, in.data(), static_cast<int>(in.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  EXPECT_EQ(MultiByteToWideChar(cp, flags, in.data(), static_cast<int>(in.size()), out.data(), n), n);
  return out;
}

// The result of ToNarrow. used_default means something only for code pages other than UTF-8; for
// UTF-8 it keeps its starting value of -1.
struct Narrow {
  std::string bytes;
  BOOL used_default;
};

Narrow ToNarrow(UINT cp, const std::u16string& in, DWORD flags = 0, LPCSTR default_char = nullptr) {
  // Neither TRUE nor FALSE, so a call that leaves the flag unset fails a comparison with either.
  BOOL used = -1;
  // UTF-8 refuses a pointer for this flag with ERROR_INVALID_PARAMETER, which
  // BadArgumentsAreRefused checks.
  BOOL* used_ptr = cp == CP_UTF8 ? nullptr : &used;
  int len = static_cast<int>(in.size());
  int n = WideCharToMultiByte(cp, flags, in.data(), len, nullptr, 0, default_char, used_ptr);
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(cp, flags, in.data(), len, out.data(), n, default_char, used_ptr), n);
  return {out, used};
}

// Each code page other than 932 and 1252 comes out as UTF-8, so the tests that cover 437 choose
// "CP437" before they get here.
const char* IconvName(UINT cp) { return cp == 932 ? "CP932" : cp == 1252 ? "CP1252" : "UTF-8"; }

// A text and the code page to encode it in; id only labels failures.
struct TextCase {
  const char* id;
  UINT cp;
  std::u16string text;
};

// Text every code page in the table can hold: both directions must agree with iconv.
const TextCase kMappable[] = {
    {"1252 ascii", 1252, u"Hello, world! 0123 ~\\"},
    {"1252 accents and 0x80-0x9f", 1252, u"\u00e9t\u00e9 \u00fc\u00df \u20ac \u2019 \u0152 \u017e \u00ff"},
    {"932 kana and kanji", 932, u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3002"},
    {"932 half-width katakana", 932, u"\uff71\uff72\uff73\uff74\uff75 \uff9e\uff9f"},
    {"932 mixed with ascii and backslash", 932, u"C:\\\u30d7\u30ea\u30f3\u30bf\\a.txt"},
    {"932 symbols and full-width", 932, u"\u2460\u2252\u3231\uff21\uff41\uff10\u2116"},
    {"utf-8 planes", CP_UTF8, u"a\u00e9\u65e5\U0001F600z"},
};
}  // namespace

// The way back starts from iconv's bytes, not from the platform's own, so an encoding mistake
// cannot be hidden by a decoding mistake that undoes it.
TEST(CodePage, MappableTextMatchesIconvBothWays) {
  for (const auto& c : kMappable) {
    auto bytes = Iconv(IconvName(c.cp), "UTF-16LE", AsBytes(c.text));
    ASSERT_TRUE(bytes) << c.id;
    Narrow narrow = ToNarrow(c.cp, c.text);
    EXPECT_EQ(narrow.bytes, *bytes) << c.id;
    if (c.cp != CP_UTF8) {
      EXPECT_EQ(narrow.used_default, FALSE) << c.id;
    }
    auto wide = Iconv("UTF-16LE", IconvName(c.cp), *bytes);
    ASSERT_TRUE(wide) << c.id;
    EXPECT_EQ(ToWide(c.cp, *bytes), FromUtf16Le(*wide)) << c.id;
  }
}

TEST(CodePage, EverySingleByteDecodesAsIconvSays) {
  for (UINT cp : {1252u, 932u}) {
    // An int counter, since an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
      std::string byte(1, static_cast<char>(b));
      auto ref = Iconv("UTF-16LE", IconvName(cp), byte);
      if (!ref) continue;  // lead bytes and the bytes iconv leaves out, below
      EXPECT_EQ(ToWide(cp, byte), FromUtf16Le(*ref)) << cp << " byte " << b;
    }
  }
  // Bytes iconv leaves undefined that the platform's tables define.
  EXPECT_EQ(ToWide(1252, "\x81\x8d\x8f\x90\x9d"), u"\u0081\u008d\u008f\u0090\u009d");
  // Each byte here gives one unit: 80 keeps its value, and the other four go to the private use
  // characters U+F8F0 to U+F8F3. EveryCharacterEncodesAsIconvSays checks the same pairs in the
  // other direction.
  EXPECT_EQ(ToWide(932, "\x80\xa0\xfd\xfe\xff"), u"\u0080\uf8f0\uf8f1\uf8f2\uf8f3");
}

// iconv must refuse each of these texts, which proves them unmappable; the results are therefore
// written out by hand instead of being taken from the reference.
TEST(CodePage, UnmappableCharactersGiveTheDefaultAndSayItWasUsed) {
  const TextCase cases[] = {
      {"kanji in 1252", 1252, u"a\u65e5b"},
      {"euro in 932", 932, u"x\u20acy"},
      {"accent in 932", 932, u"caf\u00e9"},
      {"emoji (a surrogate pair is one character)", 932, u"\U0001F600!"},
      {"unpaired surrogate", 1252, std::u16string(u"a") + char16_t(0xD800) + u"b"},
  };
  // Paired with cases by index, so both arrays need the same order and length. The emoji is two
  // UTF-16 units but yields a single question mark.
  const std::string expected[] = {"a?b", "x?y", "caf?", "?!", "a?b"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(Iconv(IconvName(cases[i].cp), "UTF-16LE", AsBytes(cases[i].text))) << cases[i].id;
    Narrow narrow = ToNarrow(cases[i].cp, cases[i].text);
    EXPECT_EQ(narrow.bytes, expected[i]) << cases[i].id;
    EXPECT_EQ(narrow.used_default, TRUE) << cases[i].id;
  }
  EXPECT_EQ(ToNarrow(1252, u"\u65e5", 0, "*").bytes, "*");
  EXPECT_EQ(ToNarrow(932, u"\u20ac", 0, "\x81\x45").bytes, "\x81\x45");  // a double-byte default
}

// U+00A5 has no exact place in 932 but a near match, the backslash. By default that match counts
// as a mapping and the flag stays FALSE; with WC_NO_BEST_FIT_CHARS the same character is treated
// as unmappable.
TEST(CodePage, BestFitOnlyWhenAllowed) {
  EXPECT_EQ(Iconv("CP932", "UTF-16LE", AsBytes(u"\u00a5")), std::string("\\"));
  Narrow fitted = ToNarrow(932, u"\u00a5");
  EXPECT_EQ(fitted.bytes, "\\");
  EXPECT_EQ(fitted.used_default, FALSE);
  Narrow strict = ToNarrow(932, u"\u00a5", WC_NO_BEST_FIT_CHARS);
  EXPECT_EQ(strict.bytes, "?");
  EXPECT_EQ(strict.used_default, TRUE);
}

// Runs each invalid input in both modes: with no flags it is decoded with replacements, and with
// MB_ERR_INVALID_CHARS it fails.
TEST(CodePage, InvalidBytesBecomeTheDefaultOrFailWhenAsked) {
  struct Case {
    const char* id;
    UINT cp;
    std::string bytes;
    std::u16string want;
  };
  // What matters is how much input one replacement uses up. In 932 a lead byte before 20 is
  // replaced alone, so the space survives, while the unassigned pair 85 40 is replaced as a whole.
  // In UTF-8 the cut but so far valid E2 82 gives one U+FFFD, whereas C0 80, ED A0 80 and F4 90 80
  // 80 give one for each byte, because their first two bytes cannot begin a valid sequence.
  const Case cases[] = {
      {"932 lead at the end", 932, "a\x82", u"a\u30fb"},
      {"932 lead before a non-trail byte", 932, "\x82\x20z", u"\u30fb z"},
      {"932 unassigned pair", 932, "\x85\x40z", u"\u30fbz"},
      {"utf-8 stray byte", CP_UTF8, "a\xff" "b", u"a\ufffdb"},
      {"utf-8 cut sequence", CP_UTF8, "\xe2\x82" "b", u"\ufffdb"},
      {"utf-8 overlong", CP_UTF8, "\xc0\x80", u"\ufffd\ufffd"},
      {"utf-8 encoded surrogate", CP_UTF8, "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"utf-8 above U+10FFFF", CP_UTF8, "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Iconv("UTF-16LE", IconvName(c.cp), c.bytes)) << c.id;
    EXPECT_EQ(ToWide(c.cp, c.bytes), c.want) << c.id;
    SetLastError(0);
    // No buffer is passed, so the strict mode has to find the bad bytes while it is only
    // measuring.
    EXPECT_EQ(MultiByteToWideChar(c.cp, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                  nullptr, 0), 0) << c.id;
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << c.id;
  }
}

// Every character each table code page has, as one text: the conversions of
// the whole text both ways are iconv's.
TEST(CodePage, WholeTextsMatchIconv) {
  for (UINT cp : {1252u, 437u, 932u}) {
    const char* name = cp == 437 ? "CP437" : IconvName(cp);
    std::string all;
    for (int b = 1; b < 256; ++b) {
      // A 932 lead byte alone is incomplete input, which iconv refuses, so it enters the text only
      // as part of a pair below.
      if (Iconv("UTF-16LE", name, std::string(1, char(b)))) all += char(b);
      // Only 932 has two-byte characters. For its lead bytes the inner loop tries second bytes
      // from 40 up, the lowest value a trail byte can have.
      if (cp != 932 || !IsDBCSLeadByteEx(932, BYTE(b))) continue;
      for (int t = 0x40; t < 256; ++t) {
        const std::string pair = {char(b), char(t)};
        if (Iconv("UTF-16LE", name, pair)) all += pair;
      }
    }
    const auto wide = Iconv("UTF-16LE", name, all);
    ASSERT_TRUE(wide) << cp;
    EXPECT_EQ(ToWide(cp, all), FromUtf16Le(*wide)) << cp;
    // Encodes from the decoded text and does not compare with the starting bytes: several 932
    // pairs decode to the same character, and only one of them can come back.
    const auto narrow = Iconv(name, "UTF-16LE", *wide);
    ASSERT_TRUE(narrow) << cp;
    EXPECT_EQ(ToNarrow(cp, FromUtf16Le(*wide)).bytes, *narrow) << cp;
  }
}

// Each character of the Basic Multilingual Plane alone becomes what iconv
// makes of it, or the default character when iconv has none for it; the
// characters the platform's code pages add to iconv's become their byte.
TEST(CodePage, EveryCharacterEncodesAsIconvSays) {
  // Keyed by code page and character, with the byte expected: U+F8F0 in 932 must give A0.
  const std::map<std::pair<UINT, uint32_t>, std::string> added = {
      {{1252, 0x81}, "\x81"}, {{1252, 0x8D}, "\x8d"},   {{1252, 0x8F}, "\x8f"},   {{1252, 0x90}, "\x90"},
      {{1252, 0x9D}, "\x9d"}, {{932, 0x80}, "\x80"},    {{932, 0xF8F0}, "\xa0"}, {{932, 0xF8F1}, "\xfd"},
      {{932, 0xF8F2}, "\xfe"}, {{932, 0xF8F3}, "\xff"},
  };
  for (UINT cp : {1252u, 437u, 932u}) {
    iconv_t cd = iconv_open(cp == 437 ? "CP437" : IconvName(cp), "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int wrong = 0;
    // Gives up on a code page after five mismatches, so that a broken table does not flood the log
    // with thousands of failures.
    for (uint32_t c = 1; c < 0x10000 && wrong < 5; ++c) {
      // A surrogate unit is no character by itself.
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      char in[2] = {char(c & 0xFF), char(c >> 8)}, out[8];
      char* src = in;
      char* dst = out;
      size_t src_left = 2, dst_left = sizeof(out);
      // Null arguments put the descriptor back in its initial state, so a character that failed
      // leaves nothing behind for the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // No character takes more than two bytes in these code pages, so a longer result does not
      // count as a mapping.
      const bool mapped = iconv(cd, &src, &src_left, &dst, &dst_left) != size_t(-1) && dst - out <= 2;
      const char16_t unit = char16_t(c);
      char bytes[4] = {};
      BOOL used = -1;
      const int n = WideCharToMultiByte(cp, 0, &unit, 1, bytes, 4, nullptr, &used);
      const std::string got(bytes, size_t(std::max(n, 0)));
      const auto extra = added.find({cp, c});
      const bool known = mapped || extra != added.end();
      // The added characters come first, then iconv's bytes, and the default character is left for
      // the rest.
      const std::string want = extra != added.end() ? extra->second : mapped ? std::string(out, dst) : "?";
      // The flag must be FALSE for a known character and TRUE for a replaced one; the starting -1
      // fails either way.
      if (got != want || used != (known ? FALSE : TRUE)) {
        ++wrong;
        ADD_FAILURE() << cp << " U+" << std::hex << c;
      }
    }
    iconv_close(cd);
  }
}

// A short destination gets the part of the result that fits, and nothing
// beyond it is touched.
TEST(CodePage, ShortDestinationGetsWhatFits) {
  // The literal is split because a hex escape takes in all hex digits that follow, and b and c are
  // such digits. The 7 bytes decode to 5 units, the pair 85 40 becoming U+30FB, which encodes back
  // as 81 45, so narrow is 7 bytes long again.
  const std::string bytes = "a\x82\xa0" "b\x85\x40" "c";  // a kana and an unassigned pair in 932
  const std::u16string wide = ToWide(932, bytes);
  const std::string narrow = ToNarrow(932, wide).bytes;
  // Runs from far too short to past both lengths, 5 units and 7 bytes.
  for (int capacity = 1; capacity <= 8; ++capacity) {
    std::u16string w(9, u'#');
    SetLastError(0);
    const int got = MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), w.data(), capacity);
    const size_t fits = std::min<size_t>(capacity, wide.size());
    // A short buffer is filled and the call still returns 0: with capacity 3, w holds three units
    // followed by six marks.
    EXPECT_EQ(got, capacity >= int(wide.size()) ? int(wide.size()) : 0) << capacity;
    EXPECT_EQ(w, wide.substr(0, fits) + std::u16string(9 - fits, u'#')) << capacity;
    std::string n(9, '#');
    WideCharToMultiByte(932, 0, wide.data(), int(wide.size()), n.data(), capacity, nullptr, nullptr);
    // The cut goes by bytes and may split a character: with capacity 2 the buffer ends with 82,
    // the first half of the kana.
    const size_t bytes_fit = std::min<size_t>(capacity, narrow.size());
    EXPECT_EQ(n, narrow.substr(0, bytes_fit) + std::string(9 - bytes_fit, '#')) << capacity;
  }
  std::u16string untouched(4, u'#');
  // Refused input writes nothing at all, not even the valid letter before the bad pair.
  EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x85\x40", 3, untouched.data(), 4), 0);
  EXPECT_EQ(untouched, u"####");
}

TEST(CodePage, SizeProtocol) {
  char16_t wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);  // -1 counts the NUL
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, wide, 8), 4);
  EXPECT_EQ(std::u16string(wide), u"abc");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, 8), 3);  // an explicit length has no NUL
  SetLastError(0);
  // Seven units are needed with the NUL, and there is room for three.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcdef", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  char narrow[4];
  BOOL used = -1;
  // Two characters of two bytes each and the NUL make 5. The call that only measures also sets the
  // flag.
  EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u65e5\u672c", -1, nullptr, 0, nullptr, &used), 5);
  EXPECT_EQ(used, FALSE);
  SetLastError(0);
  // Four bytes would hold both characters but not the NUL, which is enough to fail.
  EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u65e5\u672c", -1, narrow, 4, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePage, BadArgumentsAreRefused) {
  // Static, because the lambdas below have to convert to plain function pointers and so cannot
  // capture locals.
  static char16_t wide[4];
  static char narrow[4];
  static BOOL used;
  struct Case {
    const char* id;
    int (*call)();
    DWORD error;
  };
  const Case cases[] = {
      {"utf-8 with used_default",
       [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, nullptr, &used); }, ERROR_INVALID_PARAMETER},
      {"utf-8 with default_char",
       [] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, "?", nullptr); }, ERROR_INVALID_PARAMETER},
      {"unknown code page", [] { return MultiByteToWideChar(12345, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"null source", [] { return MultiByteToWideChar(1252, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"zero source length", [] { return WideCharToMultiByte(1252, 0, u"a", 0, narrow, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"null destination with a length", [] { return MultiByteToWideChar(1252, 0, "a", 1, nullptr, 4); },
       ERROR_INVALID_PARAMETER},
      {"flag utf-8 does not take", [] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 4); },
       ERROR_INVALID_FLAGS},
      {"unknown flag", [] { return WideCharToMultiByte(1252, 0x1000, u"a", 1, narrow, 4, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
  };
  for (const auto& c : cases) {
    // Cleared first, so that the error read afterwards comes from this call and not from the
    // previous case.
    SetLastError(0);
    EXPECT_EQ(c.call(), 0) << c.id;
    EXPECT_EQ(GetLastError(), c.error) << c.id;
  }
}

// The setting is shared by the whole process. The test relies on finding 1252 at its start and has
// to put it back at its end, or later tests in the same process would convert with 932.
TEST(CodePage, AnsiCodePageIsAProcessSetting) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  // The OEM code page is separate from the ANSI one here: bytes that 932 could read as a pair are
  // two characters in 437.
  EXPECT_EQ(ToWide(CP_OEMCP, "\x82\xdb"), FromUtf16Le(Iconv("UTF-16LE", "CP437", "\x82\xdb").value()));
  EXPECT_EQ(ToWide(CP_ACP, "\xe9"), u"\u00e9");
  EXPECT_FALSE(IsDBCSLeadByteEx(CP_ACP, 0x82));
  EXPECT_FALSE(IsDBCSLeadByte(0x82));
  plat::SetAnsiCodePage(932);
  EXPECT_TRUE(IsDBCSLeadByte(0x82));
  EXPECT_FALSE(IsDBCSLeadByte('@'));
  EXPECT_EQ(GetACP(), 932u);
  // Choosing 932 moves the OEM code page too, from 437 to 932.
  EXPECT_EQ(GetOEMCP(), 932u);
  EXPECT_EQ(ToWide(CP_ACP, "\x82\xa0"), u"\u3042");
  EXPECT_TRUE(IsDBCSLeadByteEx(CP_ACP, 0x82));
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0xE0));
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x85));  // a lead byte even where no pair is assigned
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA1));  // half-width katakana stand alone
  plat::SetAnsiCodePage(850);                 // not a code page the platform has: ignored
  EXPECT_EQ(GetACP(), 932u);
  plat::SetAnsiCodePage(1252);
  EXPECT_EQ(GetACP(), 1252u);
}
