// Raster drawing on a printer DC: blits with any raster operation, region
// fills and gradients, each handed to the renderer's hook for it when its
// surface asked for that hook, else to the engine's routine.
#include <algorithm>
#include <cstring>

#include "image_cut.h"
#include "printer_drawing.h"

namespace plat::engine {
namespace {

// The operation's truth table is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
BYTE Rop3Of(DWORD rop) { return static_cast<BYTE>(rop >> 16); }
// Entries of the table that differ only in the source bit lie two apart, so shifting by 2 compares
// them. 0xCC leaves 0x33 and reads the source; PATCOPY's 0xF0 leaves 0 and does not.
bool UsesSource(BYTE rop3) { return ((rop3 >> 2) ^ rop3) & 0x33; }
// The pattern bit puts entries four apart: 0xF0 leaves 0x0F and needs the brush, 0xCC leaves 0.
bool UsesPattern(BYTE rop3) { return ((rop3 >> 4) ^ rop3) & 0x0F; }
constexpr BYTE kSrcCopy = 0xCC;

RECTL Normalised(const RECT& r) {
  return RECTL{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

// The vertex indices of one mesh element, or none for an unknown mode.
std::vector<ULONG> Corners(const void* mesh, ULONG i, ULONG mode) {
  // The mode alone tells which record type `mesh` points to, so it has to match what the caller
  // passed.
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto& t = static_cast<const GRADIENT_TRIANGLE*>(mesh)[i];
    return {t.Vertex1, t.Vertex2, t.Vertex3};
  }
  if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
    const auto& r = static_cast<const GRADIENT_RECT*>(mesh)[i];
    return {r.UpperLeft, r.LowerRight};
  }
  return {};
}

// The box of the vertices the mesh uses; false for an unknown mode or a
// vertex index out of range.
bool MeshBounds(const std::vector<TRIVERTEX>& vertices, const void* mesh, ULONG count, ULONG mode, RECTL& box) {
  // The three known modes are 0 to 2, so one comparison refuses the rest before Corners reads the
  // mesh.
  if (!mesh || mode > GRADIENT_FILL_TRIANGLE) return false;
  bool first = true;
  for (ULONG i = 0; i < count; ++i) {
    for (ULONG v : Corners(mesh, i, mode)) {
      // Checked before the vertex is read; it also means that the hook in DrawGradient gets only
      // indices within the list.
      if (v >= vertices.size()) return false;
      const TRIVERTEX& t = vertices[v];
      box = first ? RECTL{t.x, t.y, t.x, t.y}
                  : RECTL{std::min(box.left, t.x), std::min(box.top, t.y), std::max(box.right, t.x),
                          std::max(box.bottom, t.y)};
      first = false;
    }
  }
  // A mesh without elements is valid and has an empty box, which DrawGradient turns into a
  // successful call that draws nothing.
  if (first) box = RECTL{0, 0, 0, 0};
  return true;
}

// A blit that reads the source, cut to the window already.
BOOL DrawCutBlit(PrinterDc& dc, const CutImage& cut, const print::Brush* brush, DWORD rop) {
  const BYTE rop3 = Rop3Of(rop);
  const RECT& target = cut.target;
  const print::SourceImage* source = &cut.source;
  RECTL dest = Normalised(target);
  DibSurface image;
  if (!image.Open(source->info, source->bits)) return FALSE;
  RECTL part = Normalised(source->part);
  // An empty source part draws nothing and counts as success.
  if (part.left == part.right || part.top == part.bottom) return TRUE;
  DrawClip clip(dc);
  BrushImpl paint;
  const bool needs_pattern = UsesPattern(rop3);
  // `brush` can be dereferenced because DrawBlit has already returned when the operation needs a
  // pattern and there is no brush.
  if (needs_pattern) BuildBrush(dc, *brush, paint);
  BRUSHOBJ* bo = needs_pattern ? &paint.bo : nullptr;
  POINTL origin{0, 0};
  // One byte serves the foreground and one the background of a mask. No mask is passed, so both
  // hold the same operation: 0xCC gives 0xCCCC.
  const ROP4 rop4 = ROP4{rop3} | ROP4{rop3} << 8;
  // Exactly one of target and source running backwards mirrors that axis.
  const bool mirror_x = (target.right < target.left) != (source->part.right < source->part.left);
  // Two reversals cancel: a target from 100 to 0 fed from a source part running from 50 to 0 is
  // drawn unmirrored.
  const bool mirror_y = (target.bottom < target.top) != (source->part.bottom < source->part.top);
  // The one-to-one hooks take only a source origin and can neither scale nor mirror, so both sizes
  // must match and no axis may be turned.
  const bool same_size = !mirror_x && !mirror_y && dest.right - dest.left == part.right - part.left &&
                         dest.bottom - dest.top == part.bottom - part.top;
  XLATEOBJ* xlate = &image.xlate.xo;
  if (same_size) {
    POINTL from{part.left, part.top};
    // A plain copy needs no brush or operation code, so it takes the simpler hook.
    if (rop3 == kSrcCopy) {
      auto hook = HookOr(dc, INDEX_DrvCopyBits, HOOK_COPYBITS, &EngCopyBits);
      return hook(dc.so, image.so, &clip.impl.co, xlate, &dest, &from);
    }
    auto hook = HookOr(dc, INDEX_DrvBitBlt, HOOK_BITBLT, &EngBitBlt);
    return hook(dc.so, image.so, nullptr, &clip.impl.co, xlate, &dest, &from, nullptr, bo, &origin, rop4);
  }
  // The edges were put in order above, so swapping them now is what tells the stretch hook to
  // mirror: 10..60 becomes left 60, right 10. The source part stays in order.
  if (mirror_x) std::swap(dest.left, dest.right);
  if (mirror_y) std::swap(dest.top, dest.bottom);
  if (rop3 == kSrcCopy) {
    auto hook = HookOr(dc, INDEX_DrvStretchBlt, HOOK_STRETCHBLT, &EngStretchBlt);
    return hook(dc.so, image.so, nullptr, &clip.impl.co, xlate, nullptr, &origin, &dest, &part, nullptr,
                COLORONCOLOR);
  }
  // Reached when the blit scales or mirrors and also combines with the brush or the destination,
  // which the plain stretch hook cannot express.
  auto hook = HookOr(dc, INDEX_DrvStretchBltROP, HOOK_STRETCHBLTROP, &EngStretchBltROP);
  return hook(dc.so, image.so, nullptr, &clip.impl.co, xlate, nullptr, &origin, &dest, &part, nullptr,
              COLORONCOLOR, bo, rop4);
}

}  // namespace
}  // namespace plat::engine

