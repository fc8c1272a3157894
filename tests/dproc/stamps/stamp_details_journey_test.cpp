// The header/footer and numbering dialogs as a person uses them, on the full
// stamp page (template 104) in the document sheet of a variant of the sample:
// the sheet's stamp page is made from template 104 (registered in place of
// 190 for the variant's VORMEX_S), the device is vxdevice serving three
// header/footer settings. The DEVMODE handed back is printed, read back with
// the stream dumper and rendered by the independent interpreter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/device_access.h>
#include <plat/resources.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/ui_driver.h>

#include "device_service.h"
#include "dialog_steps.h"
#include "page_journey.h"
#include "pxl_render.h"
#include "stamp_device_blocks.h"

namespace {

// Two complete journeys run from clicks in the document sheet to the printed job. Install builds a
// driver variant and swaps in the full stamp page, StartDevice serves the header/footer settings,
// and journey_.Document opens the sheet and plays the steps. The DEVMODE bytes it returns are
// checked field by field and then given to PrintAndRender, whose dump must hold the matching PJL
// lines. Install and StartDevice have to come before Document, because the sheet depends on both
// the registered template and the device's address settings.
constexpr int kStampPage = 4;  // the stamp page's tab in the document sheet
// Install, Document and PrintJob all find the variant through this one name, so they have to share
// it.
constexpr const char16_t* kPrinter = u"Stamp Details Printer";

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  // The text may stand anywhere in a line, so whatever the dumper prints around a PJL command does
  // not matter.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

plat::ui::Step Click(int control) {
  return [control](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, control))) << control; };
}

// Opens a dialog from the page and runs the dialog's script.
plat::ui::Step OpenDialog(int button, int dialog, std::vector<plat::ui::Step> steps) {
  // The script is captured by value because the step runs long after this call has returned. It is
  // queued before the click, since the click opens the dialog and the script plays while that
  // dialog is up. The page argument can itself be a dialog, which lets one OpenDialog sit inside
  // the script of another, as 183 does inside 185.
  return [button, dialog, steps](HWND page) {
    plat::ui::OnDialog(dialog, steps);
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, button))) << button;
  };
}

// It holds the two things a journey needs beyond the base fixture: the loaded template module and
// the running device. A test calls Install first, then StartDevice.
class StampDetailsJourneyTest : public vxtest::PageJourneyFixture {
 protected:
  StampDetailsJourneyTest() : vxtest::PageJourneyFixture(false) {}
  void SetUp() override {
    vxtest::PageJourneyFixture::SetUp();
    // The printer's Standard TCP/IP port names the device's address.
    ASSERT_EQ(plat::spool::InstallPort({u"IP_127.0.0.1", u"Standard TCP/IP Port", u"127.0.0.1"}),
              DWORD(ERROR_SUCCESS));
  }
  void TearDown() override {
    // The handle is null when a test stopped before Install loaded the module. The device is
    // released before the base fixture is torn down, because its files lie under the journey's
    // root folder.
    if (templates_ != nullptr) FreeLibrary(templates_);
    device_.reset();
    vxtest::PageJourneyFixture::TearDown();
  }

  // The variant with the sample's "HeaderFooterNumber" replaced by
  // `header_footer_number` and the `switches` (FeatureSetting records) added,
  // whose sheet shows the full stamp page.
  void Install(const std::string& header_footer_number, const std::string& switches = "") {
    // The variant is made by editing the sample's source text before it is installed.
    journey_.InstallVariant(kPrinter, [&](std::string& source) {
      const std::string sample = "record \"HeaderFooterNumber\" \"HeaderFooter\"";
      const size_t at = source.find(sample);
      // A failed assertion inside the callback leaves only the callback. The HasFatalFailure check
      // after InstallVariant is what stops Install itself.
      ASSERT_NE(at, std::string::npos);
      source.replace(at, sample.size(), "record \"HeaderFooterNumber\" \"" + header_footer_number + "\"");
      vxtest::AddFeatureSettings(source, switches);
    });
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path folder = journey_.root() / "driver_1";
    templates_ = LoadLibraryW(plat::PlatformPath(folder / "VORMEX_S.DLL").c_str());
    ASSERT_NE(templates_, nullptr);
    // Resource type 5 is RT_DIALOG, so this finds the dialog template numbered 104 and not some
    // other resource with that number.
    HRSRC found = FindResourceW(templates_, MAKEINTRESOURCEW(104), MAKEINTRESOURCEW(5));
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(templates_, found)));
    // Template 104's bytes are copied and registered under number 190 for this module. A sheet
    // that asks for 190 therefore builds the full stamp page, with no change to the code that
    // picks the number.
    plat::ui::RegisterTemplate(templates_, 190, std::vector<BYTE>(bytes, bytes + SizeofResource(templates_, found)));
  }

  // vxdevice answering no stamp flags and `settings`.
  void StartDevice(const std::vector<BYTE>& settings) {
    const std::filesystem::path folder = journey_.root() / "device";
    std::filesystem::create_directories(folder);
    const auto ca = vx_test::MakeTestCa(folder, "stamp-ca");
    // The certificate names both localhost and 127.0.0.1. The second is the address given by the
    // printer's port in SetUp.
    const auto certificate = vx_test::MakeDeviceCertificate(folder, "device", ca, "DNS:localhost,IP:127.0.0.1");
    const auto file = stamptest::WriteStampDeviceFiles(folder, stamptest::StampFlagsBlock("Off", "Off", 0, 0), settings);
    device_ = std::make_unique<vx_test::DeviceService>(std::filesystem::path(VX_BINARY_DIR) / "bin" / "vxdevice",
                                                       file, certificate, folder / "vxdevice.log");
    // The port is read from the service below, so the service must be up by now. Its log is added
    // to the message when it is not.
    ASSERT_TRUE(device_->running()) << device_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessPortSetting, std::to_string(device_->port())));
    // The driver is pointed at the test's own certificate authority, the one that signed the
    // device's certificate above.
    ASSERT_TRUE(plat::store::SetRootSetting(kDeviceAccessTrustSetting, ca.cert.string()));
  }

  // The job printed with `devmode`, its dumper lines, and the render check.
  std::vector<std::string> PrintAndRender(const std::vector<BYTE>& devmode, const std::string& what) {
    const std::string job = vxtest::PageJourney::PrintJob(kPrinter, devmode);
    EXPECT_FALSE(job.empty());
    // An empty job is reported once and not passed on, which spares the renderer and the dumper a
    // failure that would hide the real one. One rendered page is expected.
    if (job.empty()) return {};
    vx_test::ExpectRendersPages(job, 1, what);
    return vxtest::PageJourney::DumpLines(job);
  }

  // Loaded by Install and freed in TearDown, so the module stays loaded while the sheet uses its
  // template.
  HMODULE templates_ = nullptr;
  std::unique_ptr<vx_test::DeviceService> device_;
};

