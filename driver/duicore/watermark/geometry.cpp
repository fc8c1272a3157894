// The watermark's integer geometry: the table entry of an angle, turning a
// point, the single stamp's centre, the frames' outlines and the tiling grid.
// Positions, sizes and steps come from the job's settings, so every product
// is taken in 64 bits; points handed to the gdi are held to a range far
// beyond any page, which keeps the gdi's own arithmetic in range.
#include <algorithm>
#include <cstdlib>

#include "internal.h"

namespace vx::duicore::watermark {
namespace {

// 2^26 is 67,108,864, well inside a LONG, so clamping before the cast in ToDevicePoint prevents
// wraparound.
constexpr LONGLONG kCoordLimit = LONGLONG(1) << 26;
constexpr LONGLONG kScale = 10000;  // table value / 100 is cos x 10,000

LONGLONG CosOf(LONG angle) { return kCosTable[AngleIndex(angle)] / 100; }
LONGLONG SinOf(LONG angle) { return kSinTable[AngleIndex(angle)] / 100; }

// Used for half-extents: three quarters of the text size on either side of the centre makes a
// frame 1.5 times the text.
LONGLONG ThreeQuarters(LONGLONG v) { return v * 3 / 4; }

// floor(dpi x 0.167 + 0.5): about a sixth of an inch.
LONGLONG TileGap(LONG dpi) { return static_cast<LONGLONG>(dpi * 0.167 + 0.5); }

}  // namespace

// The tables start at -180 degrees, so angle 0 is entry 180 and -90 is entry 90. Adding 360 and
// 180 after the first remainder keeps the sum positive for any negative angle.
int AngleIndex(LONG angle) { return static_cast<int>(((angle % 360) + 360 + 180) % 360); }

// With y growing downwards, a positive angle turns anticlockwise on the page: (100, 0) turned by
// 90 around the origin gives (0, -100).
Point64 RotateAround(LONGLONG x, LONGLONG y, LONGLONG cx, LONGLONG cy, LONG angle) {
  const LONGLONG c = CosOf(angle), s = SinOf(angle);
  const LONGLONG dx = x - cx, dy = y - cy;
  return Point64{cx + (dx * c + dy * s) / kScale, cy + (dy * c - dx * s) / kScale};
}

POINT ToDevicePoint(Point64 p) {
  return POINT{static_cast<LONG>(std::clamp(p.x, -kCoordLimit, kCoordLimit)),
               static_cast<LONG>(std::clamp(p.y, -kCoordLimit, kCoordLimit))};
}

COLORREF StampColour(COLORREF colour, BYTE color_mode) {
  if (color_mode != 1) return colour;
  // The weights add up to 100, so grey stays within 255; pure red gives 7650 / 100 = 76.
  const DWORD grey = (30 * GetRValue(colour) + 59 * GetGValue(colour) + 11 * GetBValue(colour)) / 100;
  return RGB(grey, grey, grey);
}

// Grows with resolution and font size: 600 dpi and size 72 give 72.144 + 0.5, cut to 72 pixels.
LONG FrameLineWidth(LONG reso_h, WORD size) { return static_cast<LONG>(reso_h * 0.00167 * size + 0.5); }

// position is a percentage of half the page from its middle, with y upwards. On a 4800 x 6600
// page, (50, 50) gives (3600, 1650).
Point64 StampCentre(POINT position, LONG page_width, LONG page_height) {
  const LONGLONG half_w = page_width / 2, half_h = page_height / 2;
  return Point64{half_w + position.x * half_w / 100, half_h - half_h * position.y / 100};
}

std::vector<POINT> EllipseFramePoints(LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle) {
  const LONGLONG ry = ThreeQuarters(height);
  // Never narrower than high, so short text gets a circle.
  const LONGLONG rx = std::max(ThreeQuarters(width), ry);
  std::vector<POINT> points;
  points.reserve(361);
  // Includes both 0 and 360 degrees: Polyline does not close a figure, so the last point must
  // repeat the first.
  for (LONG t = 0; t <= 360; ++t)
    points.push_back(ToDevicePoint(RotateAround(cx + rx * CosOf(t) / kScale, cy + ry * SinOf(t) / kScale, cx, cy,
                                                angle)));
  return points;
}

std::vector<POINT> RectangleFramePoints(LONGLONG cx, LONGLONG cy, LONG width, LONG height, LONG angle) {
  const LONGLONG d = ThreeQuarters(height);
  const LONGLONG c = std::max(ThreeQuarters(width), d);
  // The fifth corner repeats the first to close the outline.
  const LONGLONG corners[5][2] = {{-c, d}, {c, d}, {c, -d}, {-c, -d}, {-c, d}};
  std::vector<POINT> points;
  for (const auto& k : corners) points.push_back(ToDevicePoint(RotateAround(cx + k[0], cy + k[1], cx, cy, angle)));
  return points;
}

// Measures the turned stamp's bounding box, adds a gap on each side and steps that cell over the
// page. The grid is anchored so that position (0, 0) puts a tile centre on the page's middle.
bool ForEachTileCentre(LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y, LONG page_width,
                       LONG page_height, const std::function<bool(Point64)>& visit) {
  const bool framed = stamp.frame == 2 || stamp.frame == 3;
  const LONGLONG hx = framed ? ThreeQuarters(LONGLONG(stamp.width) + stamp.lineWidth / 2) : stamp.width / 2;
  const LONGLONG hy = framed ? ThreeQuarters(LONGLONG(stamp.tm.tmHeight) + stamp.lineWidth / 2) : stamp.tm.tmHeight / 2;
  const LONGLONG m = std::max(hx, hy);
  const Point64 c0 = RotateAround(-m, hy, 0, 0, stamp.angle), c1 = RotateAround(m, hy, 0, 0, stamp.angle);
  const Point64 c2 = RotateAround(m, -hy, 0, 0, stamp.angle), c3 = RotateAround(-m, -hy, 0, 0, stamp.angle);
  // The larger projection of the two diagonals is the box's side. Half-extents 200 and 50 give 400
  // x 100 at angle 0 and 100 x 400 at 90.
  const LONGLONG across = std::max(std::llabs(c2.x - c0.x), std::llabs(c3.x - c1.x));
  const LONGLONG down = std::max(std::llabs(c2.y - c0.y), std::llabs(c3.y - c1.y));
  const LONGLONG row = down + 2 * TileGap(dpi_y);
  const LONGLONG column = across + 2 * TileGap(dpi_x);
  if (row <= 0 || column <= 0) return true;  // nothing to step over
  // Brings the first row to 0 or above the page. With height 1000, row 300 and pos_y 0, 800 % 300
  // = 200 becomes -100, so rows fall at -100, 200 and 500, the middle. A positive pos_y moves the
  // grid up.
  LONGLONG k = (page_height / 2 + row - pos_y * row / 100) % row;
  if (k > 0) k -= row;
  const LONGLONG phase = (column + pos_x * column / 100 + page_width / 2) % column;
  const LONGLONG first = phase <= 0 ? phase : phase - column;
  // Runs until a tile's upper edge is past the page, so tiles cut by the bottom edge are still
  // visited; the columns do the same at the right.
  for (; k - row / 2 < page_height; k += row)
    for (LONGLONG x = first; x - column / 2 < page_width; x += column)
      if (!visit(Point64{x, k})) return false;
  return true;
}

std::vector<Point64> TileCentres(LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y,
                                 LONG page_width, LONG page_height) {
  std::vector<Point64> centres;
  ForEachTileCentre(dpi_x, dpi_y, stamp, pos_x, pos_y, page_width, page_height, [&](Point64 p) {
    centres.push_back(p);
    return true;
  });
  return centres;
}

}  // namespace vx::duicore::watermark
