// The OEMDEV checksum: the wrapping sum of the first 2,645 little-endian
// double words, stored in the last one.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "devmode_fixture.h"

namespace {

// Sum computed byte-wise from the raw bytes, independently of the library.
DWORD ByteWiseSum(const BYTE* p) {
  unsigned long long sum = 0;
  for (int i = 0; i < 2645; ++i)
    sum += p[4 * i] + (p[4 * i + 1] << 8) + (p[4 * i + 2] << 16) +
           (static_cast<unsigned long long>(p[4 * i + 3]) << 24);
  return static_cast<DWORD>(sum & 0xFFFFFFFFu);
}

TEST(OemDevChecksum, BuiltRecordCarriesTheSumOfItsFirstWords) {
  auto d = std::make_unique<DriverDevMode>();
  records_test::BuildDevMode(*d);
  d->oem.nScale = 250;  // one field changed, then stored again
  OemDev_StoreChecksum(&d->oem);
  EXPECT_EQ(d->oem.dwChecksum, ByteWiseSum(reinterpret_cast<const BYTE*>(&d->oem)));
  DWORD stored;
  std::memcpy(&stored, reinterpret_cast<const BYTE*>(d.get()) + 10804, 4);
  EXPECT_EQ(stored, d->oem.dwChecksum);
}

TEST(OemDevChecksum, WrapsAroundAndIgnoresTheChecksumWord) {
  auto o = std::make_unique<OEMDEV>();
  std::memset(o.get(), 0xFF, sizeof(OEMDEV));
  // 2,645 words of 0xFFFFFFFF: 2,645 * (2^32 - 1) mod 2^32 = 2^32 - 2,645.
  EXPECT_EQ(OemDev_Checksum(o.get()), 0x100000000ull - 2645);
  o->dwChecksum = 0;
  EXPECT_EQ(OemDev_Checksum(o.get()), 0x100000000ull - 2645);
}

TEST(OemDevChecksum, NullRecordGivesZero) { EXPECT_EQ(OemDev_Checksum(nullptr), 0u); }

TEST(OemDevChecksum, AnyChangedByteBelowTheChecksumMakesTheDevModeForeign) {
  auto d = std::make_unique<DriverDevMode>();
  records_test::BuildDevMode(*d);
  auto* oem = reinterpret_cast<BYTE*>(&d->oem);
  // The printer-handle slot too: it is covered like any other byte.
  for (size_t at : {size_t{1000}, size_t{56}, size_t{5548}, size_t{10579}}) {
    SCOPED_TRACE(at);
    oem[at] ^= 0x01;
    EXPECT_EQ(CheckDriverDevMode(&d->dm, sizeof *d, records_test::kModel,
                                 DevModeCheckBy::PrinterInterface),
              DevModeCheck::Checksum);
    oem[at] ^= 0x01;
  }
  EXPECT_TRUE(IsDriverDevMode(&d->dm, sizeof *d, records_test::kModel,
                              DevModeCheckBy::PrinterInterface));
}

}  // namespace
