// The job's user and host names and the wide-to-8-bit conversions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <plat/win.h>
#include <vx/pdev.h>

#include "pjl/job_value_sources.h"

namespace {

// Stops at the first NUL or at the size, so that a result filling its buffer without a terminator
// can still be compared.
std::string Text(const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); }

// The size counts UTF-8 bytes, not characters. The '#' fill makes a missing terminator show up in
// the comparison.
TEST(WideToUtf8Text, CutsAtTheSizeAndTerminatesWhenThereIsRoom) {
  char out[8];
  std::memset(out, '#', sizeof(out));
  ASSERT_TRUE(WideToUtf8Text(u"Grüße", -1, out, 8));  // 7 bytes
  // The literal is split before "e" because a hex escape takes in every hex digit that follows it.
  EXPECT_EQ(std::string(out), "Gr\xC3\xBC\xC3\x9F" "e");
  std::memset(out, '#', sizeof(out));
  ASSERT_TRUE(WideToUtf8Text(u"Grüßen", -1, out, 8));  // exactly 8 bytes: no NUL
  EXPECT_EQ(std::string(out, 8), "Gr\xC3\xBC\xC3\x9F" "en");
  ASSERT_TRUE(WideToUtf8Text(u"abcdef", 3, out, 8));
  EXPECT_STREQ(out, "abc");
  EXPECT_FALSE(WideToUtf8Text(u"", -1, out, 8));
  EXPECT_EQ(out[0], 0);  // cleared even so
}

// Each of these characters is one byte in code page 1252, so the first text leaves room for its
// NUL in four bytes and the second does not.
TEST(WideToCodePageText, AnsiFormAndCut) {
  char out[4];
  ASSERT_TRUE(WideToCodePageText(u"é€x", -1, out, 4, 1252));
  EXPECT_EQ(std::string(out), "\xE9\x80x");
  ASSERT_TRUE(WideToCodePageText(u"abcdef", -1, out, 4, 1252));
  EXPECT_EQ(std::string(out, 4), "abcd");
}

TEST(JobHostName, FromThePrinterSettingsAreaAtMost17Characters) {
  auto pdev = std::make_unique<PDEV>();
  char out[64] = "untouched";
  EXPECT_FALSE(GetJobHostName(pdev.get(), sizeof(out), out, kPjlTextUtf8));
  const std::u16string host = u"HÖST-0123456789ABCDEF";  // 21 characters
  // No NUL is copied along. The 17 characters are the five of "HÖST-", the ten digits, then A and
  // B.
  std::memcpy(pdev->DevMode.DevDMode.szHostName, host.data(), 17 * sizeof(WCHAR));
  ASSERT_TRUE(GetJobHostName(pdev.get(), sizeof(out), out, kPjlTextUtf8));
  EXPECT_EQ(Text(out, sizeof(out)), "H\xC3\x96ST-0123456789AB");
  ASSERT_TRUE(GetJobHostName(pdev.get(), sizeof(out), out, kPjlTextAnsi));
  EXPECT_EQ(Text(out, sizeof(out)), "H\xD6ST-0123456789AB");
  // H, the two bytes of Ö and S fill all four bytes, so no terminator follows.
  ASSERT_TRUE(GetJobHostName(pdev.get(), 4, out, kPjlTextUtf8));
  EXPECT_EQ(Text(out, 4), "H\xC3\x96S");
  EXPECT_FALSE(GetJobHostName(pdev.get(), sizeof(out), out, 3));
}

TEST(JobUserName, TheCallingUserInEitherForm) {
  WCHAR name[260] = {};
  DWORD length = 260;
  ASSERT_TRUE(GetUserNameW(name, &length));
  char expected[260] = {};
  WideToUtf8Text(name, -1, expected, sizeof(expected));
  char out[260] = {};
  ASSERT_TRUE(GetJobUserName(nullptr, out, sizeof(out), kPjlTextUtf8, 0));
  EXPECT_STREQ(out, expected);
  char cut[3] = {};
  ASSERT_TRUE(GetJobUserName(nullptr, cut, sizeof(cut), kPjlTextAnsi, 0));
  EXPECT_EQ(std::string(cut, strnlen(cut, 3)), std::string(expected).substr(0, 3));
  char other[8] = "keep";
  // An unknown form is reported as success here and leaves the buffer alone, whereas
  // GetJobHostName returns FALSE for it.
  EXPECT_TRUE(GetJobUserName(nullptr, other, sizeof(other), 3, 0));
  EXPECT_STREQ(other, "keep");
}

TEST(JobUserName, OwnerOfAJobThatCannotBeReadIsEmpty) {
  WCHAR owner[260];
  // Every WCHAR becomes 0x4141, so the zeros at both ends must come from the failing call.
  std::memset(owner, 0x41, sizeof(owner));
  EXPECT_FALSE(GetJobOwnerName(nullptr, 7, owner));
  EXPECT_EQ(owner[0], 0);
  EXPECT_EQ(owner[259], 0);
}

}  // namespace
