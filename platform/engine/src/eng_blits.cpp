// The engine's own blits on bitmap surfaces the renderer punts to it: copies
// with colour translation, solid fills, nearest-neighbour stretching and
// gradient fills. Device surfaces have no pixels here: these report success
// and leave them alone, as the renderer draws on them itself.
#include <algorithm>
#include <cstring>

#include "objects.h"

namespace plat::engine {
namespace {

ULONG ReadPixel(const SURFOBJ& s, LONG x, LONG y) {
  const BYTE* row = static_cast<const BYTE*>(s.pvScan0) + static_cast<ptrdiff_t>(y) * s.lDelta;
  switch (s.iBitmapFormat) {
    case BMF_1BPP: return (row[x / 8] >> (7 - x % 8)) & 1;
    case BMF_4BPP: return (x % 2 ? row[x / 2] : row[x / 2] >> 4) & 0xF;
    case BMF_8BPP: return row[x];
    case BMF_24BPP: return ULONG(row[x * 3 + 2]) | ULONG(row[x * 3 + 1]) << 8 | ULONG(row[x * 3]) << 16;
    case BMF_32BPP: return ULONG(row[x * 4 + 2]) | ULONG(row[x * 4 + 1]) << 8 | ULONG(row[x * 4]) << 16;
    default: return 0;
  }
}

void WritePixel(SURFOBJ& s, LONG x, LONG y, ULONG v) {
  BYTE* row = static_cast<BYTE*>(s.pvScan0) + static_cast<ptrdiff_t>(y) * s.lDelta;
  switch (s.iBitmapFormat) {
    case BMF_1BPP: {
      const BYTE bit = BYTE(0x80 >> (x % 8));
      row[x / 8] = BYTE(v & 1 ? row[x / 8] | bit : row[x / 8] & ~bit);
      break;
    }
    case BMF_4BPP:
      row[x / 2] = BYTE(x % 2 ? (row[x / 2] & 0xF0) | (v & 0xF) : (row[x / 2] & 0x0F) | (v & 0xF) << 4);
      break;
    case BMF_8BPP: row[x] = BYTE(v); break;
    case BMF_24BPP:
    case BMF_32BPP: {
      const int n = s.iBitmapFormat == BMF_24BPP ? 3 : 4;
      row[x * n] = BYTE(v >> 16);
      row[x * n + 1] = BYTE(v >> 8);
      row[x * n + 2] = BYTE(v);
      break;
    }
  }
}

bool Clipped(CLIPOBJ* clip, LONG x, LONG y) {
  if (!clip || clip->iDComplexity == DC_TRIVIAL) return false;
  auto* c = reinterpret_cast<ClipImpl*>(clip);
  for (auto& r : c->rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return false;
  return true;
}

bool HasPixels(SURFOBJ* s) { return s && s->iType == STYPE_BITMAP && s->pvScan0; }

// Visits every target pixel of `r` inside the surface and the clip.
template <typename Visit>
void ForEachPixel(SURFOBJ* target, CLIPOBJ* clip, const RECTL& r, Visit visit) {
  const LONG l = std::max<LONG>(0, std::min(r.left, r.right)), t = std::max<LONG>(0, std::min(r.top, r.bottom));
  const LONG rr = std::min(target->sizlBitmap.cx, std::max(r.left, r.right));
  const LONG b = std::min(target->sizlBitmap.cy, std::max(r.top, r.bottom));
  for (LONG y = t; y < b; ++y)
    for (LONG x = l; x < rr; ++x)
      if (!Clipped(clip, x, y)) visit(x, y);
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

// SRCCOPY (0xCCCC), PATCOPY with a solid brush (0xF0F0), BLACKNESS, WHITENESS
// and the destination-only no-op; other ROPs are refused.
BOOL EngBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ*, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
               POINTL* source_point, POINTL*, BRUSHOBJ* brush, POINTL*, ROP4 rop) {
  if (!target || !target_rect) return FALSE;
  if (!HasPixels(target)) return TRUE;
  const RECTL r = *target_rect;
  switch (rop & 0xFFFF) {
    case 0xCCCC: {
      if (!HasPixels(source) || !source_point) return FALSE;
      ForEachPixel(target, clip, r, [&](LONG x, LONG y) {
        const LONG sx = source_point->x + x - r.left, sy = source_point->y + y - r.top;
        if (sx < 0 || sy < 0 || sx >= source->sizlBitmap.cx || sy >= source->sizlBitmap.cy) return;
        WritePixel(*target, x, y, XLATEOBJ_iXlate(xlate, ReadPixel(*source, sx, sy)));
      });
      return TRUE;
    }
    case 0xF0F0:
      if (!brush || brush->iSolidColor == 0xFFFFFFFF) return FALSE;
      ForEachPixel(target, clip, r, [&](LONG x, LONG y) { WritePixel(*target, x, y, brush->iSolidColor); });
      return TRUE;
    case 0x0000: ForEachPixel(target, clip, r, [&](LONG x, LONG y) { WritePixel(*target, x, y, 0); }); return TRUE;
    case 0xFFFF:
      ForEachPixel(target, clip, r, [&](LONG x, LONG y) { WritePixel(*target, x, y, 0xFFFFFF); });
      return TRUE;
    case 0xAAAA: return TRUE;
    default: return FALSE;
  }
}

BOOL EngCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* target_rect,
                 POINTL* source_point) {
  return EngBitBlt(target, source, nullptr, clip, xlate, target_rect, source_point, nullptr, nullptr, nullptr,
                   0xCCCC);
}

// Nearest-neighbour stretching; a target rectangle given right-to-left or
// bottom-to-top mirrors the image.
BOOL EngStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ*, CLIPOBJ* clip, XLATEOBJ* xlate, COLORADJUSTMENT*,
                   POINTL*, RECTL* target_rect, RECTL* source_rect, POINTL*, ULONG) {
  if (!target || !target_rect || !source_rect) return FALSE;
  if (!HasPixels(target)) return TRUE;
  if (!HasPixels(source)) return FALSE;
  const RECTL d = *target_rect, s = *source_rect;
  const LONG dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
  if (!dw || !dh) return TRUE;
  ForEachPixel(target, clip, d, [&](LONG x, LONG y) {
    const LONG sx = s.left + static_cast<LONG>((static_cast<long long>(x - d.left) * 2 + (dw > 0 ? 1 : -1)) * sw /
                                               (2LL * dw));
    const LONG sy = s.top + static_cast<LONG>((static_cast<long long>(y - d.top) * 2 + (dh > 0 ? 1 : -1)) * sh /
                                              (2LL * dh));
    if (sx < 0 || sy < 0 || sx >= source->sizlBitmap.cx || sy >= source->sizlBitmap.cy) return;
    WritePixel(*target, x, y, XLATEOBJ_iXlate(xlate, ReadPixel(*source, sx, sy)));
  });
  return TRUE;
}

// As EngStretchBlt for SRCCOPY; a solid PATCOPY fills the target rectangle.
BOOL EngStretchBltROP(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                      COLORADJUSTMENT* adjustment, POINTL* origin, RECTL* target_rect, RECTL* source_rect,
                      POINTL* mask_point, ULONG mode, BRUSHOBJ* brush, ROP4 rop) {
  if ((rop & 0xFFFF) == 0xCCCC)
    return EngStretchBlt(target, source, mask, clip, xlate, adjustment, origin, target_rect, source_rect,
                         mask_point, mode);
  return EngBitBlt(target, nullptr, nullptr, clip, nullptr, target_rect, nullptr, nullptr, brush, nullptr, rop);
}

// Rectangle gradients, horizontal or vertical, linear in each channel;
// triangles are refused.
BOOL EngGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ*, TRIVERTEX* vertices, ULONG vertex_count, PVOID mesh,
                     ULONG mesh_count, RECTL*, POINTL*, ULONG mode) {
  if (!surface || !vertices || !mesh) return FALSE;
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return FALSE;
  if (!HasPixels(surface)) return TRUE;
  auto* rects = static_cast<GRADIENT_RECT*>(mesh);
  for (ULONG i = 0; i < mesh_count; ++i) {
    if (rects[i].UpperLeft >= vertex_count || rects[i].LowerRight >= vertex_count) return FALSE;
    const TRIVERTEX& a = vertices[rects[i].UpperLeft];
    const TRIVERTEX& b = vertices[rects[i].LowerRight];
    const RECTL r{a.x, a.y, b.x, b.y};
    const bool h = mode == GRADIENT_FILL_RECT_H;
    const LONG span = std::max<LONG>(1, h ? b.x - a.x : b.y - a.y);
    ForEachPixel(surface, clip, r, [&](LONG x, LONG y) {
      const long long t = h ? x - a.x : y - a.y;
      auto mix = [&](USHORT p, USHORT q) { return ULONG((p + (q - p) * t / span) >> 8) & 0xFF; };
      WritePixel(*surface, x, y, mix(a.Red, b.Red) | mix(a.Green, b.Green) << 8 | mix(a.Blue, b.Blue) << 16);
    });
  }
  return TRUE;
}
}
