// The Basic page on the shipped document sheet of the sample printer, as a
// person uses it: the choices reach the application's DEVMODE, and a page
// printed with it carries them in the job (read back with the stream
// dumper, rendered by the independent interpreter), a custom size typed in
// its dialog among them; Cancel gives the application's buffer back as it was.
// Turning the sheet back and forth leaves the page as it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <plat/commctrl.h>
#include <plat/gdi_test.h>
#include <plat/ui_driver.h>
#include <vx/devmode_check.h>
#include <vx/option_entry.h>

#include "dialog_steps.h"
#include "page_journey.h"
#include "png_pixels.h"
#include "pxl_render.h"

namespace {

constexpr auto Choose = &vxtest::ChooseRowWithValue;

constexpr SHORT kPaperA3 = 8, kTray2 = 258;
constexpr BYTE kProofPrint = 4;

class BasicJourneyTest : public vxtest::PageJourneyFixture {};

std::vector<plat::ui::Step> Choices() {
  return {
      [](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1023))); },
      Choose(1000, kPaperA3),
      Choose(1006, kTray2),
      [](HWND page) {
        HWND copies = GetDlgItem(page, 1011);
        EXPECT_TRUE(plat::ui::Focus(copies));
        SendMessageW(copies, EM_SETSEL, 0, -1);
        EXPECT_TRUE(plat::ui::Type(copies, u"3"));
        EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(page, 1014), true));
      },
      Choose(1138, kProofPrint),
      vxtest::PageJourney::Picture("basic_page_chosen"),
  };
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST_F(BasicJourneyTest, TheChoicesOfTheBasicPageReachTheDevmodeAndThePrintedJob) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, 0, Choices(), true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(record.oem.nOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(record.oem.nPaperSize, kPaperA3);
  EXPECT_EQ(record.oem.nDefaultSource, kTray2);
  EXPECT_EQ(record.oem.nCopies, 3);
  EXPECT_EQ(record.oem.bCollate, 1);
  EXPECT_EQ(record.oem.nOutputMethod, kProofPrint);
  EXPECT_EQ(record.dm.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(record.dm.dmPaperSize, kPaperA3);
  EXPECT_EQ(record.dm.dmDefaultSource, kTray2);
  EXPECT_EQ(record.dm.dmCopies, 3);
  EXPECT_EQ(CheckDriverDevMode(reinterpret_cast<const DEVMODEW*>(out.data()), out.size(), record.oem.szModelCode,
                                   DevModeCheckBy::PrinterInterface),
            DevModeCheck::Ok);

  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  for (const char* pjl : {"@PJL SET ORIENTATION=LANDSCAPE", "@PJL SET MEDIASOURCE=TRAY2", "@PJL SET QTY=3",
                          "@PJL SET COPIES=1", "@PJL SET RETENTION=PROOF"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  std::vector<std::string> pages;
  for (const std::string& line : lines)
    if (line.find("BeginPage") != std::string::npos) pages.push_back(line);
  ASSERT_EQ(pages.size(), 1u);
  // PCL XL's enumerations: eLandscapeOrientation 1, eA3Paper 5.
  EXPECT_NE(pages[0].find("Orientation=ubyte(1)"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("MediaSize=ubyte(5)"), std::string::npos) << pages[0];
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  // One page printed three times.
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 3, "basic_page_journey");
}

TEST_F(BasicJourneyTest, ACustomSizeTypedInItsDialogIsPrintedAtThatSize) {
  constexpr SHORT kPaperCustom = 256;
  std::vector<std::u16string> caption;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        plat::ui::OnDialog(151, {[](HWND d) {
                                   for (const auto& [edit, text] : {std::pair{1336, u"200"}, std::pair{1337, u"300"}}) {
                                     SetWindowTextW(GetDlgItem(d, edit), u"");
                                     EXPECT_TRUE(plat::ui::Type(GetDlgItem(d, edit), text));
                                   }
                                 },
                                 plat::ui::ClickStep(IDOK)});
      },
      Choose(1000, kPaperCustom),
      [&caption](HWND page) {
        // The preview draws on a memory DC before it shows.
        plat::KeepDeletedDrawingLogs(true);
        plat::ui::Paint(GetDlgItem(page, 1235));
        for (const auto& log : plat::TakeDeletedDrawingLogs())
          for (const plat::DrawRecord& r : log)
            if (r.op == "ExtTextOutW") caption.push_back(r.text);
        plat::KeepDeletedDrawingLogs(false);
      },
      vxtest::PageJourney::Picture("basic_page_custom_size"),
  };
  LONG result = 0;
  std::vector<BYTE> out =
      journey_.Document(vxtest::PageJourney::kSamplePrinter, vxtest::PageJourney::Defaults(), 0, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const DriverDevMode& record = vxtest::PageJourney::Record(out);
  EXPECT_EQ(LONG(record.oem.nPaperSize), kPaperCustom);
  EXPECT_EQ(LONG(record.oem.sizInUserDefPaperMM.cx), 2000);
  EXPECT_EQ(LONG(record.oem.sizInUserDefPaperMM.cy), 3000);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  for (const char* pjl : {"@PJL SET PAPER=CUSTOM", "@PJL SET CUSTOMWIDTH=2000", "@PJL SET CUSTOMLENGTH=3000",
                          "@PJL SET CUSTOMUNIT=MM10"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  // PCL XL's eTenthsOfAMillimeter is 2.
  EXPECT_TRUE(Has(lines, "CustomMediaSizeUnits=ubyte(2) CustomMediaSize=uint16_xy(2000,3000)"));
  EXPECT_TRUE(std::any_of(caption.begin(), caption.end(),
                          [](const std::u16string& t) { return t.find(u"(200x300mm)") != std::u16string::npos; }));
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "basic_custom_size_journey");
}

// The output method chosen by the name the data file gives it: with no
// password stored, "Secure Print" asks for one in the User Setting dialog,
// and the job carries the retention and hold lines of a secured job.
TEST_F(BasicJourneyTest, SecurePrintChosenByItsNamePrintsASecuredJob) {
  constexpr BYTE kSecuredJob = 3;
  const std::vector<plat::ui::Step> steps = {
      [](HWND page) {
        plat::ui::OnDialog(131, {vxtest::TypeStep(2027, u"2468"), plat::ui::ClickStep(IDOK)});
        EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1138), u"Secure Print"));
      },
      vxtest::PageJourney::Picture("basic_page_secure_print"),
  };
  LONG result = 0;
  std::vector<BYTE> out =
      journey_.Document(vxtest::PageJourney::kSamplePrinter, vxtest::PageJourney::Defaults(), 0, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  EXPECT_EQ(vxtest::PageJourney::Record(out).oem.nOutputMethod, kSecuredJob);
  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  for (const char* pjl : {"@PJL SET RETENTION=SECURE", "@PJL SET HOLD=ON", "@PJL SET HOLDTYPE=PRIVATE"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  EXPECT_FALSE(Has(lines, "2468"));
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "basic_secure_print_journey");
}

// The page's picture, kept for a person and read back for the test.
vxtest::PngPixels PagePicture(HWND page, const std::string& name) {
  vxtest::KeepPicture(page, name);
  const auto file = std::filesystem::temp_directory_path() / ("vx-basic-" + std::to_string(getpid()) + "-" + name + ".png");
  EXPECT_TRUE(plat::WriteWindowPng(page, file));
  vxtest::PngPixels pixels = vxtest::ReadPngPixels(file);
  std::filesystem::remove(file);
  return pixels;
}

// Landscape, Portrait and Landscape again, clicked as a person does, who
// sees the page between the clicks: nothing of the standing sheet's picture
// stays round the lying one, and the page is the one that opens in
// landscape with the focus on Landscape, pixel for pixel. Only the easy-set
// selector differs, as it should: the settings were changed by hand.
TEST_F(BasicJourneyTest, TurningTheSheetBackAndForthShowsThePageAsItOpensInLandscape) {
  constexpr int kPortrait = 1020, kLandscape = 1023, kEasySetFirst = 1131, kEasySetLast = 1134;
  std::vector<BYTE> landscape = vxtest::PageJourney::Defaults();
  DriverDevMode& record = vxtest::PageJourney::Record(landscape);
  record.oem.nOrientation = DMORIENT_LANDSCAPE, record.dm.dmOrientation = DMORIENT_LANDSCAPE;
  OemDev_StoreChecksum(&record.oem);
  vxtest::PngPixels opened, turned;
  std::vector<RECT> easy_set;
  journey_.Document(vxtest::PageJourney::kSamplePrinter, landscape, 0,
                    {[&](HWND page) {
                      EXPECT_TRUE(plat::ui::Focus(GetDlgItem(page, kLandscape)));
                      opened = PagePicture(page, "basic_page_opened_in_landscape");
                      for (int id = kEasySetFirst; id <= kEasySetLast; ++id) {
                        RECT r{};
                        GetWindowRect(GetDlgItem(page, id), &r);
                        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
                        easy_set.push_back(r);
                      }
                    }},
                    false);
  const auto click = [](int id) {
    return [id](HWND page) {
      EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, id)));
      plat::ui::Paint(page, false);
    };
  };
  const std::vector<plat::ui::Step> steps = {
      click(kLandscape), click(kPortrait), click(kLandscape),
      [&](HWND page) { turned = PagePicture(page, "basic_page_turned_back_to_landscape"); },
  };
  journey_.Document(vxtest::PageJourney::kSamplePrinter, vxtest::PageJourney::Defaults(), 0, steps, false);
  ASSERT_FALSE(opened.Empty());
  ASSERT_EQ(turned.width, opened.width);
  ASSERT_EQ(turned.height, opened.height);
  const auto in_easy_set = [&easy_set](LONG x, LONG y) {
    return std::any_of(easy_set.begin(), easy_set.end(),
                       [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
  };
  int differing = 0;
  std::string first;
  for (LONG y = 0; y < opened.height; ++y)
    for (LONG x = 0; x < opened.width; ++x)
      if (!in_easy_set(x, y) && turned.At(x, y) != opened.At(x, y) && differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  EXPECT_EQ(differing, 0) << "pixels differ, the first at " << first;
}

TEST_F(BasicJourneyTest, CancelLeavesTheApplicationsBufferAsItWasFilled) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  LONG result = 0;
  const std::vector<BYTE> out =
      journey_.Document(vxtest::PageJourney::kSamplePrinter, in, 0, Choices(), false, &result);
  EXPECT_EQ(result, CPSUI_CANCEL);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
}

}  // namespace
