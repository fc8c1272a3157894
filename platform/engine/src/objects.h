// The engine objects behind the records a renderer sees: each record is the
// first member of a host object that holds what its callbacks enumerate.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <plat/winddi.h>

namespace plat::engine {

struct PathImpl {
  PATHOBJ po{};
  struct Figure {
    std::vector<POINTFIX> points;     // first point starts the figure
    std::vector<bool> bezier;         // per point after the first: reached by a Bézier
    bool closed = false;
  };
  std::vector<Figure> figures;
  size_t enumFigure = 0, enumPoint = 0;
  std::vector<POINTFIX> scratch;
};
PathImpl* Impl(PATHOBJ* path);

struct ClipImpl {
  CLIPOBJ co{};
  std::vector<RECTL> rects;  // disjoint device rectangles; empty with DC_TRIVIAL
  size_t cursor = 0;
};
ClipImpl* Impl(CLIPOBJ* clip);
// A clip object for `rects` inside `bounds` (the surface): none means the surface.
void SetClip(ClipImpl& clip, const std::vector<RECTL>* rects, const RECTL& bounds);

struct SurfaceImpl {
  SURFOBJ so{};
  std::vector<BYTE> pixels;  // bitmap surfaces the engine owns
  HDEV dev = nullptr;
  FLONG hooks = 0;
};
SurfaceImpl* SurfaceOf(HSURF surface);
SurfaceImpl* SurfaceOf(SURFOBJ* surface);
LONG StrideFor(ULONG format, LONG width);
ULONG BitsFor(ULONG format);

struct XlateImpl {
  XLATEOBJ xo{};
  std::vector<ULONG> table;    // source index -> RGB (XO_TABLE)
  std::vector<ULONG> srcPalette;
  ULONG (*map)(ULONG) = nullptr;  // a computed translation, when there is no table
};
XlateImpl* Impl(XLATEOBJ* xlate);
void MakeTrivial(XlateImpl& x);
void MakeTable(XlateImpl& x, std::vector<ULONG> colours);
// Pixels whose bytes are blue, green, red (0x00RRGGBB) to RGB (0x00BBGGRR).
void MakeRedBlueSwap(XlateImpl& x);
// 16-bit pixels of 5 bits each, red highest, to RGB.
void MakeRgb555(XlateImpl& x);

struct XformImpl {
  XFORMOBJ xo{};
  XFORML m{1, 0, 0, 1, 0, 0};
};
XformImpl* Impl(XFORMOBJ* xform);

// What a brush paints, and where the renderer's realisation lives.
struct BrushImpl {
  BRUSHOBJ bo{};
  int style = BS_SOLID;  // BS_SOLID, BS_HATCHED, BS_PATTERN
  COLORREF colour = 0, background = 0xFFFFFF;
  ULONG hatch = 0;
  LONG patternWidth = 0, patternHeight = 0;
  std::vector<COLORREF> pattern;  // rows top-down
  PFN_DrvRealizeBrush realize = nullptr;
  SURFOBJ* target = nullptr;
  SURFOBJ* patternSurface = nullptr;  // a pattern given as a bitmap, realised as it is
  XLATEOBJ* patternXlate = nullptr;
  std::vector<std::max_align_t> rbrush;  // the renderer's realisation
};
BrushImpl* Impl(BRUSHOBJ* brush);

// The engine's own realisation of a brush, for drawing it on one of its
// bitmap surfaces: pixel values in the surface's format, rows top-down; a
// solid brush is one pixel. The renderer's realisation is in a form private
// to it, so the engine never reads that one.
struct EnginePattern {
  LONG width = 0, height = 0;
  std::vector<ULONG> pixels;
  ULONG At(LONG x, LONG y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
// False for a brush without a pattern, or colours the format cannot take.
bool RealizeForEngine(BRUSHOBJ* brush, ULONG format, EnginePattern& out);

struct FontImpl;  // fonts.cpp
struct StrImpl {
  STROBJ so{};
  std::vector<GLYPHPOS> glyphs;
  std::u16string text;
  bool enumerated = false;
  DWORD codePage = 1252;  // of the font's character set
};
StrImpl* Impl(STROBJ* text);
// The code page of a character set: 1252 for ANSI (and the default set), 932
// for Shift-JIS, 0 for the symbol set, the system's for the other sets.
DWORD CodePageOfCharSet(BYTE char_set);

// COLORREF (0x00BBGGRR) to the RGB palette's index value and back are the same bits.
inline ULONG RgbOf(COLORREF c) { return c & 0xFFFFFF; }

}  // namespace plat::engine
