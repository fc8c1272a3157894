// GetGlyphOutlineW (metrics and native outlines) and GetFontData, read by
// FreeType from the font file behind the DC's font.
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include <freetype/ftoutln.h>
#include <ft2build.h>
#include <freetype/tttables.h>

#include "dc.h"
#include "fonts.h"

using namespace plat::gdi;

namespace {

// Answers glyph and font-table queries for the font selected into a DC. Both entry points take the
// text lock, find the DC and realise its font, then read through the measuring face. For outlines,
// the loaded glyph is transformed in place by the caller's matrix, measured for the metrics, and
// then written contour by contour into a byte vector that is copied out only when it fits. The
// lock has to last for the whole call because the glyph slot belongs to the shared face and the
// next load overwrites it.
FIXED ToFixed(FT_Pos v26_6) {
  const std::int32_t v = static_cast<std::int32_t>(v26_6 * 1024);  // 26.6 to 16.16
  FIXED f;
  // The low half is taken as is and the high half keeps the sign, so a negative value is a floor
  // plus a positive fraction: -0.5 is -32 in 26.6, -32768 in 16.16, and splits into value -1 and
  // fract 0x8000.
  f.fract = static_cast<WORD>(v & 0xFFFF);
  f.value = static_cast<short>(v >> 16);
  return f;
}

POINTFX ToPointFx(const FT_Vector& p) { return POINTFX{ToFixed(p.x), ToFixed(p.y)}; }

// Exact inverse of the split in ToFixed: value -1 with fract 0x8000 gives -65536 + 32768 = -32768,
// which is -0.5.
FT_Fixed FromFixed(const FIXED& f) { return static_cast<FT_Fixed>(f.value) * 65536 + f.fract; }

// Writes one contour as a TTPOLYGONHEADER with its curves: runs of on-curve
// points become TT_PRIM_LINE, runs of off-curve points ending in an on-curve
// point TT_PRIM_QSPLINE (TT_PRIM_CSPLINE for cubic fonts). The contour starts
// at its first on-curve point; the closing line back to it is implied.
void WriteContour(const FT_Outline& outline, int first, int last, std::vector<BYTE>& out) {
  // Both ends are inclusive, as FreeType stores the last point of a contour, not one past it.
  const int n = last - first + 1;
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (FT_CURVE_TAG(outline.tags[first + i]) == FT_CURVE_TAG_ON) {
      start = i;
      break;
    }
  }
  FT_Vector start_point;
  if (start < 0) {
    // All points off-curve: start halfway between the first two.
    const FT_Vector& a = outline.points[first];
    const FT_Vector& b = outline.points[first + (n > 1 ? 1 : 0)];
    start_point = FT_Vector{(a.x + b.x) / 2, (a.y + b.y) / 2};
    start = 0;
  } else {
    start_point = outline.points[first + start];
  }
  // The header's byte count is known only after the curves are written, so its room is reserved
  // now and filled at the end. An offset is kept rather than a pointer because growing the vector
  // may move its storage.
  const size_t header_at = out.size();
  out.resize(out.size() + sizeof(TTPOLYGONHEADER));
  struct Curve {
    WORD type;
    std::vector<POINTFX> points;
  };
  std::vector<Curve> curves;
  bool open = false;  // the last curve still takes points
  const bool all_off = FT_CURVE_TAG(outline.tags[first + start]) != FT_CURVE_TAG_ON;
  for (int k = all_off ? 0 : 1; k <= n; ++k) {
    // The step k == n comes round to the start point again. It ends a spline that is still open,
    // but adds nothing to a line, since the closing line is implied.
    const bool closing = k == n;
    const int index = first + (start + k) % n;
    const char tag = FT_CURVE_TAG(outline.tags[index]);
    const FT_Vector& p = closing ? start_point : outline.points[index];
    if (closing || tag == FT_CURVE_TAG_ON) {
      if (open && curves.back().type != TT_PRIM_LINE) {
        curves.back().points.push_back(ToPointFx(p));  // the on-curve point ends the spline
        open = false;
      } else if (!closing) {
        // After a spline has ended, the next on-curve point begins a new line run; otherwise it
        // joins the open one. A square of four on-curve points gives one line curve of three
        // points.
        if (!open) curves.push_back(Curve{TT_PRIM_LINE, {}});
        curves.back().points.push_back(ToPointFx(p));
        open = true;
      }
    } else {
      const WORD type = tag == FT_CURVE_TAG_CUBIC ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE;
      if (!open || curves.back().type != type) curves.push_back(Curve{type, {}});
      curves.back().points.push_back(ToPointFx(p));
      open = true;
    }
  }
  for (auto& curve : curves) {
    TTPOLYCURVE head{curve.type, static_cast<WORD>(curve.points.size()), {}};
    const size_t at = out.size();
    // Only the type and count (4 bytes) precede the points, so the single point declared inside
    // TTPOLYCURVE is not counted twice. The square's three points take 4 + 3 * 8 = 28 bytes.
    out.resize(at + 4 + curve.points.size() * sizeof(POINTFX));
    std::memcpy(out.data() + at, &head, 4);
    std::memcpy(out.data() + at + 4, curve.points.data(), curve.points.size() * sizeof(POINTFX));
  }
  // The count covers the header and its curves, which is how a reader steps to the next contour:
  // 16 + 28 = 44 bytes for the square.
  TTPOLYGONHEADER header{static_cast<DWORD>(out.size() - header_at), TT_POLYGON_TYPE, ToPointFx(start_point)};
  std::memcpy(out.data() + header_at, &header, sizeof header);
}

}  // namespace

