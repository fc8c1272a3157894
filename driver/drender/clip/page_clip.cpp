// The page clip and its operators.
#include <algorithm>
#include <memory>
#include <utility>

#include "clip/page_clip.h"
#include "model/model_predicates.h"
#include "model/paper_info.h"
#include "page/page_layout.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

// Works out the area a page may print on and sends it as PCL XL clip operators. InitPageClip
// chooses between a cell rectangle, a scaled paper rectangle and the whole page, and does nothing
// while wPageClipState is set. Operators that install a narrower or different clip clear that
// state and then intersect with the printable area, so drawing stays inside it. Code that replaces
// the clip must do the same, or the next InitPageClip will take the page clip to be still in
// force.
const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

bool CellsImposed(const PDEV* pdev) { return GetNupMode(pdev) != 0 || IsDriverBooklet(pdev); }

bool Poster(const OEMDEV& job) { return job.bNup && job.nNup >= 7 && job.nNup <= 9; }

// The cell's printable size, reduced by the manual zoom of imposed pages.
void ImposedClipSize(const PDEV* pdev, LONG* w, LONG* h) {
  CellPrintableSize(pdev, w, h);
  const OEMDEV& job = Job(pdev);
  // Automatic scaling leaves the cell as it is.
  if (job.bScaleAuto) return;
  // The zoom is the manual scale relative to the fitting one, in percent: scale 80 with a fit of
  // 40 gives 200, which cuts a width of 4000 to 2000. A result of 0 or less leaves the size alone.
  const LONG zoom = job.nScale * 100 / CalcPageFitZoom(pdev);
  if (zoom <= 0) return;
  *w = *w * 100 / zoom;
  *h = *h * 100 / zoom;
}

bool JobPaperIsDevicePaper(const PDEV* pdev) {
  PaperSizeResult paper{};
  PaperMargins margins{};
  GetJobPaperDimensions(ModuleDeviceModel(), &Job(pdev), &paper, &margins);
  // The match is exact and by side, so the same paper with its sides exchanged counts as
  // different.
  return paper.cx == pdev->DeviceGeometry.lPaperWidth && paper.cy == pdev->DeviceGeometry.lPaperLength;
}

}  // namespace

void WriteXLSetPageClipRectangle(PDEV* pdev, WORD left, WORD top, WORD right, WORD bottom) {
  XLSequence()
      .UInt16Box(left, top, right, bottom)
      .Attr(xlattr::BoundingBox)
      .UByte(xlenum::eInterior)
      .Attr(xlattr::ClipRegion)
      .Op(xlop::SetClipRectangle)
      .Write(pdev);
  // Cleared before the intersection, and left at 0 for a direct caller; InitPageClip sets it to 1
  // after this returns.
  pdev->Clip.wPageClipState = 0;
  ClipToPrintableArea(pdev);
}

void WriteXLSetClipRectangle(PDEV* pdev, SHORT left, SHORT top, SHORT right, SHORT bottom) {
  XLSequence()
      .SInt16Box(left, top, right, bottom)
      .Attr(xlattr::BoundingBox)
      .UByte(xlenum::eInterior)
      .Attr(xlattr::ClipRegion)
      .Op(xlop::SetClipRectangle)
      .Write(pdev);
}

// The path must have been built before this call. The clip it makes is not the page clip, so the
// state is cleared to let a later InitPageClip send that again.
void WriteXLSetClipReplace(PDEV* pdev) {
  XLSequence().UByte(xlenum::eInterior).Attr(xlattr::ClipRegion).Op(xlop::SetClipReplace).Write(pdev);
  pdev->Clip.wPageClipState = 0;
  ClipToPrintableArea(pdev);
}

void WriteXLSetClipIntersect(PDEV* pdev) {
  XLSequence().UByte(xlenum::eInterior).Attr(xlattr::ClipRegion).Op(xlop::SetClipIntersect).Write(pdev);
}

void WriteXLSetClipToPage(PDEV* pdev) { WriteXLOperator(pdev, xlop::SetClipToPage); }

void WriteXLSetClipMode(PDEV* pdev, BYTE mode) {
  if (mode == pdev->Clip.byClipMode) return;
  XLSequence().UByte(mode).Attr(xlattr::ClipMode).Op(xlop::SetClipMode).Write(pdev);
  pdev->Clip.byClipMode = mode;
}

void WriteXLRectanglePathBox(PDEV* pdev, WORD left, WORD top, WORD right, WORD bottom) {
  XLSequence().UInt16Box(left, top, right, bottom).Attr(xlattr::BoundingBox).Op(xlop::RectanglePath).Write(pdev);
}

