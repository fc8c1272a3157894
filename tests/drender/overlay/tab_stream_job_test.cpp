// The tab stream as an application sends it through a printer DC of the
// sample printer: drawing between the two tab-capture escapes becomes the
// stream "TABPROC", which the page flag prints on a tab page of its own
// after the page or runs on the page itself.
#include <cstring>
#include <string>
#include <vector>

#include <vx/private_escapes.h>

#include "compose_fixture.h"

namespace {

namespace esc = vx::escape;

class TabStreamJobTest : public ComposeJobTest {
 protected:
  static void Escape(HDC dc, int code, const std::vector<BYTE>& in = {}) {
    EXPECT_GT(ExtEscape(dc, code, int(in.size()), reinterpret_cast<LPCSTR>(in.data()), 0, nullptr), 0) << code;
  }
  // The tab: a black rectangle at the right edge, captured as the stream.
  static void CaptureTab(HDC dc) {
    Escape(dc, esc::kBeginTabCapture);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, black);
    Rectangle(dc, 4300, 300, 4700, 1500);
    SelectObject(dc, old);
    DeleteObject(black);
    Escape(dc, esc::kEndTabCapture);
  }
  // SETPAGEFLAG for the page being drawn (page `index`, 0-based).
  static void SetPageFlag(HDC dc, DWORD index, BYTE flag) {
    std::vector<BYTE> in(esc::kSetPageFlagBytes);
    std::memcpy(in.data(), &index, 4);
    in[4] = flag;
    Escape(dc, esc::kSetPageFlag, in);
  }
};

// Per page: "P" where the body starts, "T" for ExecStream "TABPROC".
std::vector<std::string> TabPlaces(const std::string& dump) {
  return ComposeJobTest::PageMarks(dump, [](const std::string& op, const std::string& line) {
    if (op == "SetPaintTxMode") return std::string("P");
    if (op == "ExecStream")
      return std::string(ComposeJobTest::ValueOf(line, "StreamName") == "\"TABPROC\"" ? "T" : "?");
    return std::string();
  });
}

TEST_F(TabStreamJobTest, TheCapturedTabPrintsOnAPageOfItsOwnOrOnThePageThatAsksForIt) {
  // Page 1 captures the tab and asks for a tab page after it; page 2 runs
  // the tab itself. The job is two-sided and captured (blank pages are
  // left out).
  on_page_ = [](HDC dc, int page) {
    if (page == 1) {
      CaptureTab(dc);
      SetPageFlag(dc, 0, 0);
    }
    if (page == 2) SetPageFlag(dc, 1, 1);
  };
  const std::string job = PrintDocument(
      kPrinter,
      [](std::vector<BYTE>& devmode) {
        Record(devmode).oem.bStopBlankPaper = 1;
        Record(devmode).oem.nDuplex = 2;
      },
      Pages(3));
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;

  // "TABPROC" is defined once, inside PushGS and PopGS, its data the tab.
  const size_t begin = dump.text.find(" BeginStream StreamName=ubyte_array[7](\"TABPROC\")");
  ASSERT_NE(begin, std::string::npos) << dump.text;
  EXPECT_EQ(dump.text.find(" BeginStream ", begin + 1), std::string::npos) << "defined once";
  const size_t line_before = dump.text.rfind('\n', dump.text.rfind('\n', begin) - 1) + 1;
  EXPECT_EQ(dump.text.substr(line_before + 9, 7), "PushGS\n");
  const size_t end = dump.text.find(" EndStream\n", begin);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(dump.text.substr(end + 11 + 9, 6), "PopGS\n");
  const size_t data = job.find(") HP-PCL XL;2;1\n", 1);
  ASSERT_NE(data, std::string::npos);
  const std::string length = ValueOf(dump.text.substr(begin, end - begin), "StreamDataLength");
  const std::string body = job.substr(data + 16, std::stoul(length) - 16);
  const xldump::DumpResult tab =
      xldump::DumpStream("@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + body, xldump::Scope::kFragment);
  EXPECT_EQ(tab.problems, 0) << tab.text;
  EXPECT_NE(tab.text.find("SetCursor Point=sint16_xy(4300,300)"), std::string::npos) << tab.text;

  // Page 1, its tab page (not a side: the third page still needs a blank
  // back to end its sheet), page 2 with the tab, page 3 and that back.
  EXPECT_EQ(TabPlaces(dump.text), (std::vector<std::string>{"P", "T", "PT", "P", ""}));
  vx_test::ExpectRendersPages(job, 5, "tab stream");
}

}  // namespace
