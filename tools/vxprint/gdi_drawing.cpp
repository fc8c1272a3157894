// Operations drawn with gdi calls on the printer DC: the script's brush,
// font and clip become gdi objects selected for the one call.
#include "gdi_drawing.h"

#include <algorithm>
#include <cmath>

namespace vxprint {
namespace {

// Selects `object` into the DC for the scope and deletes it afterwards.
class Selection {
 public:
  // Takes over `object`. A null one, as MakeBrush may return, leaves the DC's current object in
  // place and the destructor idle.
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) { old_ = object ? SelectObject(dc, object) : nullptr; }
  ~Selection() {
    if (!object_) return;
    // The old object goes back first, because gdi does not delete a pen or brush still selected
    // into a DC.
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_, old_ = nullptr;
};

// The gdi brush of a script brush; the null brush for none.
HBRUSH MakeBrush(HDC dc, const std::optional<plat::print::Brush>& brush) {
  // A missing brush and a style not listed here both give nullptr, which Selection passes over and
  // DrawRegion takes as nothing to fill. Otherwise the caller owns the brush.
  if (!brush) return nullptr;
  switch (brush->style) {
    case BS_SOLID: return CreateSolidBrush(brush->colour);
    case BS_HATCHED:
      // gdi takes the colour between the hatch lines from the DC, not from the brush; it stays set
      // after the call.
      SetBkColor(dc, brush->background);
      return CreateHatchBrush(brush->hatch, brush->colour);
    case BS_PATTERN: {
      std::vector<BYTE> bits;  // 32-bit rows: blue, green, red, unused
      // A COLORREF has red in its low byte, so the order is turned round: RGB(255, 128, 0) is
      // stored as 0, 128, 255, 0.
      for (COLORREF c : brush->pixels) bits.insert(bits.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
      HBITMAP bitmap = CreateBitmap(brush->width, brush->height, 1, 32, bits.data());
      HBRUSH pattern = CreatePatternBrush(bitmap);
      DeleteObject(bitmap);
      return pattern;
    }
    default: return nullptr;
  }
}

HRGN RegionOf(const std::vector<RECT>& rects) {
  // Starts empty and grows by each rectangle, so overlaps count once and an empty list gives a
  // region that covers nothing. The caller deletes it.
  HRGN all = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    HRGN one = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(all, all, one, RGN_OR);
    DeleteObject(one);
  }
  return all;
}

std::vector<RECT> Scaled(const std::vector<RECT>& rects, const Scale& scale) {
  std::vector<RECT> out;
  for (const RECT& r : rects) {
    // Both corners are scaled, not a corner and a size, so that rectangles sharing an edge still
    // share it in pixels: at 300 dpi with no origin offset, an edge at 101 goes to 50.5 and rounds
    // to 51 for both neighbours.
    const POINT a = scale(POINT{r.left, r.top}), b = scale(POINT{r.right, r.bottom});
    out.push_back(RECT{a.x, a.y, b.x, b.y});
  }
  return out;
}

// The operation's clip as the DC's clip region, for the scope.
class ClipRegion {
 public:
  ClipRegion(HDC dc, const Op& op, const Scale& scale) : dc_(dc) {
    if (!op.clip) return;
    HRGN region = RegionOf(Scaled(*op.clip, scale));
    SelectClipRgn(dc, region);
    DeleteObject(region);
  }
  // Removes whatever clip region the DC has, even one set before this object, so these scopes must
  // not be nested.
  ~ClipRegion() { SelectClipRgn(dc_, nullptr); }
  ClipRegion(const ClipRegion&) = delete;
  ClipRegion& operator=(const ClipRegion&) = delete;

