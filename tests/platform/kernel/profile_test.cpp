// GetPrivateProfileStringA on hand-written INI files, and the 8-bit forms of
// the temp-file functions.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include <plat/kernel_ansi.h>

#include "kernel_fixture.h"

namespace {

using ProfileTest = KernelTest;

// The MODEL in [Later] shows whether a search stops at the end of its section. The quoted values
// cover a matched pair of each kind and one quote left open.
const char kIni[] =
    "; a comment\r\n"
    "[Other]\r\n"
    "Name=wrong\r\n"
    "[PrinterStatus]\r\n"
    "  MODEL =  rk3918  \r\n"
    "RamSize=\"512\"\r\n"
    "Quoted=' a b '\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "[Later]\r\n"
    "MODEL=later\r\n";

TEST_F(ProfileTest, AnswersOfAHandWrittenFile) {
  Put("status.ini", kIni);
  const std::string file = (root_ / "drive_c" / "status.ini").string();
  // The result counts characters without the closing terminator. A value is trimmed, then loses
  // one matching pair of quotes, so ' a b ' keeps its inner spaces and "open keeps its quote. A
  // null key asks for the key names, each ended by a zero, with one more zero after the last:
  // 6+8+7+5+6 = 32, and 33 bytes in all. Cut to size 12, the list still ends in two zeros and the
  // result is 10, the size less 2.
  struct Case {
    const char *section, *key, *default_value;
    DWORD size;
    std::string expected;
    DWORD result;
  } cases[] = {
      {"PrinterStatus", "MODEL", "x", 64, "rk3918", 6},
      {"printerstatus", "model", "x", 64, "rk3918", 6},
      {"PrinterStatus", "RAMSIZE", "x", 64, "512", 3},
      {"PrinterStatus", "Quoted", "x", 64, " a b ", 5},
      {"PrinterStatus", "Half", "x", 64, "\"open", 5},
      {"PrinterStatus", "Empty", "x", 64, "", 0},
      {"PrinterStatus", "MODEL", "x", 4, "rk3", 3},
      {"PrinterStatus", "Missing", "  fallback ", 64, "fallback", 8},
      {"NoSection", "MODEL", "dflt", 64, "dflt", 4},
      {"PrinterStatus", nullptr, "", 64, std::string("MODEL\0RamSize\0Quoted\0Half\0Empty\0\0", 33), 32},
      {"PrinterStatus", nullptr, "", 12, std::string("MODEL\0RamS\0\0", 12), 10},
      {"NoSection", nullptr, "", 8, std::string("\0\0", 2), 0},
  };
  for (const Case& c : cases) {
    char out[128];
    // The filler is not zero, so a terminator that the call failed to write cannot be there by
    // chance.
    std::memset(out, 0x7F, sizeof(out));
    const DWORD result = GetPrivateProfileStringA(c.section, c.key, c.default_value, out, c.size, file.c_str());
    const std::string what = std::string(c.section) + "/" + (c.key ? c.key : "(keys)") + "/" + std::to_string(c.size);
    EXPECT_EQ(result, c.result) << what;
    // strlen would stop at the first zero inside a key list, so a list is compared over its full
    // expected size.
    const size_t shown = c.key != nullptr ? std::strlen(out) : c.expected.size();
    EXPECT_EQ(std::string(out, shown), c.expected) << what;
  }
  char out[16];
  EXPECT_EQ(GetPrivateProfileStringA("PrinterStatus", "MODEL", "none", out, sizeof(out),
                                     (root_ / "absent.ini").string().c_str()),
            4u);
  EXPECT_STREQ(out, "none");
}

// The wide form on one INI text written as UTF-16LE with its byte-order
// mark and as ANSI (code page 1252): the same answers from both, names and
// values with a character beyond ASCII included.
std::string Utf16File(const std::u16string& text) {
  // The mark is U+FEFF with its low byte first, and each unit follows in the same order: U+00FC is
  // written as FC 00.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) bytes += {char(c & 0xFF), char(c >> 8)};
  return bytes;
}

TEST_F(ProfileTest, WideAnswersOfUtf16AndAnsiFiles) {
  const std::u16string text =
      u"[Other]\r\nZQUserName=wrong\r\n"
      u"[PersonalInfo]\r\n  ZQUserName = M\u00fcller \r\nzqusername=second\r\nZQUserKey=\"p w\"\r\n"
      u"St\u00e4dte=ja\r\nEmpty=\r\n";
  std::string ansi;
  for (char16_t c : text) ansi += char(c);  // every character is of code page 1252's first 256
  Put("info-utf16.ini", Utf16File(text));
  Put("info-ansi.ini", ansi);
  struct Case {
    const char16_t *section, *key, *default_value;
    DWORD size;
    std::u16string expected;
    DWORD result;
  } cases[] = {
      {u"PersonalInfo", u"ZQUserName", u"x", 64, u"M\u00fcller", 6},
      {u"personalinfo", u"ZQUSERNAME", u"x", 64, u"M\u00fcller", 6},
      {u"PersonalInfo", u"ZQUserKey", u"x", 64, u"p w", 3},
      {u"PersonalInfo", u"ST\u00c4DTE", u"x", 64, u"ja", 2},
      {u"PersonalInfo", u"Empty", u"x", 64, u"", 0},
      {u"PersonalInfo", u"ZQUserName", u"x", 3, u"M\u00fc", 2},
      {u"PersonalInfo", u"Missing", u" none ", 64, u"none", 4},
      {u"PersonalInfo", nullptr, u"", 64, std::u16string(u"ZQUserName\0ZQUserKey\0St\u00e4dte\0Empty\0\0", 35), 34},
      {u"PersonalInfo", nullptr, u"", 14, std::u16string(u"ZQUserName\0Z\0\0", 14), 12},
      {u"NoSection", nullptr, u"", 8, std::u16string(u"\0\0", 2), 0},
  };
  for (const char* file : {"info-utf16.ini", "info-ansi.ini"}) {
    const std::u16string path = C(std::u16string(file, file + std::strlen(file)));
    for (const Case& c : cases) {
      char16_t out[128];
      std::fill(std::begin(out), std::end(out), u'\x7F');
      const DWORD result = GetPrivateProfileStringW(c.section, c.key, c.default_value, out, c.size, path.c_str());
      const std::string what = std::string(file) + "/" + (c.key ? "key" : "(keys)") + "/" + std::to_string(c.size);
      EXPECT_EQ(result, c.result) << what;
      const size_t shown = c.key != nullptr ? std::char_traits<char16_t>::length(out) : c.expected.size();
      EXPECT_EQ(std::u16string(out, shown), c.expected) << what;
    }
  }
  // A big-endian mark is no UTF-16LE file: its bytes are read as ANSI text,
  // where the section's name does not stand at the start of a line.
  Put("info-be.ini", "\xFE\xFF[PersonalInfo]\r\nZQUserName=a\r\n");
  char16_t out[16];
  EXPECT_EQ(GetPrivateProfileStringW(u"PersonalInfo", u"ZQUserName", u"none", out, 16, C(u"info-be.ini").c_str()), 4u);
  EXPECT_EQ(std::u16string(out), u"none");
  EXPECT_EQ(GetPrivateProfileStringW(u"PersonalInfo", u"ZQUserName", u"none", out, 16, C(u"absent.ini").c_str()), 4u);
  // A null buffer is accepted even with a size that is not zero, and the result is 0.
  EXPECT_EQ(GetPrivateProfileStringW(u"PersonalInfo", u"ZQUserName", u"", nullptr, 16, C(u"absent.ini").c_str()), 0u);
}

TEST_F(ProfileTest, EightBitTempFiles) {
  char folder[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(length, std::strlen(folder));
  EXPECT_EQ(folder[length - 1], '\\');
  EXPECT_EQ(GetTempPathA(3, folder), length + 1);
  char name[MAX_PATH];
  // Asked again, so that folder does not depend on what the short call above left in it.
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  // The number 0 makes the call choose a name and create the file, which is why OPEN_EXISTING
  // succeeds below.
  ASSERT_NE(GetTempFileNameA(folder, "dat", 0, name), 0u);
  EXPECT_EQ(std::string(name).rfind(folder, 0), 0u);
  HANDLE file = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_TRUE(DeleteFileA(name));
  EXPECT_EQ(CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileA(nullptr));
}

}  // namespace
