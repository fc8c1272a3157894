// The watermark at the end of a page printed through a printer DC: the
// renderer hears ESC_WATERMARKMODE 1, the stamp's text from its turned
// baseline point with its glyphs along the angle, the frame's stroke and
// ESC_WATERMARKMODE 0; grayscale jobs draw in grey; first-page stamps follow
// the renderer's counters; a drawing that fails switches the mode off again.
#include <cmath>
#include <cstring>

#include <duicore/watermark.h>
#include <plat/muldiv.h>

#include "event_fixture.h"

using namespace duicoretest;
using vx::duicore::watermark::Point64;
using vx::duicore::watermark::RotateAround;

namespace {

// Prints pages with chosen page counters and a stamp described in the renderer's OEMDEV, then
// compares what was drawn with positions the test works out itself. PrintPages clears the record
// and prints, PageEnds turns the recorded lines into Recorded entries in their original order, and
// Metrics measures the text for the expected start point. A page of 4800 by 6600 pixels at 600 per
// inch is 8 by 11 inches.
constexpr LONG kPageWidth = 4800, kPageHeight = 6600, kReso = 600;
// Compared as whole lines, so the input size, the value and the result all have to match. The data
// is the DWORD 1 with its low byte first.
const std::string kModeOn = "Escape 20001 in=4 data=01000000 result=1";
const std::string kModeOff = "Escape 20001 in=4 data=00000000 result=1";

// Only kind is set for mode escapes and DrvSendPage, where it holds the full line. Text belongs to
// DrvTextOut and width to DrvStrokePath; both fill colour and points.
struct Recorded {
  std::string kind;                 // "DrvTextOut", "DrvStrokePath", an escape line
  std::string text, colour;
  std::vector<POINT> points;        // glyph positions or path points
  long width = 0;
};

// Reads lists such as "10,20;30,40;", where the last pair has its semicolon too, because the loop
// steps from one semicolon to the next.
std::vector<POINT> Points(const std::string& list) {
  std::vector<POINT> out;
  size_t at = 0;
  while (at < list.size()) {
    const size_t comma = list.find(',', at), semi = list.find(';', at);
    out.push_back(POINT{std::stoi(list.substr(at, comma - at)), std::stoi(list.substr(comma + 1, semi - comma - 1))});
    at = semi + 1;
  }
  return out;
}

// The space before the name keeps it from matching the end of a longer one. A value runs to the
// next space or the end of the line, and a missing field gives an empty string.
std::string Field(const std::string& line, const std::string& name) {
  const size_t from = line.find(" " + name + "=");
  if (from == std::string::npos) return {};
  const size_t start = from + name.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

class WatermarkEventTest : public EventPrintTest {
 protected:
  void SetUp() override {
    EventPrintTest::SetUp();
    PDEV* pdev = Pdev();
    pdev->DeviceGeometry.lPrintableWidthPx = kPageWidth;
    pdev->DeviceGeometry.lPrintableHeightPx = kPageHeight;
    OEMDEV& oem = Oem();
    oem.bWmk = 1;
    oem.nResoH = oem.nResoV = kReso;
    WmkInfo& w = oem.WmkInfo;
    const std::u16string text = u"SAMPLE";
    // Copies no terminator; the base SetUp zeroed the PDEV, so the text and the font name below
    // end in the zeros already there.
    std::memcpy(w.szWmkStr, text.data(), text.size() * sizeof(WCHAR));
    std::memcpy(w.szFontName, u"Arial", 5 * sizeof(WCHAR));
    w.nStyle = 1;
    w.wSize = 36;
    w.crColor = RGB(0, 0, 255);
    w.nAngle = 45;
    w.wFrame = 3;
  }
  OEMDEV& Oem() const { return Pdev()->DevMode.devmode.oem; }

  // Prints pages, setting the renderer's counters before each.
  void PrintPages(const std::vector<std::pair<WORD, LONG>>& counters) {
    HDC dc = plat::CreatePrinterDC(kEventPrinter, nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOW info{sizeof(DOCINFOW), u"Watermark document", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0);
    // Drops what the start of the document recorded, so that only the pages and the end remain.
    ClearCalls();
    for (const auto& [logical, output] : counters) {
      // Set before StartPage on every turn, so that each page is printed with exactly the counters
      // its case names.
      Pdev()->wPageCounter = logical;
      Pdev()->nSides = output;
      StartPage(dc);
      EndPage(dc);
    }
    EndDoc(dc);
    plat::DeletePrinterDC(dc);
  }

  // The page-end records: the escapes of the watermark mode and the drawing.
  std::vector<Recorded> PageEnds() const {
    std::vector<Recorded> out;
    for (const auto& line : Calls()) {
      Recorded r;
      if (line.rfind("Escape 20001", 0) == 0) {
        r.kind = line;
      } else if (line.rfind("DrvTextOut", 0) == 0) {
        r.kind = "DrvTextOut";
        r.text = Field(line, "text");
        r.colour = Field(line, "colour");
        r.points = Points(Field(line, "glyphs"));
      } else if (line.rfind("DrvStrokePath", 0) == 0) {
        r.kind = "DrvStrokePath";
        r.colour = Field(line, "colour");
        r.width = std::stol(Field(line, "width"));
        r.points = Points(Field(line, "points"));
      } else if (line == "DrvSendPage") {
        r.kind = line;
      } else {
        // All other calls are left out, so the positions the tests index count only mode changes,
        // drawing and page ends.
        continue;
      }
      out.push_back(r);
    }
    return out;
  }

  // The text's width, height and descent as the drawing measures them.
  TEXTMETRICW Metrics(SIZE* extent) const {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW log{};
    // 36 points at 600 per inch are 300 pixels. The negative sign asks for that character height
    // instead of the cell height.
    log.lfHeight = -MulDiv(Oem().WmkInfo.wSize, kReso, 72);
    // Font angles are in tenths of a degree, so 45 becomes 450.
    log.lfEscapement = log.lfOrientation = Oem().WmkInfo.nAngle * 10;
    std::memcpy(log.lfFaceName, u"Arial", 6 * sizeof(WCHAR));
    HFONT font = CreateFontIndirectW(&log);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    GetTextExtentPointW(dc, u"SAMPLE", 6, extent);
    // The font has to be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return tm;
  }
};

TEST_F(WatermarkEventTest, PageEndDrawsTheStampBetweenTheWatermarkModes) {
  // A rectangle closes with a fifth point, the ellipse with a 361st. Blue appears as ff0000
  // because a COLORREF holds red in its lowest byte; pure red in grey is 0.299 * 255, about 76 or
  // 4c.
  struct Case {
    const char* name;
    WORD frame;
    BYTE color_mode;
    COLORREF colour;
    BYTE nup, nup_kind;
    size_t frame_points;
    const char* drawn_colour;  // as the renderer's brush holds it
  } cases[] = {
      {"rectangle", 3, 0, RGB(0, 0, 255), 0, 0, 5, "ff0000"},
      {"ellipse, grayscale red", 2, 1, RGB(255, 0, 0), 0, 0, 361, "4c4c4c"},
      {"layout kind 1 turns the page", 3, 0, RGB(0, 0, 255), 1, 1, 5, "ff0000"},
      {"layout kind 2 keeps it", 3, 0, RGB(0, 0, 255), 1, 2, 5, "ff0000"},
  };
  SIZE extent{};
  // Measured once, as the cases change neither font, size nor angle.
  const TEXTMETRICW tm = Metrics(&extent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Oem().WmkInfo.wFrame = c.frame;
    Oem().nColorMode = c.color_mode;
    Oem().WmkInfo.crColor = static_cast<LONG>(c.colour);
    Oem().bNup = c.nup;
    Oem().nNup = c.nup_kind;
    PrintPages({{1, 0}});
    const auto ends = PageEnds();
    ASSERT_EQ(ends.size(), 5u);
    EXPECT_EQ(ends[0].kind, kModeOn);
    ASSERT_EQ(ends[1].kind, "DrvTextOut");
    ASSERT_EQ(ends[2].kind, "DrvStrokePath");
    EXPECT_EQ(ends[3].kind, kModeOff);
    EXPECT_EQ(ends[4].kind, "DrvSendPage");

    const Recorded& text = ends[1];
    EXPECT_EQ(text.text, "SAMPLE");
    EXPECT_EQ(text.colour, c.drawn_colour);
    // Kinds 1 and 3 swap the page's sides, which moves the centre from (2400, 3300) to (3300,
    // 2400).
    const bool turned = c.nup && (c.nup_kind == 1 || c.nup_kind == 3);
    const Point64 centre{(turned ? kPageHeight : kPageWidth) / 2, (turned ? kPageWidth : kPageHeight) / 2};
    // The unturned baseline starts half the text's width left of the centre and, as y grows
    // downwards, half its height less the descent below it. That point is then turned by 45
    // degrees about the centre.
    const Point64 start = RotateAround(centre.x - extent.cx / 2, centre.y + tm.tmHeight / 2 - tm.tmDescent, centre.x,
                                       centre.y, 45);
    ASSERT_EQ(text.points.size(), 6u);
    EXPECT_EQ(text.points[0].x, start.x);
    EXPECT_EQ(text.points[0].y, start.y);
    for (size_t i = 1; i < text.points.size(); ++i) {  // up and to the right at 45 degrees
      const LONG dx = text.points[i].x - text.points[0].x, dy = text.points[0].y - text.points[i].y;
      EXPECT_GT(dx, 0);
      // At 45 degrees both distances are equal; one pixel is allowed for rounding.
      EXPECT_LE(std::abs(dx - dy), 1) << i;
    }

    const Recorded& stroke = ends[2];
    EXPECT_EQ(stroke.points.size(), c.frame_points);
    // 600 * 0.00167 * 36 is 36.072, which rounds to 36 pixels.
    EXPECT_EQ(stroke.width, std::lround(std::floor(kReso * 0.00167 * 36 + 0.5)));
    EXPECT_EQ(stroke.colour, c.drawn_colour);
    EXPECT_EQ(stroke.points.front().x, stroke.points.back().x);  // closed outline
    EXPECT_EQ(stroke.points.front().y, stroke.points.back().y);
  }
}

TEST_F(WatermarkEventTest, FirstPageStampsFollowTheRenderersCounters) {
  // The two counters disagree within the cases so that each shows which one decides. N-up stamps
  // where the logical counter is 1, even with 3 or 4 pages output; the others stamp where no page
  // has been output, so {1, 4} gets no stamp on a poster.
  struct Case {
    const char* name;
    BYTE nup, nup_kind;
    std::vector<std::pair<WORD, LONG>> pages;  // logical counter, pages output
    std::vector<bool> stamped;
  } cases[] = {
      {"N-up counts logical pages", 1, 2, {{1, 3}, {2, 0}, {1, 4}}, {true, false, true}},
      {"otherwise pages output", 0, 2, {{1, 0}, {1, 1}, {2, 0}}, {true, false, true}},
      {"a poster counts pages output", 1, 8, {{0, 0}, {0, 2}, {1, 4}}, {true, false, false}},
      {"so does an N-up value the layout lacks", 1, 6, {{0, 0}, {0, 2}, {1, 4}}, {true, false, false}},
  };
  Oem().WmkInfo.bFstPg = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Oem().bNup = c.nup;
    Oem().nNup = c.nup_kind;
    PrintPages(c.pages);
    std::vector<bool> stamped;
    bool drawn = false;
    for (const auto& r : PageEnds()) {
      if (r.kind == "DrvTextOut") drawn = true;
      // Clearing the flag at each page end gives one entry per page and keeps a stamp from
      // counting for the next.
      if (r.kind == "DrvSendPage") stamped.push_back(drawn), drawn = false;
    }
    EXPECT_EQ(stamped, c.stamped);
  }
}

TEST_F(WatermarkEventTest, AFailedDrawingSwitchesTheModeOffOnceMore) {
  RefuseText(true);
  PrintPages({{1, 0}});
  std::vector<std::string> kinds;
  for (const auto& r : PageEnds()) kinds.push_back(r.kind);
  std::vector<std::string> expected{kModeOn};
  expected.insert(expected.end(), 10, "DrvTextOut");  // tried ten times, then the stamp is given up
  expected.insert(expected.end(), {kModeOff, kModeOff, "DrvSendPage"});
  EXPECT_EQ(kinds, expected);

  // Text is accepted again, so the second failure comes from the font name alone. With that face
  // the drawing stops before any text call, and the mode is still switched off twice.
  RefuseText(false);
  std::memcpy(Oem().WmkInfo.szFontName, u"No Such Face", 13 * sizeof(WCHAR));
  PrintPages({{1, 0}});
  kinds.clear();
  for (const auto& r : PageEnds()) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{kModeOn, kModeOff, kModeOff, "DrvSendPage"}));

  Oem().bWmk = 0;
  PrintPages({{1, 0}});
  EXPECT_EQ(PageEnds().size(), 1u) << "no watermark: the mode stays as it is";
}

}  // namespace
