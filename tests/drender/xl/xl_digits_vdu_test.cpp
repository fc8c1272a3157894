// ParseDigitString and the vendor-unique option strings.
#include <string>

#include "test_pdev.h"
#include "xl/xl_encoder.h"

namespace {

// Each character fills one decimal place counted from the end, so "1:2" gives 1*100 + 0*10 + 2 =
// 102: the colon adds nothing but still takes up the tens place. A leading minus adds nothing
// either. Sums wrap at 32 bits instead of saturating, which is why 4294967296 reads as 0.
TEST(ParseDigitStringTest, ReadsFromTheEnd) {
  struct Case {
    const char* text;
    DWORD value;
  } cases[] = {
      {"", 0},          {"0042", 42},       {"123", 123}, {"4294967295", 4294967295u},
      {"4294967296", 0}, {"A", 1},           {"-5", 5},    {"1:2", 102},
      {"007", 7},       {"12345678901", 3755744309u},  // 12345678901 mod 2^32
  };
  EXPECT_EQ(ParseDigitString(nullptr), 0u);
  for (const Case& c : cases) EXPECT_EQ(ParseDigitString(c.text), c.value) << '"' << c.text << '"';
}

// The slash is part of the prefix and the case of the letters counts; null is answered with false.
TEST(VendorUniqueTest, RecognisesThePrefix) {
  EXPECT_TRUE(IsVduString("VDU/"));
  EXPECT_TRUE(IsVduString("VDU/194_7/"));
  EXPECT_FALSE(IsVduString("VDU"));
  EXPECT_FALSE(IsVduString("vdu/"));
  EXPECT_FALSE(IsVduString(nullptr));
}

struct VduCase {
  const char* text;
  std::vector<BYTE> expected;
};

class VendorUniqueWriteTest : public ::testing::TestWithParam<VduCase> {};

TEST_P(VendorUniqueWriteTest, WritesTheSegmentsThenTheOperator) {
  TestPdev pdev;
  pdev.CollectOutput();
  WriteXLVendorUnique(pdev.get(), GetParam().text);
  EXPECT_EQ(pdev.Take(), GetParam().expected) << GetParam().text;
}

// The number before the underscore is written as the tag byte: 194 is 0xC2, followed by 7 as four
// little-endian bytes. 200 is 0xC8, whose text gets a 0xC1 length of two bytes, and 248 is 0xF8
// with a single byte. A segment without its closing slash or with an unhandled tag such as 9
// writes nothing, but the operator 0x46 still ends the output.
INSTANTIATE_TEST_SUITE_P(
    Strings, VendorUniqueWriteTest,
    ::testing::Values(
        VduCase{"VDU/", Bytes({0x46})},
        VduCase{"VDU/194_7", Bytes({0x46})},
        VduCase{"VDU/194_7/", Bytes({0xC2, 0x07, 0x00, 0x00, 0x00, 0x46})},
        VduCase{"VDU/9_1/", Bytes({0x46})},
        VduCase{"VDU/200_ABC/248_129/", Bytes({0xC8, 0xC1, 0x03, 0x00, 0x41, 0x42, 0x43, 0xF8, 0x81, 0x46})},
        VduCase{"VDU/248_129/194_70000", Bytes({0xF8, 0x81, 0x46})},
        // A tag of four digits or a value of 32 characters is skipped; the
        // scan goes on after its slash.
        VduCase{"VDU/1944_7/248_1/", Bytes({0xF8, 0x01, 0x46})},
        VduCase{"VDU/200_ABCDEFGHIJKLMNOPQRSTUVWXYZ012345/248_2/", Bytes({0xF8, 0x02, 0x46})},
        VduCase{"VDU/200_ABCDEFGHIJKLMNOPQRSTUVWXYZ01234/",
                Bytes({0xC8, 0xC1, 0x1F, 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K',
                       'L',  'M',  'N',  'O',  'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
                       '0',  '1',  '2',  '3',  '4', 0x46})}));

}  // namespace
