// The validity test of the driver's DEVMODE and the locator of OEMDEV. The
// DEVMODEs live in heap buffers of their exact size, so any read past the
// real buffer fails under the address sanitizer.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <plat/error.h>

#include "devmode_fixture.h"

namespace {

using records_test::BuildDevMode;
using records_test::kModel;

// Fixes the model to kModel and defaults to the full buffer size and the PrinterInterface rules,
// so a test spells out only what it varies. A buffer shorter than a DriverDevMode needs a direct
// CheckDriverDevMode call.
DevModeCheck Check(const DriverDevMode& d, SIZE_T cb = sizeof(DriverDevMode),
                   DevModeCheckBy by = DevModeCheckBy::PrinterInterface) {
  return CheckDriverDevMode(&d.dm, cb, kModel, by);
}

struct DamageCase {
  const char* name;
  // Edits a freshly built DEVMODE in place, after BuildDevMode has stored its checksum.
  std::function<void(DriverDevMode&)> damage;
  DevModeCheck expected;
};

TEST(DriverDevModeCheck, BuiltDevModeIsTheDriversOwn) {
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  EXPECT_EQ(Check(*d), DevModeCheck::Ok);
  EXPECT_EQ(Check(*d, sizeof *d, DevModeCheckBy::Renderer), DevModeCheck::Ok);
}

// The expected value names the check that must refuse, not just that one does. Damage inside oem
// therefore stores the checksum again, so that only the field's own check can fail. The two
// checksum cases leave it stale on purpose.
TEST(DriverDevModeCheck, DamagedCopiesAreRefusedByTheFirstFailingCheck) {
  const DamageCase cases[] = {
      {"driver version", [](DriverDevMode& d) { d.dm.dmDriverVersion = 0x0200; },
       DevModeCheck::Version},
      {"public size", [](DriverDevMode& d) { d.dm.dmSize = 156; }, DevModeCheck::PublicSize},
      {"driver extra", [](DriverDevMode& d) { d.dm.dmDriverExtra = 10000; },
       DevModeCheck::DriverExtra},
      {"trailer signature", [](DriverDevMode& d) { d.dwSignature = 0x28116118; },
       DevModeCheck::Signature},
      {"record signature",
       [](DriverDevMode& d) { d.oem.chSignature[3] = 'Y'; OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::RecordHead},
      {"second size word",
       [](DriverDevMode& d) { d.oem.dwSize2 = 10580; OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::RecordHead},
      {"record version",
       [](DriverDevMode& d) { d.oem.dwVersion = 2; OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::RecordHead},
      {"model code",
       [](DriverDevMode& d) { std::strcpy(d.oem.szModelCode, "VS9Q59"); OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::ModelCode},
      {"model code prefix",
       [](DriverDevMode& d) { d.oem.szModelCode[5] = 0; OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::ModelCode},
      {"language name",
       [](DriverDevMode& d) { std::strcpy(d.oem.szPDLName, "PCL6"); OemDev_StoreChecksum(&d.oem); },
       DevModeCheck::PDLName},
      {"checksum", [](DriverDevMode& d) { d.oem.nCopies = 2; }, DevModeCheck::Checksum},
      {"checksum word", [](DriverDevMode& d) { d.oem.dwChecksum += 1; }, DevModeCheck::Checksum},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so damage never adds up across cases.
    auto d = std::make_unique<DriverDevMode>();
    BuildDevMode(*d);
    c.damage(*d);
    EXPECT_EQ(Check(*d), c.expected);
  }
}

TEST(DriverDevModeCheck, RendererReadsTheSpecVersionInsteadOfTheDriverVersion) {
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  d->dm.dmDriverVersion = 0x0200;
  // The driver version is still the damaged 0x0200 here. Since this call returns Ok, the Version
  // result below can only come from dmSpecVersion.
  EXPECT_EQ(Check(*d, sizeof *d, DevModeCheckBy::Renderer), DevModeCheck::Ok);
  d->dm.dmSpecVersion = 0x0400;
  EXPECT_EQ(Check(*d, sizeof *d, DevModeCheckBy::Renderer), DevModeCheck::Version);
}

TEST(DriverDevModeCheck, ShortBufferIsRefusedWithoutReadingIt) {
  // A DEVMODE whose header claims the full size in a buffer one byte short.
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  std::vector<BYTE> shortCopy(sizeof *d - 1);
  // Copies 10,815 of 10,816 bytes, so the header still states the full sizes and only the cb
  // argument tells that the buffer is short.
  std::memcpy(shortCopy.data(), d.get(), shortCopy.size());
  EXPECT_EQ(CheckDriverDevMode(reinterpret_cast<DEVMODEW*>(shortCopy.data()), shortCopy.size(),
                               kModel, DevModeCheckBy::PrinterInterface),
            DevModeCheck::NoBuffer);
  // The size passed is the full one, so the null pointer alone must cause the refusal.
  EXPECT_EQ(CheckDriverDevMode(nullptr, sizeof *d, kModel, DevModeCheckBy::PrinterInterface),
            DevModeCheck::NoBuffer);
}

// ---- Locator ------------------------------------------------------------------

// A DEVMODE of `extra` driver-extra bytes, held in a buffer of exactly
// `220 + extra` bytes, with a copy of a built OEMDEV at extra byte `at`.
std::vector<BYTE> ForeignDevMode(WORD extra, SIZE_T at) {
  // The filler is nonzero, so the bytes around the record do not look like a cleared buffer.
  std::vector<BYTE> buf(220 + extra, 0xA5);
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  std::memcpy(buf.data(), &d->dm, 220);
  auto* dm = reinterpret_cast<DEVMODEW*>(buf.data());
  dm->dmDriverExtra = extra;
  // Cuts the record where the extra bytes end: extra 4000 and at 3000 copy 1,000 of its 10,584
  // bytes. The subtraction is unsigned, so at must not exceed extra.
  const SIZE_T n = std::min<SIZE_T>(sizeof(OEMDEV), extra - at);
  std::memcpy(buf.data() + 220 + at, &d->oem, n);
  return buf;
}

TEST(FindOEMDevPtr, FindsTheRecordOfTheDriversDevMode) {
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  EXPECT_EQ(FindOEMDevPtr(&d->dm, sizeof *d), &d->oem);
}

// The record starts at buffer byte 220 + 37 = 257, an odd offset, and ends at extra byte 37 +
// 10,584 = 10,621 of 10,624. The locator must therefore try byte positions, not just aligned ones
// or the driver's own place at 224.
TEST(FindOEMDevPtr, FindsAnUnalignedRecordInForeignExtraBytes) {
  auto buf = ForeignDevMode(10584 + 40, 37);
  auto* dm = reinterpret_cast<DEVMODEW*>(buf.data());
  const OEMDEV* found = FindOEMDevPtr(dm, buf.size());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(found), buf.data() + 220 + 37);
}

// Finding a record is separate from validating it: neither a wrong checksum nor another model's
// code may hide it.
TEST(FindOEMDevPtr, FindsARecordWhoseChecksumIsWrong) {
  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  d->oem.dwChecksum ^= 1;
  std::strcpy(d->oem.szModelCode, "OTHER");
  EXPECT_EQ(FindOEMDevPtr(&d->dm, sizeof *d), &d->oem);
}

TEST(FindOEMDevPtr, RefusesWithTheErrorOfEachCase) {
  // Cleared before the call, so an error left by earlier code cannot satisfy the check.
  SetLastError(0);
  EXPECT_EQ(FindOEMDevPtr(static_cast<DEVMODEW*>(nullptr), 10816), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  auto d = std::make_unique<DriverDevMode>();
  BuildDevMode(*d);
  d->oem.chSignature[0] = 's';
  SetLastError(0);
  EXPECT_EQ(FindOEMDevPtr(&d->dm, sizeof *d), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));

  // Twelve extra bytes hold the record's first three 4-byte fields and end just before dwSize2, so
  // even the head is incomplete.
  auto tiny = ForeignDevMode(12, 0);
  SetLastError(0);
  EXPECT_EQ(FindOEMDevPtr(reinterpret_cast<DEVMODEW*>(tiny.data()), tiny.size()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

// At extra byte 11 the record would end at 11 + 10,584 = 10,595, while dmDriverExtra is 10,594.
TEST(FindOEMDevPtr, RecordMustLieWhollyInsideTheDriverExtraBytes) {
  // The head fits, the record's tail would run 1 byte past dmDriverExtra.
  auto buf = ForeignDevMode(10584 + 10, 11);
  EXPECT_EQ(FindOEMDevPtr(reinterpret_cast<DEVMODEW*>(buf.data()), buf.size()), nullptr);
}

TEST(FindOEMDevPtr, ScanIsBoundedByTheRealBufferNotByDmDriverExtra) {
  // The DEVMODE claims 10,596 extra bytes but its buffer ends 100 bytes into
  // a record whose head it holds.
  auto buf = ForeignDevMode(4000, 3000);
  reinterpret_cast<DEVMODEW*>(buf.data())->dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  EXPECT_EQ(FindOEMDevPtr(reinterpret_cast<DEVMODEW*>(buf.data()), buf.size()), nullptr);

  // dmSize beyond the buffer: nothing is read.
  reinterpret_cast<DEVMODEW*>(buf.data())->dmSize = 0xFFFF;
  EXPECT_EQ(FindOEMDevPtr(reinterpret_cast<DEVMODEW*>(buf.data()), buf.size()), nullptr);

  // A buffer too short for the public size fields.
  EXPECT_EQ(FindOEMDevPtr(reinterpret_cast<DEVMODEW*>(buf.data()), 70), nullptr);
  // dmSize occupies bytes 68 and 69 and dmDriverExtra starts at 70, so a 70-byte buffer ends right
  // before the second size.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
