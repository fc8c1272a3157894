// Operations drawn with gdi calls on the printer DC: the script's brush,
// font and clip become gdi objects selected for the one call.
#include "gdi_drawing.h"

#include <algorithm>

namespace vxprint {
namespace {

// Selects `object` into the DC for the scope and deletes it afterwards.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) { old_ = object ? SelectObject(dc, object) : nullptr; }
  ~Selection() {
    if (!object_) return;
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
  if (!brush) return nullptr;
  switch (brush->style) {
    case BS_SOLID: return CreateSolidBrush(brush->colour);
    case BS_HATCHED:
      SetBkColor(dc, brush->background);
      return CreateHatchBrush(brush->hatch, brush->colour);
    case BS_PATTERN: {
      std::vector<BYTE> bits;  // 32-bit rows: blue, green, red, unused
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
    vertices.push_back(TRIVERTEX{p.x, p.y, USHORT(GetRValue(c) << 8), USHORT(GetGValue(c) << 8),
                                 USHORT(GetBValue(c) << 8), 0});
  }
  GRADIENT_RECT rect{0, 1};
  GRADIENT_TRIANGLE triangle{0, 1, 2};
  void* mesh = op.gradientMode == GRADIENT_FILL_TRIANGLE ? static_cast<void*>(&triangle) : static_cast<void*>(&rect);
  return GradientFill(dc, vertices.data(), static_cast<ULONG>(vertices.size()), mesh, 1, op.gradientMode);
}

BOOL DrawRegion(HDC dc, const Op& op, const Scale& scale) {
  std::vector<RECT> rects;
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
  log.lfHeight = -static_cast<LONG>(std::lround(op.points_size * scale.dpi_y / 72));
  log.lfEscapement = static_cast<LONG>(std::lround(op.font.angle * 10));
  const size_t n = std::min<size_t>(op.font.face.size(), LF_FACESIZE - 1);
  std::copy_n(op.font.face.data(), n, log.lfFaceName);
  Selection font(dc, CreateFontIndirectW(&log));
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

}  // namespace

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
