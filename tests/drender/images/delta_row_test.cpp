// The delta-row encoders against the published command layout.
#include <gtest/gtest.h>

#include <vector>

#include "image/delta_row.h"
#include "support/test_pdev.h"

namespace {

// A null `seed` selects the first-row encoder; otherwise `seed` must be as long as `row`. The
// buffer starts at the bound for the row's size and is cut to the count the encoder returns.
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
  // 300 = 31 + 255 + 14: an extension byte of 0xFF means another follows, so 0x0E ends the offset.
  EXPECT_EQ(Encoded(at300, &seed), Bytes({0x1F, 0xFF, 0x0E, 0xBB}));
  // The top three bits hold the run length less one, so nine changed bytes need a second command,
  // its offset counted from the end of the first run.
  EXPECT_EQ(Encoded(nine, &seed), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9}));
  EXPECT_TRUE(Encoded(seed, &seed).empty());
  std::vector<BYTE> at31 = seed;
  at31[31] = 7;  // offset 31 exactly: 31 in the command and an extension byte of 0
  EXPECT_EQ(Encoded(at31, &seed), Bytes({0x1F, 0x00, 7}));
}

TEST(DeltaRow, FirstRowIsSentWholeInGroupsOfEight) {
  const std::vector<BYTE> ten = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // The two bytes left after the group of eight give 0x20, (2 - 1) << 5 with offset 0.
  EXPECT_EQ(Encoded(ten, nullptr), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8, 0x20, 9, 10}));
  EXPECT_EQ(Encoded(Bytes({1, 2, 3, 4, 5, 6, 7, 8}), nullptr), Bytes({0xE0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
