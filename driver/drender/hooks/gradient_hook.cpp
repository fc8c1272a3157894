// DrvGradientFill: the engine draws the gradient into a white 32-bit bitmap
// of the extents' size, and the bitmap goes onto the page clipped to the
// mesh (the rectangles or triangles the gradient covers).
#include <algorithm>
#include <cmath>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "clip/clip_object.h"
#include "clip/page_clip.h"
#include "entry/pdev_state.h"
#include "entry/renderer_entry.h"
#include "hooks/drawing_hooks.h"
#include "image/image_writer.h"
#include "path/path_operators.h"
#include "state/state_operators.h"

namespace {

class GradientCanvas {
 public:
  ~GradientCanvas() {
    if (surface_ != nullptr) EngDeleteSurface(surface_->hsurf);
  }
  SURFOBJ* Make(PDEV* pdev, SIZEL size) {
    HBITMAP bitmap = EngCreateBitmap(size, 0, BMF_32BPP, BMF_TOPDOWN, nullptr);
    if (bitmap == nullptr) return nullptr;
    surface_ = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
    if (surface_ == nullptr || !EngAssociateSurface(surface_->hsurf, static_cast<HDEV>(pdev->hEngineDevice), 0))
      return nullptr;
    RECTL all{0, 0, size.cx, size.cy};
    if (!EngEraseSurface(surface_, &all, 0xFFFFFF)) return nullptr;
    return surface_;
  }

