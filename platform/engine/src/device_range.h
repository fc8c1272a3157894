// What the renderer can be handed: PCL XL points are signed 16-bit, so the
// host cuts what a drawing call holds to the drawable window (the page and a
// margin around it, inside that range) before it calls a hook. Fills are cut
// exactly, strokes end past the margin, where their caps cannot reach the
// page; a shape wholly outside the window is not drawn at all.
#pragma once

#include <plat/gdi_device.h>

namespace plat::engine {

// The page of `size` device pixels with a margin around it that a stroke's
// cap or a glyph does not cross: at most 8192 pixels, and no more than
// keeps the window and its spans inside the 16-bit range.
RECTL DrawableWindow(SIZEL size);
bool Inside(const RECTL& window, POINT p);

// Whether any point of the path lies outside the window.
bool PathLeaves(const print::Path& path, const RECTL& window);
// The figures of `path`, each closed, cut to the window (for a fill: the
// area inside the window is the same, winding or alternate).
print::Path FillPathIn(const print::Path& path, const RECTL& window);
// The lines of `path` inside the window as open figures (for a stroke).
print::Path StrokePathIn(const print::Path& path, const RECTL& window);
// The line from `a` to `b` cut to the window; false when none of it is inside.
bool ClipLine(POINT& a, POINT& b, const RECTL& window);

// A stretch of a source part onto a target (each may run backwards) cut to
// the window. The source's pixels are split `split` ways along each axis
// when a whole pixel would reach past the 16-bit range: the caller then
// sends a copy of the part with each pixel repeated that many times.
struct StretchCut {
  RECT target;
  RECT part;           // in pixels of the source, or of the split copy
  SIZE split{1, 1};    // how many times each source pixel is repeated
};
// False when the target lies wholly outside the window.
bool CutStretch(const RECT& target, const RECT& part, const RECTL& window, StretchCut& out);

}  // namespace plat::engine
