// What the drawing calls of a printer DC share: the DC between StartPage and
// EndPage, the clip and brush objects of one call, a DIB as a source surface,
// and the choice between the renderer's hook and the engine's routine.
#pragma once

#include "printer.h"

namespace plat::engine {

inline constexpr MIX kCopyPen = R2_COPYPEN | (R2_COPYPEN << 8);

// The printer DC of `handle` while a page is open; null (with the last error) otherwise.
PrinterDc* Drawable(HDC handle);

// The clip object of a drawing call: the DC's clip on the page.
struct DrawClip {
  ClipImpl impl;
  explicit DrawClip(PrinterDc& dc);
  // The DC's clip cut to `rects` (device rectangles, disjoint).
  DrawClip(PrinterDc& dc, const std::vector<RECT>& rects);
};

void BuildBrush(PrinterDc& dc, const print::Brush& in, BrushImpl& out);
// False for a pattern brush whose pixels do not fill its size.
bool UsablePattern(const print::Brush& b);

// A DIB (1, 4, 8 bits with a colour table, 24 or 32 bits) as a bitmap surface
// over its bits, with the translation of its pixels to RGB.
class DibSurface {
 public:
  DibSurface() = default;
  DibSurface(const DibSurface&) = delete;
  DibSurface& operator=(const DibSurface&) = delete;
  ~DibSurface();
  // False with ERROR_INVALID_PARAMETER for a DIB of another kind.
  bool Open(const BITMAPINFO* info, const void* bits);
  SURFOBJ* so = nullptr;
  XlateImpl xlate;
  SIZEL size{0, 0};

 private:
  HBITMAP bitmap_ = nullptr;
};

// The renderer's hook `index` when it has one and its surface was associated
// with `flag`; else the engine's routine.
template <typename F>
F HookOr(const PrinterDc& dc, ULONG index, FLONG flag, F engine) {
  const F hook = (SurfaceOf(dc.so)->hooks & flag) ? dc.renderer.Hook<F>(index) : nullptr;
  return hook ? hook : engine;
}

}  // namespace plat::engine
