// The renderer's DEVMODE record: the printer's settings with the caller's
// DEVMODE laid over them and its public fields merged by the settings core.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <vx/sheet_geometry.h>

#include "devmode/pdev_devmode.h"
#include "pdev_fixture.h"

namespace {

class PdevDevmodeTest : public PdevTest {
 protected:
  void SetUp() override {
    PdevTest::SetUp();
    if (WithSettingsCore()) {
      for (const char* file : {"VORMEX_U.DLL", "VORMEX_S.DLL", "VORMEX_R.DLL", "VORMEX_D.DLL", "VORMEX_C.VPD",
                               "VORMEX__.VPD", "VORMEX__.KEY"})
        std::filesystem::copy_file(std::filesystem::path(VX_DIST_DIR) / file, folder_ / file);
    }
    Install();
  }
  // Without the settings core beside the renderer the record is neither
  // normalised nor given a paper, so the renderer's own rules show alone;
  // with it (and what it loads), the paper is its merge's step.
  virtual bool WithSettingsCore() const { return false; }
  // The record built from the printer and `caller`.
  std::unique_ptr<DriverDevModeCopy> Build(const DEVMODEW* caller) {
    auto out = std::make_unique<DriverDevModeCopy>();
    std::u16string name = kPrinter;
    EXPECT_TRUE(BuildPdevDevmode(out.get(), caller, printer_, name.c_str()));
    EXPECT_EQ(out->devmode.oem.dwChecksum, OemDev_Checksum(&out->devmode.oem));
    return out;
  }
};

// Without the settings core the caller's private record is laid over when
// its DEVMODE is valid, and no public field is merged: the renderer has no
// rules of its own for them.
TEST_F(PdevDevmodeTest, WithoutTheSettingsCoreOnlyAValidCallersRecordCounts) {
  const struct {
    const char* name;
    WORD spec_version;
    WORD e_copies;
  } rows[] = {{"foreign version: the printer's record", 0x400, 1}, {"valid: the caller's record", 0x401, 5}};
  for (const auto& row : rows) {
    DriverDevModeCopy caller;
    entry_test::BuildSettings(caller);
    caller.devmode.oem.nCopies = 5;
    SealDriverDevMode(&caller.devmode);
    DEVMODEW& dm = caller.devmode.dm;
    dm.dmSpecVersion = row.spec_version;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX;
    dm.dmOrientation = 2, dm.dmPaperSize = 8, dm.dmCopies = 7, dm.dmDuplex = 2;
    const auto out = Build(&dm);
    const OEMDEV& oem = out->devmode.oem;
    EXPECT_EQ(oem.nOrientation, 1) << row.name;
    EXPECT_EQ(oem.nPaperSize, 9) << row.name;
    EXPECT_EQ(oem.nCopies, row.e_copies) << row.name;
    EXPECT_EQ(oem.nDuplex, 1) << row.name;
    // The public fields follow the record.
    EXPECT_EQ(out->devmode.dm.dmOrientation, 1) << row.name;
    EXPECT_EQ(out->devmode.dm.dmCopies, SHORT(oem.nCopies)) << row.name;
    EXPECT_EQ(std::u16string(out->devmode.dm.dmDeviceName), kPrinter) << row.name;
  }
}

class PdevPaperTest : public PdevDevmodeTest {
 protected:
  bool WithSettingsCore() const override { return true; }
};

// With the settings core the caller's public fields are its merge's, with
// the fix-ups that follow the fields: on the sample's four binding edges a
// landscape sheet moves the left edge (0) to the top (2), a resolution takes
// its row's code (600 dpi 0, 1200 dpi 1), copies stop at the model's most.
TEST_F(PdevPaperTest, TheCallersPublicFieldsAreTheSettingsCoresMerge) {
  const struct {
    const char* name;
    DWORD fields;
    SHORT orientation, copies, quality;
    BYTE e_orientation, e_binding, e_resolution;
    WORD e_copies;
  } rows[] = {
      {"landscape", DM_ORIENTATION, 2, 1, 0, 2, 2, 0, 1},
      {"1200 dpi", DM_PRINTQUALITY | DM_YRESOLUTION, 1, 1, 1200, 1, 0, 1, 1},
      {"copies above the most", DM_COPIES, 1, 10000, 0, 1, 0, 0, 9999},
  };
  for (const auto& row : rows) {
    DriverDevModeCopy caller;
    entry_test::BuildSettings(caller);
    DEVMODEW& dm = caller.devmode.dm;
    dm.dmSpecVersion = 0x400;  // not the driver's own: its public fields alone count
    dm.dmFields = row.fields;
    dm.dmOrientation = row.orientation, dm.dmCopies = row.copies;
    dm.dmPrintQuality = dm.dmYResolution = row.quality;
    const auto out = Build(&dm);
    const OEMDEV& oem = out->devmode.oem;
    EXPECT_EQ(oem.nOrientation, row.e_orientation) << row.name;
    EXPECT_EQ(oem.nBinding, row.e_binding) << row.name;
    EXPECT_EQ(oem.byResolution, row.e_resolution) << row.name;
    EXPECT_EQ(oem.nCopies, row.e_copies) << row.name;
  }
}

// The caller's paper, by code or by size, as the settings core's merge takes
// it; on this printer of class 2 a custom width then stops at the engine's.
TEST_F(PdevPaperTest, TheCallersPaperIsTheSettingsCoresWithTheEnginesWidth) {
  const struct {
    const char* name;
    SHORT paper, width, length;
    SHORT e_paper, e_width, e_length;
  } rows[] = {
      {"A3 by its code", 8, 0, 0, 8, 2970, 4200},
      {"A3 by its size", 0, 2970, 4200, 8, 2970, 4200},
      {"A3 by a size 0.3 mm off", 0, 2967, 4203, 8, 2970, 4200},
      {"a size no paper has", 0, 1000, 2000, 256, 1000, 2000},
      {"custom width beyond the engine", 256, 3000, 3000, 256, 2870, 3000},
      {"custom size below the model's range", 256, 10, -4, 256, 900, 1480},
      {"unknown paper", 77, 0, 0, 9, 2100, 2970},
  };
  for (const auto& row : rows) {
    DriverDevModeCopy caller;
    entry_test::BuildSettings(caller);
    DEVMODEW& dm = caller.devmode.dm;
    dm.dmSpecVersion = 0x400;  // not the driver's own: its public fields alone count
    dm.dmFields = DM_PAPERSIZE;
    dm.dmPaperSize = row.paper, dm.dmPaperWidth = row.width, dm.dmPaperLength = row.length;
    const auto out = Build(&dm);
    const OEMDEV& oem = out->devmode.oem;
    EXPECT_EQ(oem.nPaperSize, row.e_paper) << row.name;
    EXPECT_EQ(oem.sizPaper.cx, row.e_width) << row.name;
    EXPECT_EQ(oem.sizPaper.cy, row.e_length) << row.name;
    EXPECT_EQ(out->devmode.dm.dmPaperSize, oem.nPaperSize) << row.name;
  }
}

TEST_F(PdevPaperTest, AShortCallerDevmodeIsNotReadPastItsSize) {
  // 156 bytes: the public fields up to part of the form name, and nothing
  // after; every flagged field beyond counts as not given.
  constexpr size_t kBytes = 156;
  auto bytes = std::make_unique<BYTE[]>(kBytes);
  std::memset(bytes.get(), 0, kBytes);
  auto* dm = reinterpret_cast<DEVMODEW*>(bytes.get());
  dm->dmSpecVersion = 0x401;
  dm->dmSize = kBytes;
  dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_MEDIATYPE | DM_DUPLEX | DM_PRINTQUALITY | DM_YRESOLUTION;
  dm->dmOrientation = 2;
  dm->dmPaperSize = 8;
  dm->dmDuplex = 2;
  dm->dmPrintQuality = 1200;
  dm->dmYResolution = 1200;
  const auto out = Build(dm);
  EXPECT_EQ(out->devmode.oem.nOrientation, 2);
  EXPECT_EQ(out->devmode.oem.nPaperSize, 8);
  EXPECT_EQ(out->devmode.oem.nResoH, 1200);
  EXPECT_EQ(out->devmode.oem.nMediaType, 1);  // dmMediaType lies beyond the 156 bytes
}

// The printer settings area is shared by every document of the printer; the
// access number in its tail, which the job header and the separator page
// read, is the document's own: a number the stored area carries never
// reaches a job.
TEST_F(PdevDevmodeTest, TheAccessNumberOfTheAreaIsTheDocuments) {
  DevDMode stale = settings_.DevDMode;
  std::memcpy(stale.szAccessNumber, "7777", 5);
  WCHAR value[PRIVATE_DEVMODE_NAME_CCH];
  PrivateDevModeValueName(2, value);
  ASSERT_EQ(SetPrinterDataW(printer_, value, REG_BINARY, reinterpret_cast<BYTE*>(&stale) + 1024, 220),
            DWORD(ERROR_SUCCESS));
  struct Case {
    const char* name;
    const char* number;  // null: no caller DEVMODE
    const char* expected;
  } cases[] = {
      {"no caller: the printer's document settings, without a number", nullptr, ""},
      {"the caller's number", "0002", "0002"},
      {"five characters without a terminator: the first four", "12345", "1234"},
      {"the caller's empty number", "", ""},
  };
  for (const Case& c : cases) {
    DriverDevModeCopy caller;
    entry_test::BuildSettings(caller);
    if (c.number != nullptr) std::memcpy(caller.devmode.oem.szAccessNumber, c.number, std::strlen(c.number));
    SealDriverDevMode(&caller.devmode);
    const auto out = Build(c.number != nullptr ? &caller.devmode.dm : nullptr);
    EXPECT_EQ(std::string(out->DevDMode.szAccessNumber, strnlen(out->DevDMode.szAccessNumber, 5)), c.expected)
        << c.name;
    EXPECT_EQ(out->DevDMode.szAccessNumber[4], 0) << c.name;
    EXPECT_EQ(out->DevDMode.DevOption.OptionCount, settings_.DevDMode.DevOption.OptionCount) << c.name;
  }
}

TEST(PublicFields, TheDeviceNameEndsAtTheFirstComma) {
  DriverDevModeCopy record;
  entry_test::BuildSettings(record);
  UpdatePublicFields(&record, nullptr, u"Office Printer,winspool,Ne00:");
  EXPECT_EQ(std::u16string(record.devmode.dm.dmDeviceName), u"Office Printer");
  EXPECT_EQ(record.devmode.dm.dmScale, 100);
  EXPECT_EQ(record.devmode.dm.dmTTOption, 1);
}

}  // namespace
