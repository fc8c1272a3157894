// BRUSHOBJ: a solid colour in iSolidColor, or a hatch or pattern that the
// renderer realises through its DrvRealizeBrush when it first asks for it,
// and that the engine realises for itself to draw on its own bitmaps.
#include "objects.h"

namespace plat::engine {

BrushImpl* Impl(BRUSHOBJ* brush) { return reinterpret_cast<BrushImpl*>(brush); }

namespace {

// Unique values of the hatch pattern surfaces: one per hatch style.
constexpr ULONG kHatchUniqBase = 0x100;

// The 8x8 pattern of a hatch: bit set = hatch line.
bool HatchBit(ULONG hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 4;
    case HS_VERTICAL: return x == 4;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x == 7 - y;
    case HS_CROSS: return x == 4 || y == 4;
    case HS_DIAGCROSS: return x == y || x == 7 - y;
    default: return false;
  }
}

// The pixel value of `c` in `format`: RGB on 24 and 32 bits per pixel, and
// black (0) or white (1) by luminance on 1 bit per pixel. Other indexed
// formats have no palette the engine knows: 0xFFFFFFFF.
ULONG PixelOf(COLORREF c, ULONG format) {
  if (format == BMF_24BPP || format == BMF_32BPP) return RgbOf(c);
  if (format != BMF_1BPP) return 0xFFFFFFFF;
  const ULONG luminance = (GetRValue(c) * 299u + GetGValue(c) * 587u + GetBValue(c) * 114u) / 1000u;
  return luminance >= 128 ? 1 : 0;
}

// The brush's colours, rows top-down: the 8x8 hatch or the pattern.
bool BrushColours(const BrushImpl& b, LONG& w, LONG& h, std::vector<COLORREF>& colours) {
  if (b.style == BS_HATCHED) {
    w = h = 8;
    colours.resize(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) colours[y * 8 + x] = HatchBit(b.hatch, x, y) ? b.colour : b.background;
    return true;
  }
  w = b.patternWidth;
  h = b.patternHeight;
  colours = b.pattern;
  return b.style == BS_PATTERN && w > 0 && h > 0 && colours.size() == static_cast<size_t>(w) * h;
}

// Calls the renderer's DrvRealizeBrush. A pattern given as a bitmap goes as
// it is, with its translation. A hatch goes with its index, an 8 x 8 one-bit
// surface (1 on the hatch lines) whose unique value is the hatch's own and a
// two-entry table {background, colour}; a pattern of colours as a 24-bit
// surface (blue, green, red bytes) with the translation that swaps them into
// RGB.
BOOL Realize(BrushImpl& b) {
  if (!b.realize) return FALSE;
  if (b.patternSurface) return b.realize(&b.bo, b.target, b.patternSurface, nullptr, b.patternXlate, HS_DDI_MAX);
  const bool hatched = b.style == BS_HATCHED;
  LONG w = 0, h = 0;
  std::vector<COLORREF> colours;
  if (!hatched && !BrushColours(b, w, h, colours)) return FALSE;
  if (hatched) w = h = 8;
  HBITMAP bitmap = EngCreateBitmap(SIZEL{w, h}, 0, hatched ? BMF_1BPP : BMF_24BPP, BMF_TOPDOWN, nullptr);
  if (!bitmap) return FALSE;
  SURFOBJ* pattern = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  for (LONG y = 0; y < h; ++y) {
    BYTE* row = static_cast<BYTE*>(pattern->pvScan0) + y * pattern->lDelta;
    for (LONG x = 0; x < w; ++x) {
      if (hatched) {
        if (HatchBit(b.hatch, x, y)) row[x / 8] |= BYTE(0x80 >> (x % 8));
        continue;
      }
      const COLORREF c = colours[static_cast<size_t>(y * w + x)];
      row[x * 3] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
  }
  XlateImpl xlate;
  if (hatched) {
    pattern->iUniq = kHatchUniqBase + b.hatch;
    MakeTable(xlate, {RgbOf(b.background), RgbOf(b.colour)});
  } else {
    MakeRedBlueSwap(xlate);
  }
  const BOOL ok = b.realize(&b.bo, b.target, pattern, nullptr, &xlate.xo, hatched ? b.hatch : HS_DDI_MAX);
  EngUnlockSurface(pattern);
  EngDeleteSurface(reinterpret_cast<HSURF>(bitmap));
  return ok;
}

}  // namespace

// A non-solid BRUSHOBJ is always one of the engine's BrushImpl: only the
// engine makes brushes.
bool RealizeForEngine(BRUSHOBJ* brush, ULONG format, EnginePattern& out) {
  if (!brush) return false;
  if (brush->iSolidColor != 0xFFFFFFFF) {
    out = EnginePattern{1, 1, {brush->iSolidColor}};
    return true;
  }
  std::vector<COLORREF> colours;
  if (!BrushColours(*Impl(brush), out.width, out.height, colours)) return false;
  out.pixels.clear();
  for (COLORREF c : colours) {
    out.pixels.push_back(PixelOf(c, format));
    if (out.pixels.back() == 0xFFFFFFFF) return false;
  }
  return true;
}

}  // namespace plat::engine

using namespace plat::engine;

extern "C" {

PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* brush, ULONG size) {
  if (!brush) return nullptr;
  auto* b = Impl(brush);
  b->rbrush.assign((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
  return b->rbrush.data();
}

// The renderer's realisation of the brush, realised now if it has none yet;
// null for a solid brush or when the realisation fails.
PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* brush) {
  if (!brush) return nullptr;
  if (brush->pvRbrush) return brush->pvRbrush;
  if (brush->iSolidColor != 0xFFFFFFFF) return nullptr;
  auto* b = Impl(brush);
  b->rbrush.clear();
  if (!Realize(*b) || b->rbrush.empty()) return nullptr;
  brush->pvRbrush = b->rbrush.data();
  return brush->pvRbrush;
}

ULONG BRUSHOBJ_ulGetBrushColor(BRUSHOBJ* brush) {
  if (!brush) return 0xFFFFFFFF;
  if (brush->iSolidColor != 0xFFFFFFFF) return brush->iSolidColor;
  return RgbOf(Impl(brush)->colour);
}
}
