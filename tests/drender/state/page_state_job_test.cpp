// Jobs whose pages all draw the same way (the same font, text colour,
// brush, pen, clip or ROP), printed through printer DCs of the sample
// printer (grey output: colours become grey levels) on plain, imposed and
// composed pages: every page must select its
// state again, since BeginPage resets the printer's graphics state. Each job
// must render in the independent interpreter with every page and pass the
// stream dumper. The jobs an earlier renderer wrote, which selected a font
// on the first page only, are kept beside this file and must fail the
// dumper's page rules.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <plat/wingdi.h>

#include "compose_fixture.h"

namespace {

// Text in `face` at 12 points (600 dpi), in `colour`.
void DrawText(HDC dc, const char16_t* face, COLORREF colour) {
  LOGFONTW log{};
  log.lfHeight = -100;
  for (int i = 0; face[i] != 0; ++i) log.lfFaceName[i] = face[i];
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  const std::u16string text = u"Page";
  TextOutW(dc, 600, 900, text.c_str(), int(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

// A rectangle filled with a solid brush and no outline.
void FillBox(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

void DrawLineWithPen(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 12, RGB(0, 128, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 600, 1200, nullptr);
  LineTo(dc, 3000, 1800);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void FillClipped(HDC dc) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 800, 800, 1600, 1400);
  FillBox(dc, RGB(200, 0, 0), 600, 600, 2400, 2400);
  RestoreDC(dc, saved);
}

void InvertBox(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, brush);
  PatBlt(dc, 600, 600, 1200, 900, PATINVERT);
  SelectObject(dc, old);
  DeleteObject(brush);
}

struct DrawingCase {
  const char* name;
  std::function<void(HDC)> draw;
  // Operators every page of the job carries (a part of their dump line).
  std::vector<std::string> per_page;
};

const std::vector<DrawingCase>& DrawingCases() {
  static const std::vector<DrawingCase> cases = {
      {"device_font", [](HDC dc) { DrawText(dc, u"Arial", RGB(0, 0, 0)); }, {"SetFont ", "Text "}},
      {"downloaded_font", [](HDC dc) { DrawText(dc, u"DejaVu Sans", RGB(0, 0, 0)); },
       {"SetFont FontName=ubyte_array[21](\"BP", "Text "}},
      {"text_colour", [](HDC dc) { DrawText(dc, u"Arial", RGB(192, 0, 0)); },
       {"SetColorSpace ", "SetBrushSource GrayLevel=ubyte(57)", "SetFont "}},
      {"brush", [](HDC dc) { FillBox(dc, RGB(0, 0, 255), 600, 600, 1800, 1500); },
       {"SetBrushSource GrayLevel=ubyte(28)", "PaintPath"}},
      {"pen", DrawLineWithPen, {"SetPenSource GrayLevel=ubyte(75)", "SetPenWidth PenWidth=uint16(12)"}},
      {"clip", FillClipped, {"SetClipRectangle BoundingBox=sint16_box(800,800,1600,1400)"}},
      {"rop", InvertBox, {"SetROP ROP3=ubyte(90)"}},
  };
  return cases;
}

// The ways pages reach the printer: each its own sheet, two to a sheet, and
// captured and composed at the job's end.
struct Road {
  const char* name;
  std::function<void(OEMDEV&)> settings;
  int sheets;  // for three pages
};

const std::vector<Road>& Roads() {
  static const std::vector<Road> roads = {
      {"plain", [](OEMDEV&) {}, 3},
      {"two_up",
       [](OEMDEV& oem) {
         oem.bNup = 1;
         oem.nNup = 1;
         oem.nPageLayout = 0;
       },
       2},
      {"composed", [](OEMDEV& oem) { oem.bStopBlankPaper = 1; }, 3},
  };
  return roads;
}

std::filesystem::path StaleJobFolder() {
  return std::filesystem::path(VX_SOURCE_DIR) / "tests" / "drender" / "state" / "stale_page_state_jobs";
}

class PageStateJobTest : public ComposeJobTest {
 protected:
  std::string PrintThreePages(const Road& road, const DrawingCase& drawing) {
    on_page_ = [&](HDC dc, int) { drawing.draw(dc); };
    std::vector<PageSpec> pages(3);
    for (PageSpec& page : pages) page.marked = false;
    return PrintDocument(
        kPrinter, [&](std::vector<BYTE>& devmode) { road.settings(Record(devmode).oem); }, pages);
  }

  // How many of the pages of `dump` carry `op`.
  static int PagesWith(const std::string& dump, const std::string& op) {
    int count = 0;
    for (const std::string& page :
         PageMarks(dump, [&](const std::string&, const std::string& line) {
           return line.find(" " + op) != std::string::npos ? std::string("x") : std::string();
         }))
      count += page.empty() ? 0 : 1;
    return count;
  }
};

TEST_F(PageStateJobTest, EveryPageSelectsTheStateItUses) {
  for (const Road& road : Roads())
    for (const DrawingCase& drawing : DrawingCases()) {
      const std::string what = std::string(road.name) + " " + drawing.name;
      SCOPED_TRACE(what);
      const std::string job = PrintThreePages(road, drawing);
      const xldump::DumpResult dump = xldump::DumpStream(job);
      EXPECT_EQ(dump.problems, 0) << dump.text;
      for (const std::string& op : drawing.per_page)
        EXPECT_EQ(PagesWith(dump.text, op), road.sheets) << op << "\n" << dump.text;
      vx_test::ExpectRendersPages(job, road.sheets, what);
    }
}

// The plain-page jobs as the renderer wrote them when a font stayed
// selected from one page to the next: the interpreter stops at the second
// page's Text, and the dumper says where.
TEST_F(PageStateJobTest, JobsThatKeptTheFontAcrossPagesFailTheDumpersPageRules) {
  for (const char* name : {"device_font", "downloaded_font", "text_colour"}) {
    SCOPED_TRACE(name);
    std::ifstream in(StaleJobFolder() / (std::string(name) + ".pjl"), std::ios::binary);
    const std::string job(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(job.empty());
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 2) << dump.text;
    EXPECT_NE(dump.text.find("Text with no SetFont earlier in the page"), std::string::npos) << dump.text;
  }
}

}  // namespace
