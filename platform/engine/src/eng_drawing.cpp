// The engine's own paths, paints and text on bitmap surfaces: paths are flattened
// (Béziers in short steps) and filled by scanlines with the brush and the
// mix, or stroked one pixel wide in the brush's colour;
// text puts the glyph bitmaps of the STROBJ in the foreground colour.
#include <algorithm>
#include <cmath>

#include "fonts.h"

namespace plat::engine {
namespace {

using Polygon = std::vector<std::pair<double, double>>;

std::vector<Polygon> Flatten(PATHOBJ* path) {
  std::vector<Polygon> out;
  PATHDATA data;
  PATHOBJ_vEnumStart(path);
  BOOL more;
  do {
    more = PATHOBJ_bEnum(path, &data);
    if (data.flags & PD_BEGINSUBPATH) out.emplace_back();
    if (out.empty()) out.emplace_back();
    auto& poly = out.back();
    ULONG i = 0;
    if (data.flags & PD_BEGINSUBPATH && data.count) poly.emplace_back(data.pptfx[0].x / 16.0, data.pptfx[0].y / 16.0), i = 1;
    if (data.flags & PD_BEZIERS) {
      for (; i + 2 < data.count; i += 3) {
        const auto [x0, y0] = poly.empty() ? std::pair{0.0, 0.0} : poly.back();
        const POINTFIX* p = data.pptfx + i;
        for (int s = 1; s <= 16; ++s) {
          const double t = s / 16.0, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          poly.emplace_back(a * x0 + (b * p[0].x + c * p[1].x + d * p[2].x) / 16.0,
                            a * y0 + (b * p[0].y + c * p[1].y + d * p[2].y) / 16.0);
        }
      }
    } else {
      for (; i < data.count; ++i) poly.emplace_back(data.pptfx[i].x / 16.0, data.pptfx[i].y / 16.0);
    }
  } while (more);
  return out;
}

void Plot(SURFOBJ* s, CLIPOBJ* clip, LONG x, LONG y, ULONG colour) {
  RECTL r{x, y, x + 1, y + 1};
  BRUSHOBJ b{colour, nullptr, 0};
  EngBitBlt(s, nullptr, nullptr, clip, nullptr, &r, nullptr, nullptr, &b, nullptr, 0xF0F0);
}

// What a fill paints: the brush (a hatch or pattern tiled from the origin)
// through the ROP4 of the mix.
struct Paint {
  BRUSHOBJ* brush;
  POINTL* origin;
  ROP4 rop;
};

// The ROP4 of a mix's foreground ROP2 (R2_BLACK 1 .. R2_WHITE 16): bit 2P+D
// of (code - 1) is the result for pen bit P and destination bit D.
bool ValidMix(MIX mix) { return (mix & 0xFF) >= 1 && (mix & 0xFF) <= 16; }
ROP4 RopOfMix(MIX mix) {
  const ULONG code = mix & 0xFF;
  ULONG rop3 = 0;
  for (int i = 0; i < 8; ++i) rop3 |= ((code - 1) >> ((i >> 2) * 2 + (i & 1)) & 1) << i;
  return rop3 | rop3 << 8;
}

bool Span(SURFOBJ* s, CLIPOBJ* clip, LONG x0, LONG x1, LONG y, const Paint& paint) {
  RECTL r{x0, y, x1, y + 1};
  return x0 >= x1 ||
         EngBitBlt(s, nullptr, nullptr, clip, nullptr, &r, nullptr, nullptr, paint.brush, paint.origin, paint.rop);
}

bool Paintable(SURFOBJ* s) { return s && s->iType == STYPE_BITMAP && s->pvScan0; }

// False when the brush cannot be drawn on the surface.
bool Fill(SURFOBJ* s, PATHOBJ* path, CLIPOBJ* clip, const Paint& paint, bool winding) {
  const auto polys = Flatten(path);
  for (LONG y = 0; y < s->sizlBitmap.cy; ++y) {
    const double cy = y + 0.5;
    std::vector<std::pair<double, int>> xs;
    for (const auto& p : polys)
      for (size_t i = 0; i < p.size(); ++i) {
        auto [x0, y0] = p[i];
        auto [x1, y1] = p[(i + 1) % p.size()];
        if ((y0 <= cy) == (y1 <= cy)) continue;
        xs.emplace_back(x0 + (cy - y0) * (x1 - x0) / (y1 - y0), y1 > y0 ? 1 : -1);
      }
    std::sort(xs.begin(), xs.end());
    int count = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      count = winding ? count + xs[i].second : count + 1;
      const bool inside = winding ? count != 0 : count % 2 == 1;
      if (inside && !Span(s, clip, LONG(std::lround(xs[i].first)), LONG(std::lround(xs[i + 1].first)), y, paint))
        return false;
    }
  }
  return true;
}

void Stroke(SURFOBJ* s, PATHOBJ* path, CLIPOBJ* clip, ULONG colour) {
  for (const auto& p : Flatten(path))
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const auto [x0, y0] = p[i];
      const auto [x1, y1] = p[i + 1];
      const int steps = std::max(1, int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
      for (int k = 0; k <= steps; ++k)
        Plot(s, clip, LONG(std::floor(x0 + (x1 - x0) * k / steps)), LONG(std::floor(y0 + (y1 - y0) * k / steps)),
             colour);
    }
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

BOOL EngStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* brush, POINTL*, LINEATTRS*,
                   MIX) {
  if (!surface || !path || !brush) return FALSE;
  if (Paintable(surface)) Stroke(surface, path, clip, BRUSHOBJ_ulGetBrushColor(brush));
  return TRUE;
}

// The brush's own pattern, aligned on the brush origin, drawn through the
// mix's foreground ROP2; FALSE for a mix out of range or a brush the surface
// cannot take.
BOOL EngFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
                 FLONG options) {
  if (!surface || !path || !brush || !ValidMix(mix)) return FALSE;
  if (!Paintable(surface)) return TRUE;
  return Fill(surface, path, clip, Paint{brush, brush_origin, RopOfMix(mix)}, options & FP_WINDINGMODE);
}