 private:
  HDC dc_;
};

BOOL DrawBlit(HDC dc, const Op& op, const Scale& scale) {
  const POINT a = scale(op.points[0]), b = scale(op.points[1]);
  Selection brush(dc, MakeBrush(dc, op.brush));
  if (!op.image) return PatBlt(dc, a.x, a.y, b.x - a.x, b.y - a.y, op.rop);
  const auto info = InfoOf(*op.image);
  const Image& image = *op.image;
  return StretchDIBits(dc, a.x, a.y, b.x - a.x, b.y - a.y, 0, 0, image.width, image.height, image.bits.data(),
                       reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, op.rop) != 0;
}

BOOL DrawGradient(HDC dc, const Op& op, const Scale& scale) {
  std::vector<TRIVERTEX> vertices;
  for (size_t i = 0; i < op.points.size(); ++i) {
    const POINT p = scale(op.points[i]);
    const COLORREF c = op.colours[i];
    // Vertex colours have 16 bits, with the script's 8 in the high byte: 255 becomes 65280.
    // `colours` must have an entry for each point.
    vertices.push_back(TRIVERTEX{p.x, p.y, USHORT(GetRValue(c) << 8), USHORT(GetGValue(c) << 8),
                                 USHORT(GetBValue(c) << 8), 0});
  }
  // The mesh holds indices into `vertices`: two opposite corners for a rectangle, three points for
  // a triangle. One mesh element is drawn.
  GRADIENT_RECT rect{0, 1};
  GRADIENT_TRIANGLE triangle{0, 1, 2};
  void* mesh = op.gradientMode == GRADIENT_FILL_TRIANGLE ? static_cast<void*>(&triangle) : static_cast<void*>(&rect);
  return GradientFill(dc, vertices.data(), static_cast<ULONG>(vertices.size()), mesh, 1, op.gradientMode);
}

BOOL DrawRegion(HDC dc, const Op& op, const Scale& scale) {
  std::vector<RECT> rects;
  // Points come in pairs of opposite corners; an odd last one is dropped, so five points give two
  // rectangles.
  for (size_t i = 0; i + 1 < op.points.size(); i += 2)
    rects.push_back(RECT{op.points[i].x, op.points[i].y, op.points[i + 1].x, op.points[i + 1].y});
  HBRUSH brush = MakeBrush(dc, op.brush);
  if (!brush) return TRUE;
  HRGN region = RegionOf(Scaled(rects, scale));
  const BOOL ok = FillRgn(dc, region, brush);
  DeleteObject(region);
  DeleteObject(brush);
  return ok;
}

BOOL DrawGlyphs(HDC dc, const Op& op, const Scale& scale) {
  LOGFONTW log{};
  // A negative height asks for the size of the characters without the internal leading: 12 points
  // at 600 dpi give -100.
  log.lfHeight = -static_cast<LONG>(std::lround(op.points_size * scale.dpi_y / 72));
  log.lfEscapement = static_cast<LONG>(std::lround(op.font.angle * 10));
  const size_t n = std::min<size_t>(op.font.face.size(), LF_FACESIZE - 1);
  std::copy_n(op.font.face.data(), n, log.lfFaceName);
  Selection font(dc, CreateFontIndirectW(&log));
  // Glyph indices belong to one font, so the lookup must come after the font is selected, and the
  // drawing must use that same font.
  std::vector<WORD> indices(op.text.size());
  if (GetGlyphIndicesW(dc, op.text.c_str(), static_cast<int>(op.text.size()), indices.data(), 0) == GDI_ERROR)
    return FALSE;
  const std::u16string glyphs(indices.begin(), indices.end());
  SetTextColor(dc, op.textColour);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const POINT at = scale(op.points[0]);
  return ExtTextOutW(dc, at.x, at.y, ETO_GLYPH_INDEX, nullptr, glyphs.c_str(), static_cast<UINT>(glyphs.size()),
                     nullptr);
}

struct Dot {
  double x, y;
};

// One curve split in halves until each lies within a quarter pixel of its
// chord; the points after its start.
void Flatten(const Dot* p, int depth, std::vector<POINT>& out) {
  const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y, chord = std::hypot(dx, dy);
  // The distance of a control point from the chord, by the cross product; where start and end
  // coincide, the distance from the start. For a chord from 0,0 to 10,0 the point 5,2 is 2 off, so
  // the curve is split.
  auto off = [&](const Dot& c) {
    return chord > 0 ? std::abs((c.x - p[0].x) * dy - (c.y - p[0].y) * dx) / chord : std::hypot(c.x - p[0].x, c.y - p[0].y);
  };
  if (depth >= 24 || std::max(off(p[1]), off(p[2])) <= 0.25) {
    // Only the end is added, as the start is already in `out`. The depth limit bounds the
    // recursion.
    out.push_back(POINT{LONG(std::lround(p[3].x)), LONG(std::lround(p[3].y))});
    return;
  }
  auto mid = [](Dot a, Dot b) { return Dot{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const Dot ab = mid(p[0], p[1]), bc = mid(p[1], p[2]), cd = mid(p[2], p[3]);
  // `m` lies on the curve and both halves share it. The left half goes first, to keep the points
  // in drawing order.
  const Dot abc = mid(ab, bc), bcd = mid(bc, cd), m = mid(abc, bcd);
  const Dot left[4] = {p[0], ab, abc, m}, right[4] = {m, bcd, cd, p[3]};
  Flatten(left, depth + 1, out);
  Flatten(right, depth + 1, out);
}

// A Bézier's points flattened into short lines (for gdi, which draws no
// curves): `p` is the start and three points per curve.
std::vector<POINT> Flattened(const std::vector<POINT>& p) {
  // `p` must not be empty. A curve begins at the end of the one before, so seven points make two
  // curves; an incomplete last group is left out.
  std::vector<POINT> out{p[0]};
  for (size_t i = 1; i + 2 < p.size(); i += 3) {
    const Dot curve[4] = {{double(p[i - 1].x), double(p[i - 1].y)}, {double(p[i].x), double(p[i].y)},
                          {double(p[i + 1].x), double(p[i + 1].y)}, {double(p[i + 2].x), double(p[i + 2].y)}};
    Flatten(curve, 0, out);
  }
  return out;
}

// The lines through `points` in the pen: one pixel wide as gdi lines, wider
// as filled segments with round caps and joins, as the printer strokes.
void Stroke(HDC dc, const std::vector<POINT>& points, const plat::print::Pen& pen, bool closed) {
  std::vector<POINT> p = points;
  if (closed) p.push_back(points.front());
  if (pen.width <= 1) {
    Selection line(dc, CreatePen(PS_SOLID, 1, pen.colour));
    Polyline(dc, p.data(), static_cast<int>(p.size()));
    return;
  }
  Selection none(dc, CreatePen(PS_NULL, 0, 0));
  Selection fill(dc, CreateSolidBrush(pen.colour));
  const double half = pen.width / 2.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const LONG r = static_cast<LONG>(std::lround(half));
    // A disc at each point makes the caps and joins. Ellipse excludes the right and bottom edge of
    // its box, hence the + 1.
    Ellipse(dc, p[i].x - r, p[i].y - r, p[i].x + r + 1, p[i].y + r + 1);
    if (i + 1 == p.size()) break;
    const double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y, length = std::hypot(dx, dy);
    // A repeated point has no direction and would divide by zero; its disc is already drawn.
    if (length == 0) continue;
    // The normal, as long as half the width: for a line from 0,0 to 10,0 with width 4 it is 0,2,
    // which puts the corners at 0,2 then 10,2 then 10,-2 then 0,-2.
    const double nx = -dy / length * half, ny = dx / length * half;
    auto at = [](double x, double y) { return POINT{LONG(std::lround(x)), LONG(std::lround(y))}; };
    const POINT side[4] = {at(p[i].x + nx, p[i].y + ny), at(p[i + 1].x + nx, p[i + 1].y + ny),
                           at(p[i + 1].x - nx, p[i + 1].y - ny), at(p[i].x - nx, p[i].y - ny)};
    Polygon(dc, side, 4);
  }
}

// A figure filled with the brush (by the fill mode), then stroked.
BOOL DrawFigure(HDC dc, const Op& op, const std::vector<POINT>& pts, bool closed, bool fill, const Scale& scale) {
  if (fill && op.brush) {
    Selection none(dc, CreatePen(PS_NULL, 0, 0));
    Selection brush(dc, MakeBrush(dc, op.brush));
    SetPolyFillMode(dc, op.winding ? WINDING : ALTERNATE);
    Polygon(dc, pts.data(), static_cast<int>(pts.size()));
  }
  if (op.pen) {
    plat::print::Pen pen = *op.pen;
    // Stroke expects pixels. A thin pen may round to 0 and is then drawn one pixel wide.
    pen.width = scale.Length(pen.width);
    Stroke(dc, pts, pen, closed);
  }
  return TRUE;
}

BOOL DrawTextWithGdi(HDC dc, const Op& op, const Scale& scale, const std::u16string& face) {
  LOGFONTW log{};
  log.lfHeight = -static_cast<LONG>(std::lround(op.points_size * scale.dpi_y / 72));
  log.lfEscapement = static_cast<LONG>(std::lround(op.font.angle * 10));
  log.lfCharSet = op.font.charSet;
  const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.data(), n, log.lfFaceName);
  Selection font(dc, CreateFontIndirectW(&log));
  SetTextColor(dc, op.textColour);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const POINT at = scale(op.points[0]);
  return ExtTextOutW(dc, at.x, at.y, 0, nullptr, op.text.c_str(), static_cast<UINT>(op.text.size()), nullptr);
}

BOOL DrawPictureWithGdi(HDC dc, const Op& op, const Scale& scale) {
  const POINT a = scale(op.points[0]), b = scale(op.points[1]);
  if (a.x == b.x || a.y == b.y) return TRUE;
  const auto info = InfoOf(*op.image);
  const Image& image = *op.image;
  StretchDIBits(dc, a.x, a.y, b.x - a.x, b.y - a.y, 0, 0, image.width, image.height, image.bits.data(),
                reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  return TRUE;
}

}  // namespace

BOOL DrawOnMemoryDc(HDC dc, const Op& op, const Scale& scale, const std::u16string& device_face) {
  // These kinds scale their own points and set their own clip, so they branch off before a clip is
  // set here.
  if (op.kind == Op::Blit || op.kind == Op::Gradient || op.kind == Op::Region || op.kind == Op::Glyphs)
    return DrawWithGdi(dc, op, scale);
  ClipRegion clip(dc, op, scale);
  std::vector<POINT> pts;
  for (POINT q : op.points) pts.push_back(scale(q));
  switch (op.kind) {
    case Op::Line: return DrawFigure(dc, op, pts, false, false, scale);
    case Op::Rect: {
      const std::vector<POINT> corners{pts[0], {pts[1].x, pts[0].y}, pts[1], {pts[0].x, pts[1].y}};
      return DrawFigure(dc, op, corners, true, true, scale);
    }
    case Op::Polygon: return DrawFigure(dc, op, pts, true, true, scale);
    // Flattened after scaling, so the quarter-pixel tolerance is in pixels of the DC.
    case Op::Bezier: return DrawFigure(dc, op, Flattened(pts), false, false, scale);
    case Op::Text: return DrawTextWithGdi(dc, op, scale, op.font.deviceFace ? device_face : op.font.face);
    case Op::Picture: return DrawPictureWithGdi(dc, op, scale);
    default: return FALSE;
  }
}

BOOL DrawWithGdi(HDC dc, const Op& op, const Scale& scale) {
  ClipRegion clip(dc, op, scale);
  switch (op.kind) {
    case Op::Blit: return DrawBlit(dc, op, scale);
    case Op::Gradient: return DrawGradient(dc, op, scale);
    case Op::Region: return DrawRegion(dc, op, scale);
    case Op::Glyphs: return DrawGlyphs(dc, op, scale);
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

}  // namespace vxprint
