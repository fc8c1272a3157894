// The e-mail address rule, by code page: one at sign, neither first nor
// last, double-byte characters walked as pairs.
#include <gtest/gtest.h>

#include <string>

#include <plat/codepage.h>

#include <dproc/common_helpers.h>

namespace {

TEST(MailAddress, OneAtSignInsideTheText) {
  struct Case {
    const char* address;
    UINT code_page;
    bool valid;
  } const cases[] = {
      {"", 1252, true},
      {"a@b", 1252, true},
      {"@a", 1252, false},
      {"a@", 1252, false},
      {"a@@b", 1252, false},
      {"a@b@c", 1252, false},
      {"ab", 1252, false},
      {"a\x81\x40" "b", 932, false},   // the only '@' byte is a trail byte
      {"a\x81\x40@b", 932, true},      // a pair, then the at sign
      {"a@\x81\x40", 932, true},       // the last byte is a trail byte, not an at sign
      {"\x81\x40@b", 932, true},       // the first byte is a lead byte
      {"a\x81\x40" "b", 1252, true},   // a single-byte code page reads 0x40 as '@'
      {"a@b\x81", 932, true},          // a lead byte without its trail ends the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.address << " cp" << c.code_page);
    plat::SetAnsiCodePage(c.code_page);
    EXPECT_EQ(vx::dproc::IsValidMailAddress(c.address) != FALSE, c.valid);
  }
  plat::SetAnsiCodePage(1252);
  EXPECT_TRUE(vx::dproc::IsValidMailAddress(nullptr));
}

TEST(MailAddress, OnlyTheFirst259BytesAreRead) {
  std::string address(258, 'a');
  address += "@b";  // the at sign is byte 258, the last one read
  EXPECT_FALSE(vx::dproc::IsValidMailAddress(address.c_str()));
  address = std::string(100, 'a') + "@" + std::string(200, 'b');
  EXPECT_TRUE(vx::dproc::IsValidMailAddress(address.c_str()));
}

}  // namespace
