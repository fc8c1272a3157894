// WriteXLPath: the records of a PATHOBJ as path operators. A record is a run
// of points of one kind (lines or Béziers) with flags telling whether it
// begins a figure (its first point is the figure's start), ends it, and
// closes it. Records whose flags say anything else are not written.
#include <algorithm>
#include <memory>
#include <new>

#include "clip/page_clip.h"
#include "path/clip_path_cache.h"
#include "path/path_object.h"
#include "path/path_operators.h"
#include "state/state_operators.h"
#include <vx/pclxl_vocabulary.h>

namespace {

class PathWriter {
 public:
  explicit PathWriter(PDEV* pdev) : pdev_(pdev) {}

  void Record(const PATHDATA& data) {
    const DWORD n = data.count;
    const FLONG flags = data.flags;
    if (n == 0) return;
    // A record whose copy cannot be had loses its points but still closes.
    std::unique_ptr<POINTS[]> points(new (std::nothrow) POINTS[n]);
    if (points) {
      for (DWORD i = 0; i < n; ++i) points[i] = DevicePathPoint(pdev_, data.pptfx[i]);
      Points(points.get(), n, flags);
    }
    if ((flags & PD_ENDSUBPATH) && (flags & PD_CLOSEFIGURE)) WriteXLCloseSubPath(pdev_);
  }

 private:
  void Points(POINTS* points, DWORD n, FLONG flags) {
    const bool bezier = (flags & PD_BEZIERS) != 0;
    bool written = false;
    if (flags & PD_BEGINSUBPATH) {
      WriteXLSetCursor(pdev_, points[0].x, points[0].y);
      last_ = points[0];
      if (n > 1) {
        Write(points + 1, n - 1, bezier);
        written = true;
      }
    } else if (flags == 0 || flags == PD_BEZIERS) {
      Write(points, n, bezier);
      written = true;
    }
    if ((flags & PD_ENDSUBPATH) && !written) Write(points, n, bezier);
  }

  // Points from the last point on; the last of them becomes the last point.
  void Write(POINTS* points, DWORD n, bool bezier) {
    const POINTS end = points[n - 1];
    if (pdev_->bWatermarkDrawing) {
      if (bezier)
        WriteXLBezierPath(pdev_, n, points);
      else
        WriteXLLinePath(pdev_, n, points);
    } else if (bezier) {
      WriteXLBezierRelPath(pdev_, n, points, MakeRelBezierPoints(points, last_, n));
    } else {
      WriteXLLineRelPath(pdev_, n, points, MakeRelLinePoints(points, last_, n));
    }
    last_ = end;
  }

  PDEV* pdev_;
  POINTS last_{};
};

}  // namespace

POINTS DevicePathPoint(const PDEV* pdev, POINTFIX point) {
  LONG x = point.x, y = point.y;
  if (pdev->bWatermarkDrawing) {
    x = std::clamp<LONG>(x, -0x7FFF0, 0x7FFFF);
    y = std::clamp<LONG>(y, -0x7FFF0, 0x7FFFF);
  }
  return POINTS{SHORT(x >> 4), SHORT(y >> 4)};
}

BOOL WriteXLPath(PDEV* pdev, PATHOBJ* path, BOOL clip) {
  if (clip) {
    if (CacheClipPath(pdev, path)) return 1;
    InitPageClip(pdev);
    WriteXLSetClipMode(pdev, xlenum::eEvenOdd);
    WriteXLNewPath(pdev);
  }
  PathWriter writer(pdev);
  PATHOBJ_vEnumStart(path);
  BOOL more = TRUE;
  while (more) {
    PATHDATA data{};
    more = PATHOBJ_bEnum(path, &data);
    writer.Record(data);
  }
  if (clip) WriteXLSetClipReplace(pdev);
  return 1;
}