void InitPageClip(PDEV* pdev) {
  if (pdev->Clip.wPageClipState != 0) return;
  LONG w = 0, h = 0;
  const OEMDEV& job = Job(pdev);
  // Imposed cells are tested first: with several pages on a sheet the cell bounds the drawing,
  // whatever the paper.
  if (CellsImposed(pdev)) {
    ImposedClipSize(pdev, &w, &h);
    WriteXLSetPageClipRectangle(pdev, 0, 0, WORD(w), WORD(h));
  } else if ((!IsOutputPaperFromOriginal(ModuleDeviceModel(), &job) && !JobPaperIsDevicePaper(pdev)) ||
             Poster(job)) {
    ScaledPaperClipSize(pdev, &w, &h);
    WriteXLSetPageClipRectangle(pdev, 0, 0, WORD(w), WORD(h));
  } else {
    WriteXLSetClipToPage(pdev);
  }
  // Has to come last, since WriteXLSetPageClipRectangle clears the state on its way.
  pdev->Clip.wPageClipState = 1;
}

void ClipToPrintableArea(PDEV* pdev) {
  LONG w = 0, h = 0;
  if (CellsImposed(pdev)) {
    ImposedClipSize(pdev, &w, &h);
  } else {
    if (IsOutputPaperFromOriginal(ModuleDeviceModel(), &Job(pdev)) || JobPaperIsDevicePaper(pdev)) return;
    ScaledPaperClipSize(pdev, &w, &h);
  }
  WriteXLRectanglePathBox(pdev, 0, 0, WORD(w), WORD(h));
  WriteXLSetClipIntersect(pdev);
}

void CellPrintableSize(const PDEV* pdev, LONG* width, LONG* height) {
  const PageGeometry& d = pdev->DeviceGeometry;
  // The right margin is what the left offset and printable width leave over. With 5000 physical,
  // 4700 printable and an offset of 100 it is 200, and the larger margin taken twice gives a width
  // of 4600.
  const LONG right = d.lPhysicalWidth - d.lPrintableWidthPx - d.lOffsetX;
  const LONG bottom = d.lPhysicalHeight - d.lPrintableHeightPx - d.lOffsetY;
  *width = d.lPhysicalWidth - 2 * std::max(d.lOffsetX, right);
  *height = d.lPhysicalHeight - 2 * std::max(d.lOffsetY, bottom);
  const LONG mode = GetNupMode(pdev);
  if (mode == 1 || mode == 3 || IsDriverBooklet(pdev)) std::swap(*width, *height);
}

void ScaledPaperClipSize(const PDEV* pdev, LONG* width, LONG* height) {
  const PageGeometry& d = pdev->DeviceGeometry;
  const LONG pw = d.lPrintableWidthPx, ph = d.lPrintableHeightPx;
  *width = pw;
  *height = ph;
  const OEMDEV& job = Job(pdev);
  if (job.bScaleAuto || job.nScale <= 0 || pw == 0 || ph == 0) return;
  if (d.lPrintableWidth == 0 || d.lPrintableLength == 0) return;
  // The geometry is computed from a copy, so the job's live settings stay untouched by the call.
  auto settings = std::make_unique<OEMDEV>(job);
  PageGeometry j{};
  CalcJobPageGeometry(settings.get(), job.nOrientation, &j);
  // Job paper against device paper in percent, rounded to nearest. If the smaller ratio reaches
  // the manual scale, the scaled page fits and the full printable area stands.
  const LONGLONG rx = (LONGLONG(j.lPrintableWidth) * 100 + d.lPrintableWidth / 2) / d.lPrintableWidth;
  const LONGLONG ry = (LONGLONG(j.lPrintableLength) * 100 + d.lPrintableLength / 2) / d.lPrintableLength;
  if (std::min(rx, ry) >= job.nScale) return;
  if (job.nDuplex == 3 && !GetModelFlag(kModelFlagBookletByDriver)) return;
  const LONGLONG e = LONGLONG(j.lPrintableWidthPx) * 10000 / pw * 100;
  const LONGLONG f = LONGLONG(j.lPrintableHeightPx) * 10000 / ph * 100;
  // One ratio serves both axes, the tighter one. With pw 4800, a job width of 2400 pixels and
  // scale 80, z is 500000; 5000 * 4800 / 10000 = 2400, and 2400 * 10000 / 8000 = 3000, which
  // covers 2400 again once scaled to 80 percent.
  const LONGLONG z = std::min(e, f);
  const LONGLONG scale = LONGLONG(job.nScale) * 100;
  *width = LONG(LONGLONG(SHORT(z / 100 * pw / 10000)) * 10000 / scale);
  *height = LONG(LONGLONG(SHORT(z / 100 * ph / 10000)) * 10000 / scale);
}