 private:
  SURFOBJ* surface_ = nullptr;
};

// A coordinate of the mesh inside the 16-bit range: a clip beyond it holds
// all of that range.
SHORT Cut(LONG v) { return SHORT(std::clamp<LONG>(v, -32768, 32767)); }

struct Corner {
  double x, y;
};

// One side of the 16-bit box kept of a polygon (Sutherland-Hodgman).
std::vector<Corner> KeepSide(const std::vector<Corner>& in, bool x_axis, double limit, bool upper) {
  std::vector<Corner> out;
  auto c = [&](const Corner& p) { return x_axis ? p.x : p.y; };
  auto inside = [&](const Corner& p) { return upper ? c(p) <= limit : c(p) >= limit; };
  for (size_t i = 0; i < in.size(); ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (limit - c(a)) / (c(b) - c(a));
      out.push_back(Corner{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// A triangle of the mesh as a closed figure; a triangle reaching past the
// 16-bit range is cut to it first, so its points are never wrapped.
void WriteTriangle(PDEV* pdev, const TRIVERTEX& a, const TRIVERTEX& b, const TRIVERTEX& c) {
  std::vector<Corner> figure{{double(a.x), double(a.y)}, {double(b.x), double(b.y)}, {double(c.x), double(c.y)}};
  figure = KeepSide(figure, true, -32768, false);
  figure = KeepSide(figure, true, 32767, true);
  figure = KeepSide(figure, false, -32768, false);
  figure = KeepSide(figure, false, 32767, true);
  if (figure.size() < 3) return;
  std::vector<POINTS> points;
  for (const Corner& p : figure) points.push_back(POINTS{Cut(std::lround(p.x)), Cut(std::lround(p.y))});
  WriteXLSetCursor(pdev, points[0].x, points[0].y);
  WriteXLLinePath(pdev, DWORD(points.size() - 1), points.data() + 1);
  WriteXLCloseSubPath(pdev);
}

// The mesh as the current path: each triangle a closed figure, each
// rectangle a RectanglePath from its upper-left to its lower-right vertex.
// Meshes naming a vertex that is not there are left out.
void WriteMeshPath(PDEV* pdev, const TRIVERTEX* v, ULONG count, PVOID mesh, ULONG mesh_count, ULONG mode) {
  WriteXLNewPath(pdev);
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    for (ULONG i = 0; i < mesh_count; ++i) {
      const GRADIENT_TRIANGLE& t = triangles[i];
      if (t.Vertex1 >= count || t.Vertex2 >= count || t.Vertex3 >= count) continue;
      WriteTriangle(pdev, v[t.Vertex1], v[t.Vertex2], v[t.Vertex3]);
    }
    return;
  }
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  for (ULONG i = 0; i < mesh_count; ++i) {
    const GRADIENT_RECT& r = rects[i];
    if (r.UpperLeft >= count || r.LowerRight >= count) continue;
    const TRIVERTEX& a = v[r.UpperLeft];
    const TRIVERTEX& b = v[r.LowerRight];
    WriteXLRectanglePath(pdev, Cut(a.x), Cut(a.y), Cut(b.x), Cut(b.y));
  }
}

// The clip of the gradient: the call's clip (the page when it has none) and
// within it the mesh.
void ClipToMesh(PDEV* pdev, CLIPOBJ* clip, const TRIVERTEX* v, ULONG count, PVOID mesh, ULONG mesh_count,
                ULONG mode) {
  const bool own_clip = clip != nullptr && clip->iDComplexity != DC_TRIVIAL;
  if (own_clip) {
    WriteXLClip(pdev, clip);
  } else {
    pdev->Clip.wPageClipState = 0;
    InitPageClip(pdev);
  }
  WriteXLSetClipMode(pdev, xlenum::eEvenOdd);
  WriteMeshPath(pdev, v, count, mesh, mesh_count, mode);
  if (own_clip)
    WriteXLSetClipIntersect(pdev);
  else
    WriteXLSetClipReplace(pdev);
}

// The clip in force is no clip object's any more: the next call writes its
// own.
void ForgetClip(PDEV* pdev) {
  PdevClipState& state = pdev->Clip;
  state.wPageClipState = 0;
  state.dwClipUniq = 0;
  for (BYTE& flag : state.abyClipFlags) flag = 0;
  FreeClipPathCache(pdev);
}

}  // namespace

BOOL DrvGradientFill(SURFOBJ* surface, CLIPOBJ* clip, XLATEOBJ* xlate, TRIVERTEX* vertices, ULONG vertex_count,
                     PVOID mesh, ULONG mesh_count, RECTL* bounds, POINTL* dither_origin, ULONG mode) {
  if (dither_origin == nullptr || PdevOfSurface(surface) == nullptr || bounds == nullptr)
    return EngGradientFill(surface, clip, xlate, vertices, vertex_count, mesh, mesh_count, bounds, dither_origin,
                           mode);
  bool discarded = false;
  PDEV* pdev = BeginDrawingCall(surface, &discarded);
  if (discarded) return TRUE;
  RECTL extents = *bounds;
  NormaliseRect(&extents);
  const SIZEL size{extents.right - extents.left, extents.bottom - extents.top};
  if (size.cx <= 0 || size.cy <= 0) return TRUE;
  GradientCanvas canvas;
  SURFOBJ* bitmap = canvas.Make(pdev, size);
  if (bitmap == nullptr) return FALSE;

  // The engine draws at the canvas's origin; the call's clip is applied on
  // the page.
  std::vector<TRIVERTEX> moved(vertices, vertices + (vertices != nullptr ? vertex_count : 0));
  for (TRIVERTEX& v : moved) {
    v.x -= extents.left;
    v.y -= extents.top;
  }
  RECTL local{0, 0, size.cx, size.cy};
  POINTL dither{dither_origin->x - extents.left, dither_origin->y - extents.top};
  const BOOL drawn = EngGradientFill(bitmap, nullptr, xlate, moved.empty() ? nullptr : moved.data(), vertex_count,
                                     mesh, mesh_count, &local, &dither, mode);
  if (!drawn) return FALSE;
  if (vertices == nullptr || vertex_count == 0)
    return OutputBitmap(pdev, clip, bitmap, size, POINTL{0, 0}, &extents, nullptr, nullptr, nullptr, nullptr, 0xCCCC,
                        FALSE, FALSE)
               ? drawn
               : FALSE;
  ClipToMesh(pdev, clip, vertices, vertex_count, mesh, mesh_count, mode);
  const BOOL sent =
      OutputBitmap(pdev, nullptr, bitmap, size, POINTL{0, 0}, &extents, nullptr, nullptr, nullptr, nullptr, 0xCCCC,
                   TRUE, FALSE);
  ForgetClip(pdev);
  return sent ? drawn : FALSE;
}
