// GetPrivateProfileStringA on hand-written INI files, and the 8-bit forms of
// the temp-file functions.
#include <cstring>

#include <plat/kernel_ansi.h>

#include "kernel_fixture.h"

namespace {

using ProfileTest = KernelTest;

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
    std::memset(out, 0x7F, sizeof(out));
    const DWORD result = GetPrivateProfileStringA(c.section, c.key, c.default_value, out, c.size, file.c_str());
    const std::string what = std::string(c.section) + "/" + (c.key ? c.key : "(keys)") + "/" + std::to_string(c.size);
    EXPECT_EQ(result, c.result) << what;
    const size_t shown = c.key != nullptr ? std::strlen(out) : c.expected.size();
    EXPECT_EQ(std::string(out, shown), c.expected) << what;
  }
  char out[16];
  EXPECT_EQ(GetPrivateProfileStringA("PrinterStatus", "MODEL", "none", out, sizeof(out),
                                     (root_ / "absent.ini").string().c_str()),
            4u);
  EXPECT_STREQ(out, "none");
}

TEST_F(ProfileTest, EightBitTempFiles) {
  char folder[MAX_PATH];
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(length, std::strlen(folder));
  EXPECT_EQ(folder[length - 1], '\\');
  EXPECT_EQ(GetTempPathA(3, folder), length + 1);
  char name[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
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
