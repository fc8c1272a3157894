// The date, time and page stamp as a person sets it on the stamp page of
// template 104: the shipped sheet's stamp page has no such controls, so the
// test adds a page made from template 104 with the stamp page's procedure
// and the sheet state of the printer interface, ticks Header/Footer,
// Date/Time and PageNumber, sets the stamp in Date / Time / Page Edit and
// its date format in Date Edit, and presses OK twice. The DEVMODE handed
// back carries the stamp; a page printed with it carries it in the job's
// header (read back with the stream dumper, rendered by the independent
// interpreter).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>

#include "page_journey.h"
#include "pxl_render.h"

namespace {

constexpr int kStampPage = 4;          // the stamp page's tab in the document sheet
constexpr int kAddedPage = 7;          // the page the test adds after the shipped seven
constexpr WORD kDateTimePageEdit = 2055;  // the sample model is of TYPE1
constexpr WORD kDateTimeFormat = 2083;
constexpr LONG kRed = 2, kBottomRight = 9, kDayMonthYear = 3;

class DateTimePageJourneyTest : public vxtest::PageJourneyFixture {};

plat::ui::Step Click(int control) {
  return [control](HWND window) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(window, control))) << control; };
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A page made from template 104 with what the stamp page of template 190
// was made with (VORMEX_S, the printer interface's thunk to the stamp
// page's procedure and its sheet state), added to the sheet and shown.
void AddStampPage104(HWND page190) {
  const auto* made = reinterpret_cast<const PROPSHEETPAGEW*>(GetWindowLongPtrW(page190, DWLP_USER));
  ASSERT_NE(made, nullptr);
  PROPSHEETPAGEW page{};
  std::memcpy(&page, made, std::min<size_t>(made->dwSize, sizeof page));
  page.pszTemplate = MAKEINTRESOURCEW(104);
  HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
  ASSERT_NE(handle, nullptr);
  HWND sheet = GetParent(page190);
  SendMessageW(sheet, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
  ASSERT_TRUE(plat::ui::SwitchPage(sheet, kAddedPage));
  ASSERT_NE(GetDlgItem(plat::ui::CurrentPage(sheet), 2115), nullptr) << "the page of template 104 is shown";
}

std::vector<plat::ui::Step> FormatSteps() {
  return {vxtest::ChooseRowWithValue(2085, kDayMonthYear),
          [](HWND dialog) { EXPECT_TRUE(plat::ui::SetCheck(GetDlgItem(dialog, 2086), false)); },
          plat::ui::ClickStep(IDOK)};
}

std::vector<plat::ui::Step> StampSteps() {
  return {vxtest::ChooseRowWithValue(2064, kRed), vxtest::ChooseRowWithValue(2066, kBottomRight),
          [](HWND dialog) {
            HWND start = GetDlgItem(dialog, 2240);
            SendMessageW(start, EM_SETSEL, 0, -1);
            EXPECT_TRUE(plat::ui::Paste(start, u"12a3"));
            EXPECT_EQ(plat::ui::Text(start), u"12");
            HWND first = GetDlgItem(dialog, 2241);
            SendMessageW(first, EM_SETSEL, 0, -1);
            EXPECT_TRUE(plat::ui::Type(first, u"5"));
          },
          [](HWND dialog) {
            plat::ui::OnDialog(kDateTimeFormat, FormatSteps());
            EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, 2060)));
            EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, 2059)), u"DD MMM YYYY");
            vxtest::KeepPicture(dialog, "stamp_date_time_page_journey");
          },
          plat::ui::ClickStep(IDOK)};
}

TEST_F(DateTimePageJourneyTest, TheStampSetInTheDialogsReachesTheDevmodeAndThePrintedJob) {
  const std::vector<plat::ui::Step> steps = {
      AddStampPage104,
      Click(1202),
      Click(2113),
      Click(2114),
      [](HWND page) {
        plat::ui::OnDialog(kDateTimePageEdit, StampSteps());
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 2115)));
      },
  };
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, {}, kStampPage, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.bHeadFooter, 1);
  EXPECT_EQ(LONG(oem.DateTimePageNo.bDateTime), 1);
  EXPECT_EQ(LONG(oem.DateTimePageNo.nDT_PagetoPrint), 1);
  EXPECT_EQ(LONG(oem.DateTimePageNo.nDT_Color), kRed);
  EXPECT_EQ(LONG(oem.DateTimePageNo.nDT_Position), kBottomRight);
  EXPECT_EQ(LONG(oem.DateTimePageNo.bPageNo), 1);
  EXPECT_EQ(LONG(oem.DateTimePageNo.nPN_StartPage), 12);
  EXPECT_EQ(LONG(oem.DateTimePageNo.nPN_StartNum), 5);
  EXPECT_EQ(LONG(oem.DPE_DateTime.wDateFormat), kDayMonthYear);
  EXPECT_EQ(LONG(oem.DPE_DateTime.bTimeFormat), 0);

  const std::string job = vxtest::PageJourney::PrintJob(vxtest::PageJourney::kSamplePrinter, out, 2);
  ASSERT_FALSE(job.empty());
  const std::vector<std::string> lines = vxtest::PageJourney::DumpLines(job);
  for (const char* pjl : {"@PJL SET DATESTAMP=ALLPAGES", "@PJL SET DATEFORMAT=DATE4", "@PJL SET TIMEFORMAT=OFF",
                          "@PJL SET PAGENUMBERSTART=12", "@PJL SET PAGENUMBERFIRST=5"})
    EXPECT_TRUE(Has(lines, pjl)) << pjl;
  vx_test::ExpectRendersPages(job, 2, "date_time_page_journey");
}

}  // namespace
