// Paper Setting on the document sheet of a printer whose device reports
// one paper type and no weight in Tray 2: the sheet's own acquisition asks
// the device through the status job the platform's status responder
// answers, "DevStatus Copy" takes the report into the tray's settings, and a
// page printed from Tray 2 with the DEVMODE the sheet returns names the
// paper type in its job header (read back with the stream dumper, rendered
// by the independent interpreter). One case for each paper type the device
// reports that the sample's media list offers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/commctrl.h>
#include <plat/outside.h>
#include <plat/ui_driver.h>
#include <plat/winspool.h>
#include <vx/private_devmode.h>

#include "list_cells.h"
#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr const char16_t* kPrinter = u"VORMEX Paper Setting Variant";
constexpr const char16_t* kUsbPort = u"USB001";
constexpr SHORT kTray2 = 258, kLabels = 4, kWeight91To163 = 2;
constexpr int kPaperSettingButton = 1287, kTrayCombo = 1006, kTrayList = 1848, kCopyButton = 1899;

// A paper type as the device reports it, the name the dialog shows, its
// value in the tray's record and the word the job header prints.
struct Reported {
  const char* status;
  const char16_t* shown;
  SHORT value;
  const char* printed;
};
void PrintTo(const Reported& r, std::ostream* out) { *out << r.status; }

class PaperSettingJourney : public vxtest::PageJourneyFixture, public ::testing::WithParamInterface<Reported> {
 protected:
  PaperSettingJourney() : vxtest::PageJourneyFixture(false) {}
  void SetUp() override {
    vxtest::PageJourneyFixture::SetUp();
    vxtest::InstallPrinterVariant(journey_.root() / "driver_paper_setting", kPrinter,
                                  [](std::string& source) {
                                    vxtest::AddFeatureSettings(source,
                                                               "  record \"PaperSourceTraySetting\" \"Enable\"\n"
                                                               "  record \"Dlg_MediaType_DevStatus\" \"Enable\"\n");
                                  },
                                  kUsbPort);
    // The device: the sample machine, A4 of the case's type in Tray 2, no weight.
    device_file_ = journey_.root() / "device.ini";
    std::ofstream(device_file_, std::ios::binary) << "[PrinterStatus]\nMODEL=rk3918\nRAMSIZE=512\n"
                                                     "TRAY2PAPERSIZE=A4\nTRAY2PAPERDIRECTION=LEF\n"
                                                     "TRAY2PAPERTYPE="
                                                  << GetParam().status << "\n";
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(kUsbPort, device_file_));
  }
  void TearDown() override {
    plat::outside::FinishStatusReplies();
    plat::outside::ClearPortDeviceFile(kUsbPort);
    vxtest::PageJourneyFixture::TearDown();
  }
  std::filesystem::path device_file_;
};

// The printer's tray records as a query over the network leaves them (that
// query reports no tray's paper): every value not reported.
void ForgetStoredTrayMedia() {
  std::u16string name = kPrinter;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &access));
  DevDMode area{};
  DWORD error = 0;
  ASSERT_EQ(ReadPrivateDevModeChunks(printer, &area, &error), PRIVATE_DEVMODE_OK) << error;
  for (TrayMediaEntry& tray : area.DevOption.TrayMedia) {
    tray.PaperSize = tray.PaperDir = tray.PaperType = tray.PaperWeight = tray.PaperColor = -1;
    tray.PaperPrePunched = 255;
  }
  EXPECT_EQ(WritePrivateDevModeChunks(printer, &area), PRIVATE_DEVMODE_OK);
  ClosePrinter(printer);
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

std::u16string Cell(HWND list, int row, int column) { return vxtest::ListCellText(list, row, column); }

TEST_P(PaperSettingJourney, TheDevicesTrayPaperIsCopiedAndPrinted) {
  const Reported& paper = GetParam();
  std::vector<BYTE> in = vxtest::PageJourney::Defaults(kPrinter);
  ForgetStoredTrayMedia();
  DriverDevMode& start = vxtest::PageJourney::Record(in);
  // Labels, which the device reports in no case, and a weight of the user's
  // that the device's silence must not change.
  start.oem.PTInfoEach[1].nPaperType2 = kLabels;
  start.oem.PTInfoEach[1].nPaperWeight = kWeight91To163;
  OemDev_StoreChecksum(&start.oem);

  std::u16string device_type, setting_type_before, setting_type_after;
  const std::vector<plat::ui::Step> steps = {
      [&](HWND page) {
        plat::ui::OnDialog(130, {[&](HWND d) {
                                   // The device list shows what the acquisition found.
                                   device_type = Cell(GetDlgItem(d, 1844), 1, 3);
                                   HWND trays = GetDlgItem(d, kTrayList);
                                   EXPECT_TRUE(plat::ui::SelectRow(trays, 1));
                                   setting_type_before = Cell(trays, 1, 1);
                                   EXPECT_TRUE(plat::ui::Click(GetDlgItem(d, kCopyButton)));
                                   setting_type_after = Cell(trays, 1, 1);
                                   // Its columns fit as before: the list does not scroll across.
                                   SCROLLINFO across{sizeof across, SIF_RANGE | SIF_PAGE};
                                   GetScrollInfo(trays, SB_HORZ, &across);
                                   EXPECT_LE(across.nMax - across.nMin + 1, int(across.nPage));
                                 },
                                 [](HWND d) { vxtest::KeepPicture(d, "paper_setting_device_copy"); },
                                 plat::ui::ClickStep(IDOK)});
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, kPaperSettingButton)));
      },
      vxtest::ChooseRowWithValue(kTrayCombo, kTray2),
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(kPrinter, in, 0, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  EXPECT_EQ(device_type, paper.shown);
  EXPECT_EQ(setting_type_before, u"Labels");
  EXPECT_EQ(setting_type_after, paper.shown);
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.nDefaultSource, kTray2);
  EXPECT_EQ(record.oem.PTInfoEach[1].nPaperType2, paper.value);
  EXPECT_EQ(record.oem.PTInfoEach[1].nPaperWeight, kWeight91To163) << "not reported: kept";

  const std::vector<std::string> lines = vxtest::PageJourney::Print(kPrinter, out);
  EXPECT_TRUE(Has(lines, "@PJL SET MEDIASOURCE=TRAY2"));
  EXPECT_TRUE(Has(lines, std::string("@PJL SET MEDIATYPE=") + paper.printed));
  const auto jobs = plat::spool::Jobs(kPrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "paper_setting_journey");
}

INSTANTIATE_TEST_SUITE_P(ReportedPaper, PaperSettingJourney,
                         ::testing::Values(Reported{"PAPER", u"Plain", 1, "PLAIN"},
                                           Reported{"THICK", u"Heavyweight", 3, "THICK"},
                                           Reported{"TRANSPARENCY", u"Transparency", 5, "OHP"}),
                         [](const auto& info) { return std::string(info.param.status); });

}  // namespace
