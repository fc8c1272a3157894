// WideToAnsi and AnsiToWide into fixed buffers: cleared first, always
// terminated, cut where the destination ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry/ansi_text.h"

namespace {

class AnsiTextTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::SetAnsiCodePage(1252); }
};

TEST_F(AnsiTextTest, ConvertsAndCutsWithANul) {
  char out[8];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(WideToAnsi(u"Caf\u00e9", -1, out, sizeof out, -1), 4);
  EXPECT_STREQ(out, "Caf\xe9");
  EXPECT_EQ(out[7], 0);  // cleared first
  EXPECT_EQ(WideToAnsi(u"Long document name", -1, out, sizeof out, -1), 7);
  EXPECT_STREQ(out, "Long do");
  EXPECT_EQ(WideToAnsi(u"abcdef", 3, out, sizeof out, CP_UTF8), 3);
  EXPECT_STREQ(out, "abc");

  WCHAR wide[6];
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(AnsiToWide("Caf\xe9", -1, wide, sizeof wide), 4);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00e9");
  EXPECT_EQ(AnsiToWide("Vendor name", -1, wide, sizeof wide), 5);
  EXPECT_EQ(std::u16string(wide), u"Vendo");
  EXPECT_EQ(AnsiToWide(nullptr, -1, wide, sizeof wide), 0);
  EXPECT_EQ(wide[0], 0);
}

TEST_F(AnsiTextTest, ADoubleByteCharacterIsNotCutInHalf) {
  plat::SetAnsiCodePage(932);
  char out[4];
  // Two double-byte characters need four bytes and the NUL: only the first fits.
  EXPECT_EQ(WideToAnsi(u"\u65e5\u672c", -1, out, sizeof out, -1), 2);
  EXPECT_EQ(std::strlen(out), 2u);
  WCHAR back[4] = {};
  EXPECT_EQ(AnsiToWide(out, -1, back, sizeof back), 1);
  EXPECT_EQ(back[0], u'\u65e5');
}

}  // namespace
