// The job's watermark, drawn at the end of every page with ordinary gdi calls
// on the job's device context: the renderer switches into watermark mode
// around it (ESC_WATERMARKMODE) and receives the stamps as drawing like any
// other. The geometry is integer arithmetic over two tables of cosine and
// sine; the settings come from the job's DEVMODE, that is from an
// application, so every angle reads inside the tables, every product is
// taken in 64 bits and a zero tiling step draws nothing.
#pragma once

#include <array>
#include <vector>

#include <plat/win.h>
#include <vx/oemdev.h>

namespace vx::duicore {

// End of page: the watermark of the job between ESC_WATERMARKMODE 1 and 0.
// 0, or -1 when the renderer gives no PDEV copy or refuses the mode.
LONG HandleEndPage(HDC dc);

namespace watermark {

inline constexpr int kTableSize = 360;
// Cosine and sine of the angles -180 to 179 times 1,000,000; entry i holds
// the angle i - 180.
extern const std::array<LONG, kTableSize> kCosTable;
extern const std::array<LONG, kTableSize> kSinTable;
// The entry of any angle: ((angle mod 360) + 360 + 180) mod 360.
int AngleIndex(LONG angle);

struct Point64 {
  LONGLONG x = 0, y = 0;
  bool operator==(const Point64&) const = default;
};
// (x, y) turned by `angle` degrees around (cx, cy), counter-clockwise on a
// page whose y grows downward; the table values are used divided by 100.
Point64 RotateAround(LONGLONG x, LONGLONG y, LONGLONG cx, LONGLONG cy, LONG angle);

// One stamp as every position draws it.
struct Stamp {
  const WCHAR* text = nullptr;
  int length = 0;
  TEXTMETRICW tm{};
  LONG width = 0;            // of the text, logical units
  BOOL simulateBold = FALSE;
  COLORREF colour = 0;
  SHORT style = 1;           // 1 regular, 2 italic, 3 bold, 4 bold italic
  LONG angle = 0;            // degrees
  WORD frame = 1;            // 1 none, 2 ellipse, 3 rectangle
  LONG lineWidth = 1;        // of the frame
};

// The text colour of a job: grey (30 R + 59 G + 11 B) / 100 for grayscale.
COLORREF StampColour(COLORREF colour, BYTE color_mode);
// Frame line width: nResoH x 0.00167 x size, rounded.
LONG FrameLineWidth(LONG reso_h, WORD size);
// The centre of the single stamp on a W x H page.
Point64 StampCentre(POINT position, LONG page_width, LONG page_height);

// The job's watermark on a page of W x H; TRUE when it was drawn.
BOOL DrawPageWatermark(HDC dc, const OEMDEV& oem, LONG page_width, LONG page_height);
// One stamp, centred at (cx, cy), with its frame.
BOOL DrawWatermarkAt(HDC dc, LONGLONG cx, LONGLONG cy, const Stamp& stamp);
// Stamps in rows and columns over the page.
BOOL DrawTiledWatermark(HDC dc, LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y,
                        LONG page_width, LONG page_height);
// The centres DrawTiledWatermark draws at, row by row; none when a step is 0.
std::vector<Point64> TileCentres(LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y,
                                 LONG page_width, LONG page_height);
// The text with its baseline start (x, y) turned around (cx, cy); a failing
// ExtTextOutW is tried again 50 ms later, at most 10 times in all.
BOOL DrawRotatedText(HDC dc, const WCHAR* text, int length, LONGLONG x, LONGLONG y, LONG angle, LONGLONG cx,
                     LONGLONG cy);
// Bold by repetition: the text moved by k x step (k = 1 .. n) in each of the
// eight directions around (x, y), the position itself left out.
BOOL DrawSmearedText(HDC dc, const WCHAR* text, int length, LONGLONG x, LONGLONG y, LONG angle, LONGLONG cx,
                     LONGLONG cy, LONG step, LONG n);
// The frames: a 361-point ellipse or a closed 5-point rectangle around the
// text's box scaled by 0.75, turned by the angle.
BOOL DrawEllipseFrame(HDC dc, LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle, COLORREF colour,
                      LONG line_width);
BOOL DrawRectangleFrame(HDC dc, LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle, COLORREF colour,
                        LONG line_width);
// Their points, for the frame drawing and for whoever checks where it lands.
std::vector<POINT> EllipseFramePoints(LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle);
std::vector<POINT> RectangleFramePoints(LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle);

}  // namespace watermark
}  // namespace vx::duicore
