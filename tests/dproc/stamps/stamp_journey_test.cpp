// The stamp page on the shipped document sheet, as a person uses it: a form
// file made by a job first, then the page (template 190) where the person
// switches the watermark on, picks "DRAFT" and switches the overlay on. The
// DEVMODE handed back carries both; a page printed with it draws the stamp
// after the page's content and executes the form (read back with the stream
// dumper, rendered by the independent interpreter). Cancel hands back
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <plat/winspool.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr int kStampPage = 4;  // the stamp page's tab in the document sheet
constexpr int kDraftRow = 1;   // the sample's built-in watermarks: Confidential, Draft, Copy

class StampJourneyTest : public vxtest::PageJourneyFixture {};

plat::ui::Step Click(int control) {
  return [control](HWND page) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, control))) << control; };
}

size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

size_t FindLast(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = lines.size(); i-- > 0;)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

// A form file made the way a person makes one: a job that creates a form
// (its page goes into the file, not to the printer).
void MakeFormFile(vxtest::PageJourney& journey) {
  std::filesystem::create_directories(journey.root() / "drive_c" / "Forms");
  std::vector<BYTE> devmode = vxtest::PageJourney::Defaults();
  DriverDevMode& record = vxtest::PageJourney::Record(devmode);
  record.oem.bCreateForm = 1;
  OemDev_StoreChecksum(&record.oem);
  plat::ui::AnswerFileDialog(u"C:\\Forms\\frame.vfo", {[](HWND panel) {
                               EXPECT_TRUE(plat::ui::Type(GetDlgItem(panel, 1281), u"Frame"));
                             }});
  HDC dc = plat::CreatePrinterDC(vxtest::PageJourney::kSamplePrinter, &record.dm);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), u"Frame", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  Rectangle(dc, 100, 100, 2000, 2000);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  plat::DeletePrinterDC(dc);
}

// The shared record of printer data "WaterMark<n>".
std::vector<BYTE> SharedRecord(int n) {
  HANDLE printer = nullptr;
  std::u16string name = vxtest::PageJourney::kSamplePrinter;
  std::vector<BYTE> record(449);
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return {};
  DWORD type = 0, size = 0;
  const std::u16string value = u"WaterMark" + std::u16string(1, char16_t(u'0' + n));
  const DWORD status = GetPrinterDataW(printer, const_cast<LPWSTR>(value.c_str()), &type, record.data(), 449, &size);
  ClosePrinter(printer);
  return status == ERROR_SUCCESS && size == 449 ? record : std::vector<BYTE>{};
}

TEST_F(StampJourneyTest, WatermarkAndOverlayReachTheDevmodeAndThePrintedPage) {
  MakeFormFile(journey_);
  int overlay_rows = -1;
  const std::vector<plat::ui::Step> steps = {
      Click(1208),
      [](HWND page) { EXPECT_TRUE(plat::ui::SelectListIndex(GetDlgItem(page, 1280), kDraftRow)); },
      Click(1205),
      [&overlay_rows](HWND page) { overlay_rows = int(SendMessageW(GetDlgItem(page, 1326), LB_GETCOUNT, 0, 0)); },
      [](HWND page) { vxtest::KeepPicture(page, "stamp_journey_chosen"); },
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kStampPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  EXPECT_EQ(overlay_rows, 1);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bWmk, 1);
  EXPECT_EQ(oem.wWmkListPos, kDraftRow);
  const std::vector<BYTE> shared = SharedRecord(kDraftRow + 1);
  ASSERT_EQ(shared.size(), sizeof(WmkInfo));
  EXPECT_EQ(std::memcmp(&oem.WmkInfo, shared.data(), sizeof(WmkInfo)), 0);
  EXPECT_EQ(oem.bOverlay, 1);
  EXPECT_EQ(oem.nFormListPos, 0);

  const std::vector<std::string> lines = vxtest::PageJourney::Print(vxtest::PageJourney::kSamplePrinter, out);
  const size_t exec = Find(lines, "ExecStream StreamName=ubyte_array[2](\"O0\")");
  EXPECT_NE(exec, std::string::npos);
  // The page's mark is drawn with relative lines; the stamp's text and
  // frames follow it, and the form's stream runs before both.
  const size_t mark = FindLast(lines, "LineRelPath");
  const size_t stamp = Find(lines, "Text TextData=ubyte_array[5](\"DRAFT\")");
  ASSERT_NE(mark, std::string::npos);
  ASSERT_NE(stamp, std::string::npos);
  EXPECT_GT(stamp, mark) << "the stamp is drawn after the page's content";
  EXPECT_LT(exec, mark) << "the form lies under the page";
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  ASSERT_FALSE(jobs.empty());
  vx_test::ExpectRendersPages(PrinterJobTest::FileBytes(jobs.back().spool_file), 1, "stamp_journey");
}

TEST_F(StampJourneyTest, CancelHandsBackNothing) {
  std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kStampPage,
                                            {Click(1208)}, false);
  EXPECT_EQ(out, in);
}

}  // namespace
