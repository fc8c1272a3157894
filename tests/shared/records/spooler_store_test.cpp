// The settings through the platform's spooler: a DEVMODE built from scratch
// stored as the printer's default DEVMODE, the printer settings area stored
// as the two "Private DevMode" values, both read back and checked; damaged
// stored copies are refused.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/private_devmode.h>

#include "devmode_fixture.h"

namespace {

constexpr const char16_t* kPrinterName = u"Records Printer";

// Each test gets its own platform root in a fresh temporary folder, with one printer installed
// there and opened with full access. The helpers share `printer_` and `buffer_`, so settings go in
// through StoreDevMode, come back through ReadDevMode, and are judged on the bytes the spooler
// returned.
class SpoolerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, which is why the path is built as a writable string
    // and copied to root_ after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-records-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::spool::PrinterSetup setup;
    setup.name = kPrinterName;
    setup.driver = u"VORMEX Test Driver";
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = u"IP_192.0.2.10";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    // Comes before the open below, which asks for PRINTER_ALL_ACCESS.
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(kPrinterName, &printer_, &defaults)) << GetLastError();
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, and printer_ is then still null if the
    // open was not reached.
    if (printer_ != nullptr) ClosePrinter(printer_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Stores `bytes` as the printer's default DEVMODE (level 8).
  void StoreDevMode(const void* bytes) {
    // The structure carries a bare pointer and no length, so the size of what is stored follows
    // from the size fields inside the DEVMODE itself. The const_cast is there because the
    // structure's pointer is not const.
    PRINTER_INFO_8W info{static_cast<LPDEVMODEW>(const_cast<void*>(bytes))};
    ASSERT_TRUE(SetPrinterW(printer_, 8, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();
  }

  // Reads the printer's default DEVMODE (level 8) into `buffer_`; returns it
  // with the bytes of the buffer that follow it, its real bound.
  std::pair<DEVMODEW*, SIZE_T> ReadDevMode() {
    DWORD needed = 0;
    // A sizing call: with no buffer it is expected to fail, so its result is ignored and `needed`
    // is what counts.
    GetPrinterW(printer_, 8, nullptr, 0, &needed);
    // The returned pointer points into this buffer, so the next ReadDevMode call invalidates it.
    // Finish with one result before reading another.
    buffer_.assign(needed, 0);
    EXPECT_TRUE(GetPrinterW(printer_, 8, buffer_.data(), needed, &needed)) << GetLastError();
    auto* dm = reinterpret_cast<PRINTER_INFO_8W*>(buffer_.data())->pDevMode;
    const auto* end = buffer_.data() + buffer_.size();
    // The bound runs from the DEVMODE to the end of the buffer, not from its start. With 1000
    // bytes needed and the DEVMODE at byte 8, it would be 992.
    return {dm, static_cast<SIZE_T>(end - reinterpret_cast<BYTE*>(dm))};
  }

  std::filesystem::path root_;
  HANDLE printer_ = nullptr;
  std::vector<BYTE> buffer_;
};

TEST_F(SpoolerStoreTest, BuiltSettingsRoundTripThroughTheSpooler) {
  auto copy = std::make_unique<DriverDevModeCopy>();
  // Gives a defined value to the fields that are not set below.
  std::memset(copy.get(), 0, sizeof *copy);
  records_test::BuildDevMode(copy->devmode);
  copy->devmode.oem.nOutBin = 258;
  // The checksum must be taken again after nOutBin changes; otherwise the check below would report
  // Checksum instead of Ok.
  SealDriverDevMode(&copy->devmode);
  copy->DevDMode.HTFlags = DEVDMODE_HT_FLAG_HAS_BLACK_DYE;
  copy->DevDMode.DevOption.OptionCount = 2;
  copy->DevDMode.DevOption.Option[1] = 3;
  copy->DevDMode.ColorAdjustment.caSize = 24;

  StoreDevMode(&copy->devmode);
  // The area is not part of the stored DEVMODE; it travels separately, as printer data on the same
  // handle.
  ASSERT_EQ(WritePrivateDevModeChunks(printer_, &copy->DevDMode), PRIVATE_DEVMODE_OK);

  auto [dm, bound] = ReadDevMode();
  ASSERT_EQ(CheckDriverDevMode(dm, bound, records_test::kModel, DevModeCheckBy::PrinterInterface),
            DevModeCheck::Ok);
  const OEMDEV* oem = FindOEMDevPtr(dm, bound);
  ASSERT_NE(oem, nullptr);
  EXPECT_EQ(oem->nOutBin, 258);
  EXPECT_EQ(oem->dwChecksum, OemDev_Checksum(oem));

  auto area = std::make_unique<DevDMode>();
  DWORD error = 0;
  ASSERT_EQ(ReadPrivateDevModeChunks(printer_, area.get(), &error), PRIVATE_DEVMODE_OK);
  EXPECT_EQ(0, std::memcmp(area.get(), &copy->DevDMode, sizeof(DevDMode)));
}

TEST_F(SpoolerStoreTest, DamagedStoredDevModesAreRefused) {
  auto d = std::make_unique<DriverDevMode>();
  records_test::BuildDevMode(*d);

  d->oem.nCopies = 9;  // changed after the checksum
  StoreDevMode(d.get());
  auto [changed, changed_bound] = ReadDevMode();
  EXPECT_EQ(CheckDriverDevMode(changed, changed_bound, records_test::kModel,
                               DevModeCheckBy::PrinterInterface),
            DevModeCheck::Checksum);

  // Sealing again makes the checksum match nCopies = 9, so the earlier damage is gone. The
  // signature is then changed after the seal.
  SealDriverDevMode(d.get());
  d->oem.chSignature[0] = 'X';
  StoreDevMode(d.get());
  auto [foreign, foreign_bound] = ReadDevMode();
  // Cleared so that the error checked below must come from FindOEMDevPtr and not from an earlier
  // call.
  SetLastError(0);
  EXPECT_EQ(FindOEMDevPtr(foreign, foreign_bound), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));

  // A copy cut short: the stored DEVMODE holds only part of the record.
  d->oem.chSignature[0] = 'S';
  // With signature and checksum restored, the changed dmDriverExtra is the one remaining damage,
  // and the expected result is NoBuffer rather than Checksum.
  SealDriverDevMode(d.get());
  d->dm.dmDriverExtra = 5000;
  StoreDevMode(d.get());
  auto [cut, cut_bound] = ReadDevMode();
  EXPECT_EQ(CheckDriverDevMode(cut, cut_bound, records_test::kModel,
                               DevModeCheckBy::PrinterInterface),
            DevModeCheck::NoBuffer);
  EXPECT_EQ(FindOEMDevPtr(cut, cut_bound), nullptr);
}

TEST_F(SpoolerStoreTest, MissingOrShortChunkIsRefusedAndLeavesNothing) {
  auto area = std::make_unique<DevDMode>();
  // A nonzero fill, so that stored bytes left behind by a failed read show up in the final zero
  // test.
  std::memset(area.get(), 0x3C, sizeof *area);
  ASSERT_EQ(WritePrivateDevModeChunks(printer_, area.get()), PRIVATE_DEVMODE_OK);

  // 100 bytes replace the 220 that the second chunk must have, which gives ERROR_INVALID_DATA; a
  // missing value gives ERROR_FILE_NOT_FOUND instead.
  std::vector<BYTE> shortChunk(100, 0x3C);
  ASSERT_EQ(SetPrinterDataW(printer_, u"Private DevMode02", REG_BINARY, shortChunk.data(),
                            static_cast<DWORD>(shortChunk.size())),
            DWORD(ERROR_SUCCESS));
  DWORD error = 0;
  EXPECT_EQ(ReadPrivateDevModeChunks(printer_, area.get(), &error), PRIVATE_DEVMODE_READ_FAILED);
  EXPECT_EQ(error, DWORD(ERROR_INVALID_DATA));

  // Chunk 01 is still stored whole, filled with 0x3C, so an all-zero area afterwards shows that a
  // good first chunk is not left in it when the second is absent.
  ASSERT_EQ(DeletePrinterDataW(printer_, u"Private DevMode02"), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(ReadPrivateDevModeChunks(printer_, area.get(), &error), PRIVATE_DEVMODE_READ_FAILED);
  EXPECT_EQ(error, DWORD(ERROR_FILE_NOT_FOUND));
  const auto* b = reinterpret_cast<const BYTE*>(area.get());
  EXPECT_TRUE(std::all_of(b, b + sizeof(DevDMode), [](BYTE x) { return x == 0; }));
}

// SetUp made the current user an administrator, so the refusal comes from the access this second
// handle was opened with, not from who the user is. The open itself must succeed.
TEST_F(SpoolerStoreTest, WritingWithoutAdministerAccessFailsWithTheWriteResult) {
  HANDLE user = nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  ASSERT_TRUE(OpenPrinterW(kPrinterName, &user, &defaults));
  auto area = std::make_unique<DevDMode>();
  std::memset(area.get(), 0, sizeof *area);
  EXPECT_EQ(WritePrivateDevModeChunks(user, area.get()), PRIVATE_DEVMODE_WRITE_FAILED);
  ClosePrinter(user);
}

}  // namespace