// The name doubles as the header text, so the text seen in the dialog tells which setting was
// picked. Only the second header flag is on, the one for date and time.
stamptest::DeviceSetting Setting(const char* name) {
  stamptest::DeviceSetting s;
  s.name = name;
  s.header = name;
  s.header_flags = {false, true, false, false};
  return s;
}

// Three settings are served and the row with value 3 is chosen. Values count from 1 while the
// block's entries count from 0, so value 3 shows entry 2, South. The number 42 is typed in a
// dialog opened from the header/footer dialog, must appear there once the inner one closes, and
// then travels through the DEVMODE into the job.
TEST_F(StampDetailsJourneyTest, HeaderFooterSettingAndDistributionNumberReachThePrintedJob) {
  Install("HeaderFooter");
  StartDevice(stamptest::HeaderFooterBlock(3, {Setting("North"), Setting("East"), Setting("South")}));
  const std::vector<plat::ui::Step> steps = {
      Click(1202),
      Click(2113),
      OpenDialog(1162, 185,
                 {vxtest::ChooseRowWithValue(2244, 3),
                  [](HWND dialog) {
                    HWND list = GetDlgItem(dialog, 2245);
                    WCHAR text[64] = {};
                    LVITEMW cell{};
                    // Row 0, column 1 of the list is read; the row number goes in the message's
                    // WPARAM, the column in the cell.
                    cell.iSubItem = 1;
                    cell.pszText = text;
                    cell.cchTextMax = 64;
                    SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&cell));
                    EXPECT_EQ(std::u16string(text), u"South");
                  },
                  OpenDialog(2251, 183,
                             {vxtest::TypeStep(2109, u"42"), vxtest::ClickItem(2168), plat::ui::ClickStep(IDOK)}),
                  [](HWND dialog) { EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2250)), u"42"); },
                  [](HWND dialog) { vxtest::KeepPicture(dialog, "stamp_journey_header_footer"); },
                  plat::ui::ClickStep(IDOK)}),
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(kPrinter, {}, kStampPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bHeadFooter, 1);
  // The DEVMODE keeps the chosen row's value, not the setting's text, and the PJL line repeats the
  // same 3.
  EXPECT_EQ(oem.nHFE_DevSetting, 3);
  EXPECT_EQ(oem.dwHFE_StartNumber, 42);
  // This 1 comes from the click on 2168 in the inner dialog.
  EXPECT_EQ(oem.bHFE_Digit, 1);

  const std::vector<std::string> lines = PrintAndRender(out, "stamp_header_footer_journey");
  for (const char* pjl : {"@PJL SET DATESTAMP=ALLPAGES", "@PJL SET HFSETTING=3", "@PJL SET HEADERSTART=42"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
}

// The device reports no settings here, so nothing in this journey depends on them. Each value
// picked is checked twice: colour row 2 is stored as 2 and printed as BLUE, and the start number
// 120 is stored and printed unchanged.
TEST_F(StampDetailsJourneyTest, NumberingWithItsColourShownReachesThePrintedJob) {
  // Both records are needed because the script picks from the type and colour rows, which show
  // only when the model enables them.
  Install("Number", "  record \"NumberDlg_Type\" \"Enable\"\n  record \"NumberDlg_Color\" \"Enable\"\n");
  StartDevice(stamptest::HeaderFooterBlock(0, {}));
  const std::vector<plat::ui::Step> steps = {
      Click(2338),
      OpenDialog(2339, 193,
                 {vxtest::ChooseRowWithValue(1706, 0), vxtest::ChooseRowWithValue(1708, 1),
                  vxtest::ChooseRowWithValue(1039, 2), vxtest::TypeStep(1714, u"120"),
                  [](HWND dialog) { vxtest::KeepPicture(dialog, "stamp_journey_numbering"); },
                  plat::ui::ClickStep(IDOK)}),
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(kPrinter, {}, kStampPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bNumbering, 1);
  EXPECT_EQ(oem.nNumberingType, 0);
  EXPECT_EQ(oem.nNumberingMode, 1);
  EXPECT_EQ(oem.nNumberingColor, 2);
  EXPECT_EQ(oem.nNumberingStartNum, 120);

  const std::vector<std::string> lines = PrintAndRender(out, "stamp_numbering_journey");
  for (const char* pjl : {"@PJL SET NUMBERING=FRONTCOVER", "@PJL SET NUMBERINGCOLOR=BLUE", "@PJL SET NUMBERINGSTART=120"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
}

}  // namespace
