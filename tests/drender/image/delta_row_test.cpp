// The delta-row encoders against the published command layout, and rows
// of every mix of equal and differing bytes read back by xldump's decoder.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "image/delta_row.h"
#include "raster.h"
#include "test_pdev.h"

namespace {

std::vector<BYTE> Encoded(const std::vector<BYTE>& row, const std::vector<BYTE>* seed) {
  std::vector<BYTE> out(DeltaRowBound(DWORD(row.size())));
  const DWORD n = seed ? DeltaRowEncodeRow(row.data(), seed->data(), out.data(), DWORD(row.size()))
                       : DeltaRowEncodeFirstRow(row.data(), out.data(), DWORD(row.size()));
  out.resize(n);
  return out;
}

TEST(DeltaRow, CommandBytesCarryRunLengthAndOffsetWithExtensionBytes) {
  std::vector<BYTE> seed(400, 0);
  std::vector<BYTE> at40 = seed, at300 = seed, nine = seed;
  at40[40] = 0xAA;
  at300[300] = 0xBB;
  for (int i = 0; i < 9; ++i) nine[i] = BYTE(i + 1);
  EXPECT_EQ(Encoded(at40, &seed), Bytes({0x1F, 0x09, 0xAA}));
  EXPECT_EQ(Encoded(at300, &seed), Bytes({0x1F, 0xFF, 0x0E, 0xBB}));
  EXPECT_EQ(Encoded(nine, &seed), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9}));
  EXPECT_TRUE(Encoded(seed, &seed).empty());
  std::vector<BYTE> at31 = seed;
  at31[31] = 7;  // offset 31 exactly: 31 in the command and an extension byte of 0
  EXPECT_EQ(Encoded(at31, &seed), Bytes({0x1F, 0x00, 7}));
}

TEST(DeltaRow, FirstRowIsSentWholeInGroupsOfEight) {
  const std::vector<BYTE> ten = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(Encoded(ten, nullptr), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 0x20, 9, 10}));
  EXPECT_EQ(Encoded(Bytes({1, 2, 3, 4, 5, 6, 7, 8}), nullptr), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Rows of many lengths (across the 16-byte steps the encoder compares in)
// against seeds sharing from none to all of their bytes: xldump decodes
// each encoded row back to the row, and nothing is written past the bound.
TEST(DeltaRow, RowsOfEveryMixDecodeBackToThemselves) {
  std::mt19937 random(11);
  for (const DWORD length : {1u, 7u, 8u, 15u, 16u, 17u, 31u, 33u, 64u, 257u, 2480u})
    for (const int equal_percent : {0, 14, 50, 90, 100}) {
      std::vector<BYTE> seed(length), row(length);
      for (DWORD i = 0; i < length; ++i) {
        seed[i] = BYTE(random());
        row[i] = int(random() % 100) < equal_percent ? seed[i] : BYTE(seed[i] ^ (1 + random() % 255));
      }
      const std::vector<BYTE> first = Encoded(seed, nullptr), second = Encoded(row, &seed);
      std::string block;
      for (const std::vector<BYTE>* encoded : {&first, &second}) {
        block += char(encoded->size() & 0xFF);
        block += char(encoded->size() >> 8);
        block.append(encoded->begin(), encoded->end());
      }
      xldump::RasterReader reader;
      reader.Begin(false, 0, length, 2, xlenum::e8Bit, xlenum::eDirectPixel, length, 2);
      EXPECT_EQ(reader.Read(0, 2, xlenum::eDeltaRowCompression, block, false), "") << length << " " << equal_percent;
      std::vector<xldump::Raster> rasters;
      reader.End(rasters);
      ASSERT_EQ(rasters.size(), 1u);
      std::vector<BYTE> expected = seed;
      expected.insert(expected.end(), row.begin(), row.end());
      EXPECT_EQ(rasters[0].rows, expected) << length << " " << equal_percent;
    }
}

}  // namespace