extern "C" {

DWORD GetGlyphOutlineW(HDC handle, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  RealFont font;
  if (!dc || !matrix || !metrics || !Realise(*dc, font)) return GDI_ERROR;
  // The two modifier bits are dropped so that the remaining value can be compared as a plain
  // format.
  const UINT kind = format & ~(GGO_GLYPH_INDEX | GGO_UNHINTED);
  if (kind != GGO_METRICS && kind != GGO_NATIVE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return GDI_ERROR;
  }
  const FT_UInt index = (format & GGO_GLYPH_INDEX) ? ch : GlyphIndex(font, ch);
  if (!LoadGlyph(font, index)) return GDI_ERROR;
  FT_GlyphSlot slot = font.face->measure->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;
  // FT_Matrix lists xx, xy, yx, yy, and xy is the share of y in the new x, which MAT2 calls eM21;
  // hence the swapped middle pair.
  FT_Matrix m{FromFixed(matrix->eM11), FromFixed(matrix->eM21), FromFixed(matrix->eM12), FromFixed(matrix->eM22)};
  FT_Outline_Transform(&slot->outline, &m);
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  // Edges round outwards to whole pixels so the box covers the outline: xMin -10 and xMax 330 in
  // 26.6 become -1 and 6, a width of 7.
  const LONG left = static_cast<LONG>(std::floor(box.xMin / 64.0)), top = static_cast<LONG>(std::ceil(box.yMax / 64.0));
  const LONG right = static_cast<LONG>(std::ceil(box.xMax / 64.0)), bottom = static_cast<LONG>(std::floor(box.yMin / 64.0));
  // A glyph with no outline, such as a space, still reports a box of at least 1 by 1.
  metrics->gmBlackBoxX = static_cast<UINT>(std::max<LONG>(1, right - left));
  metrics->gmBlackBoxY = static_cast<UINT>(std::max<LONG>(1, top - bottom));
  metrics->gmptGlyphOrigin = POINT{left, top};
  // The advance goes through the same matrix as the outline, so a rotation gives a vertical step
  // too.
  FT_Vector advance{slot->advance.x, 0};
  FT_Vector_Transform(&advance, &m);
  metrics->gmCellIncX = static_cast<short>(std::lround(advance.x / 64.0));
  metrics->gmCellIncY = static_cast<short>(std::lround(advance.y / 64.0));
  if (kind == GGO_METRICS) return 0;
  std::vector<BYTE> out;
  const FT_Outline& outline = slot->outline;
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    WriteContour(outline, first, outline.contours[c], out);
    first = outline.contours[c] + 1;
  }
  // Without a buffer the call is a size query, answered with the bytes the full outline needs.
  if (!buffer || size == 0) return static_cast<DWORD>(out.size());
  if (size < out.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return GDI_ERROR;
  }
  std::memcpy(buffer, out.data(), out.size());
  return static_cast<DWORD>(out.size());
}

DWORD GetFontData(HDC handle, DWORD table, DWORD offset, PVOID buffer, DWORD size) {
  std::lock_guard text_lock(TextLock());
  auto dc = FindDc(handle);
  RealFont font;
  if (!dc || !Realise(*dc, font)) return GDI_ERROR;
  // The caller's tag holds the four bytes in file order; FreeType wants them big-endian.
  const FT_ULong tag = ((table & 0xFF) << 24) | ((table & 0xFF00) << 8) | ((table >> 8) & 0xFF00) | (table >> 24);
  FT_ULong length = 0;
  // A null buffer with length 0 makes FreeType report the table's size. An offset equal to the
  // length passes and yields 0 bytes; one beyond it is an error.
  if (FT_Load_Sfnt_Table(font.face->measure, tag, 0, nullptr, &length) != 0 || offset > length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  const DWORD available = static_cast<DWORD>(length - offset);
  if (!buffer || size == 0) return available;
  FT_ULong count = std::min(size, available);
  // FreeType takes a length of 0 as a size query and would write the table's size into count, so
  // nothing to copy must return here.
  if (count == 0) return 0;
  if (FT_Load_Sfnt_Table(font.face->measure, tag, offset, static_cast<FT_Byte*>(buffer), &count) != 0) {
    return GDI_ERROR;
  }
  return static_cast<DWORD>(count);
}

}  // extern "C"