using namespace plat::engine;

namespace plat::print {

BOOL DrawBlit(HDC handle, const RECT& target, const SourceImage* source, const Brush* brush, DWORD rop) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  const BYTE rop3 = Rop3Of(rop);
  const bool needs_source = UsesSource(rop3), needs_pattern = UsesPattern(rop3);
  // A malformed pattern fails even when the operation would not read the brush.
  if ((needs_source && !source) || (brush && !UsablePattern(*brush))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A pattern operation with no brush, or a hollow one, draws nothing and succeeds.
  if (needs_pattern && (!brush || brush->style == BS_NULL || brush->style == BS_HOLLOW)) return TRUE;
  RECTL dest = Normalised(target);
  if (dest.left == dest.right || dest.top == dest.bottom) return TRUE;
  const RECTL window = DrawableWindow(dc->so->sizlBitmap);
  if (needs_source) {
    CutImage cut;
    // The cut gets the target as given, not `dest`, because the order of its edges still carries
    // the mirroring that DrawCutBlit works out.
    if (!CutImageToWindow(target, *source, window, cut)) return TRUE;
    return DrawCutBlit(*dc, cut, brush, rop);
  }
  // Without a source there is nothing to scale along, so clamping the rectangle is enough.
  dest = RECTL{std::max(dest.left, window.left), std::max(dest.top, window.top), std::min(dest.right, window.right),
               std::min(dest.bottom, window.bottom)};
  if (dest.left >= dest.right || dest.top >= dest.bottom) return TRUE;
  DrawClip clip(*dc);
  BrushImpl paint;
  if (needs_pattern) BuildBrush(*dc, *brush, paint);
  BRUSHOBJ* bo = needs_pattern ? &paint.bo : nullptr;
  POINTL origin{0, 0};
  const ROP4 rop4 = ROP4{rop3} | ROP4{rop3} << 8;
  auto hook = HookOr(*dc, INDEX_DrvBitBlt, HOOK_BITBLT, &EngBitBlt);
  // Operations such as DSTINVERT, 0x55, use neither source nor pattern and pass a null brush as
  // well.
  return hook(dc->so, nullptr, nullptr, &clip.impl.co, nullptr, &dest, nullptr, nullptr, bo, &origin, rop4);
}

BOOL DrawRegion(HDC handle, const std::vector<RECT>& rects, const Brush& brush, int mix) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  if (mix < R2_BLACK || mix > R2_WHITE || !UsablePattern(brush)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (brush.style == BS_NULL || brush.style == BS_HOLLOW) return TRUE;
  // The region becomes the clip itself: the paint hook takes no shape and fills whatever the clip
  // lets through.
  DrawClip clip(*dc, rects);
  if (clip.impl.rects.empty()) return TRUE;  // nothing of the region is inside the clip
  BrushImpl paint;
  BuildBrush(*dc, brush, paint);
  POINTL origin{0, 0};
  auto hook = HookOr(*dc, INDEX_DrvPaint, HOOK_PAINT, &EngPaint);
  // Foreground and background mix are the same: R2_COPYPEN, 13, gives 0x0D0D.
  return hook(dc->so, &clip.impl.co, &paint.bo, &origin, MIX(mix) | MIX(mix) << 8);
}

BOOL DrawGradient(HDC handle, const std::vector<TRIVERTEX>& vertices, const void* mesh, ULONG mesh_count,
                  ULONG mode) {
  PrinterDc* dc = Drawable(handle);
  if (!dc) return FALSE;
  RECTL extents{};
  // Has to come first, as everything below relies on a known mode, a mesh that is not null and
  // indices within range.
  if (!MeshBounds(vertices, mesh, mesh_count, mode, extents)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DrawClip clip(*dc);
  const RECTL& c = clip.impl.co.rclBounds;
  // The extents passed to the renderer cover only what the clip can show; a gradient wholly
  // outside it succeeds without a call.
  extents = RECTL{std::max(extents.left, c.left), std::max(extents.top, c.top), std::min(extents.right, c.right),
                  std::min(extents.bottom, c.bottom)};
  if (extents.left >= extents.right || extents.top >= extents.bottom) return TRUE;
  // The hook takes pointers it may write through, so it gets copies and the caller's vertices and
  // mesh stay as they were.
  std::vector<TRIVERTEX> points = vertices;
  // A triangle record is three ULONGs and a rectangle two, so two triangles take 24 bytes and two
  // rectangles 16.
  const size_t record = mode == GRADIENT_FILL_TRIANGLE ? sizeof(GRADIENT_TRIANGLE) : sizeof(GRADIENT_RECT);
  std::vector<BYTE> shapes(record * mesh_count);
  std::memcpy(shapes.data(), mesh, shapes.size());
  XlateImpl xlate;
  MakeTrivial(xlate);
  POINTL dither{0, 0};
  auto hook = HookOr(*dc, INDEX_DrvGradientFill, HOOK_GRADIENTFILL, &EngGradientFill);
  return hook(dc->so, &clip.impl.co, &xlate.xo, points.data(), static_cast<ULONG>(points.size()), shapes.data(),
              mesh_count, &extents, &dither, mode);
}

}  // namespace plat::print
