// A DEVMODE whose private record holds values the sample model does not
// offer, with a valid checksum, stored as the printer's or the user's
// settings (SetPrinterW levels 2, 8 and 9): each such field counts as its
// default wherever the record is read, so a job printed afterwards is the
// job of the same record with those fields at their defaults (folding and
// N-up switched on in both, so the fold and N-up fields reach the job), and
// the export of the settings is that record's export and imports back. So
// too for a field that sets up every page (outside_record_fields.h), stored
// as the user's settings: the jobs print whole pages, the same operators as
// the record with that field's default, and the interpreter draws them; its
// export, imported, becomes the printer's own settings.
#include <memory>

#include <plat/printdc.h>
#include <plat/wingdi.h>

#include "../../support/job_settings_view.h"
#include "../../support/outside_record_fields.h"
#include "../../support/pxl_render.h"
#include "sprinst_fixture.h"

namespace {

using namespace sprinst_test;

class StoredOutsideChoices : public SprinstTest {
 protected:
  // The printer's settings with folding and N-up switched on, and with the
  // output method, fold, colour match, colour mode and N-up outside the
  // model's choices, or else at their defaults.
  static std::vector<BYTE> SwitchedOnDevmode(bool outside) {
    std::vector<BYTE> devmode = PrinterDevmode();
    EXPECT_EQ(devmode.size(), sizeof(DriverDevMode));
    if (devmode.size() != sizeof(DriverDevMode)) return {};
    OEMDEV& oem = Record(devmode).oem;
    oem.bFolding = 1;
    oem.bNup = 1;
    if (outside) {
      oem.nOutputMethod = 9;
      oem.nFoldingMode = 9;
      oem.nColorMatch = 99;
      oem.nColorMode = 2;  // two colours need the two-colour switch
      oem.nNup = 255;
    }
    OemDev_StoreChecksum(&oem);
    return devmode;
  }
  static void Store(DWORD level, std::vector<BYTE>* devmode) {
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &access));
    auto* dm = devmode != nullptr ? reinterpret_cast<DEVMODEW*>(devmode->data()) : nullptr;
    if (level == 2) {
      DWORD needed = 0;
      GetPrinterW(printer, 2, nullptr, 0, &needed);
      std::vector<BYTE> info(needed);
      ASSERT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
      reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pDevMode = dm;
      EXPECT_TRUE(SetPrinterW(printer, 2, info.data(), 0)) << GetLastError();
    } else {
      PRINTER_INFO_8W eight{dm};
      PRINTER_INFO_9W nine{dm};
      const auto info = level == 8 ? reinterpret_cast<LPBYTE>(&eight) : reinterpret_cast<LPBYTE>(&nine);
      EXPECT_TRUE(SetPrinterW(printer, level, info, 0)) << GetLastError();
    }
    ClosePrinter(printer);
  }
  // Two pages through a new printer DC with the stored settings.
  std::string TwoPagesView() {
    EXPECT_TRUE(vx_test::PrintTwoRedPagesOn(kPrinter));
    return vx_test::JobSettingsView(LastJobBytes());
  }
  // The same job whole, as the stream dumper reads it: every PJL line but
  // the job's date and identifier, every operator without its offset; the
  // interpreter renders its two pages.
  std::string TwoPagesWhole(const std::string& what) {
    EXPECT_TRUE(vx_test::PrintTwoRedPagesOn(kPrinter));
    const std::string job = LastJobBytes();
    vx_test::ExpectRendersPages(job, 2, what);
    return vx_test::WholeJobView(job);
  }
};

TEST_F(StoredOutsideChoices, LaterJobsAreAsBeforeAndTheExportImportsBack) {
  std::vector<BYTE> installed = PrinterDevmode();
  std::vector<BYTE> defaults = SwitchedOnDevmode(false), outside = SwitchedOnDevmode(true);
  ASSERT_FALSE(defaults.empty() || outside.empty());
  for (const DWORD level : {9, 2, 8}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Store(level, &defaults);
    const std::string before = TwoPagesView();
    ASSERT_NE(before.find("SetColorSpace"), std::string::npos) << before;
    const std::string exported = FileBytes(Exported("defaults" + std::to_string(level) + ".txt"));
    Store(level, &outside);
    EXPECT_EQ(TwoPagesView(), before);
    const fs::path file = Exported("level" + std::to_string(level) + ".txt");
    EXPECT_EQ(FileBytes(file), exported);
    EXPECT_EQ(Transfer(esc::kSprinstImport, file), 0);
    EXPECT_EQ(TwoPagesView(), before);
    // Back to the printer's own settings, none of the user's.
    Store(9, nullptr);
    Store(8, &installed);
  }
}

}  // namespace

namespace {

// An application's record with no public field, as the user's settings.
std::vector<BYTE> UsersRecord(std::vector<BYTE> devmode, const vx_test::OutsideRecordField& f, bool fallback) {
  DriverDevMode& record = *reinterpret_cast<DriverDevMode*>(devmode.data());
  record.dm.dmFields = 0;
  const auto base = std::make_unique<OEMDEV>(record.oem);
  f.outside(record.oem);
  if (fallback) f.fallback(record.oem, *base);
  OemDev_StoreChecksum(&record.oem);
  return devmode;
}

TEST_F(StoredOutsideChoices, RecordFieldsTheModelCannotPrintCountAsTheirDefaults) {
  std::vector<BYTE> installed = PrinterDevmode();
  ASSERT_EQ(installed.size(), sizeof(DriverDevMode));
  const std::string plain = TwoPagesWhole("the printer's settings");
  int n = 0;
  for (const vx_test::OutsideRecordField& f : vx_test::OutsideRecordCases()) {
    SCOPED_TRACE(f.what);
    std::vector<BYTE> defaults = UsersRecord(installed, f, true), outside = UsersRecord(installed, f, false);
    Store(9, &defaults);
    const std::string before = TwoPagesWhole(f.what + ", its default");
    const std::string exported = FileBytes(Exported("record-defaults" + std::to_string(++n) + ".txt"));
    Store(9, &outside);
    EXPECT_EQ(TwoPagesWhole(f.what), before);
    const fs::path file = Exported("record" + std::to_string(n) + ".txt");
    EXPECT_EQ(FileBytes(file), exported);
    EXPECT_EQ(Transfer(esc::kSprinstImport, file), 0);
    EXPECT_EQ(TwoPagesWhole(f.what + ", imported"), before);
    // The import made the record the printer's own; the printer's settings
    // go back for the next case.
    Store(9, nullptr);
    EXPECT_EQ(TwoPagesWhole(f.what + ", afterwards"), before);
    Store(8, &installed);
  }
  EXPECT_EQ(TwoPagesWhole("the printer's settings again"), plain);
}

}  // namespace