BOOL EngStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* origin, MIX mix, FLONG options) {
  return EngFillPath(surface, path, clip, fill, origin, mix, options) &&
         EngStrokePath(surface, path, clip, xform, stroke, origin, line, mix);
}

// The clip's area (the surface for a trivial clip) painted as EngFillPath
// paints: the brush through the mix's foreground ROP2.
BOOL EngPaint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix) {
  if (!surface || !brush || !ValidMix(mix)) return FALSE;
  if (!Paintable(surface)) return TRUE;
  RECTL area{0, 0, surface->sizlBitmap.cx, surface->sizlBitmap.cy};
  if (clip && clip->iDComplexity != DC_TRIVIAL) area = clip->rclBounds;
  return EngBitBlt(surface, nullptr, nullptr, clip, nullptr, &area, nullptr, nullptr, brush, brush_origin,
                   RopOfMix(mix));
}

BOOL EngTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL*, RECTL* opaque, BRUSHOBJ* fore,
                BRUSHOBJ* back, POINTL*, MIX) {
  if (!surface || !text || !font || !fore) return FALSE;
  if (!Paintable(surface)) return TRUE;
  if (opaque && back)
    EngBitBlt(surface, nullptr, nullptr, clip, nullptr, opaque, nullptr, nullptr, back, nullptr, 0xF0F0);
  const ULONG colour = BRUSHOBJ_ulGetBrushColor(fore);
  ULONG count = 0;
  GLYPHPOS* glyphs = nullptr;
  STROBJ_vEnumStart(text);
  STROBJ_bEnum(text, &count, &glyphs);
  for (ULONG i = 0; i < count; ++i) {
    HGLYPH hg = glyphs[i].hg;
    GLYPHDATA* data = nullptr;
    if (!FONTOBJ_cGetGlyphs(font, FO_GLYPHBITS, 1, &hg, reinterpret_cast<PVOID*>(&data))) return FALSE;
    const GLYPHBITS* g = data->gdf.pgb;
    const LONG row = (g->sizlBitmap.cx + 7) / 8;
    for (LONG y = 0; y < g->sizlBitmap.cy; ++y)
      for (LONG x = 0; x < g->sizlBitmap.cx; ++x)
        if (g->aj[y * row + x / 8] & (0x80 >> (x % 8)))
          Plot(surface, clip, glyphs[i].ptl.x + g->ptlOrigin.x + x, glyphs[i].ptl.y + g->ptlOrigin.y + y, colour);
  }
  return TRUE;
}
}
