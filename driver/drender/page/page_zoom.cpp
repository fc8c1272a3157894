// The zooms of a page: the fit of the document paper into the job paper for
// imposed pages, the automatic zoom that fits the document page into the job
// paper, and the centred placement of the zoomed page.
#include <algorithm>
#include <memory>

#include "model/model_predicates.h"
#include "model/paper_info.h"
#include "page/page_layout.h"

namespace {

constexpr LONG kFitZoomNeutral = 100;

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

// The job paper's geometry; the settings are copied, as the substitution of
// the output paper belongs to the job's own settings.
void JobGeometry(const PDEV* pdev, LONG orientation, PageGeometry* g) {
  auto settings = std::make_unique<OEMDEV>(Job(pdev));
  CalcJobPageGeometry(settings.get(), orientation, g);
}

// value x 1,000,000 / size, formed as the driver does (x 10000 / size x 100);
// a size of 0 gives 1.0.
LONG RatioMillionths(LONG value, LONG size) {
  if (size == 0) return kScaleOne;
  return LONG(LONGLONG(value) * 10000 / size * 100);
}

// value x 1,000,000 / size in one step; a size of 0 gives 1.0.
LONGLONG Millionths(LONG value, LONG size) { return size == 0 ? kScaleOne : LONGLONG(value) * kScaleOne / size; }

}  // namespace

LONG CalcPageFitZoom(const PDEV* pdev) {
  const DeviceModel* model = ModuleDeviceModel();
  const OEMDEV& job = Job(pdev);
  if (IsOutputPaperFromOriginal(model, &job) || !IsDriverImposition(pdev)) return kFitZoomNeutral;
  SIZE doc{};
  RECT doc_margins{};
  PaperSizeResult paper{};
  PaperMargins margins{};
  if (!GetPaperSizeAndMargins(pdev, job.nPaperSize, &doc, &doc_margins) ||
      !GetJobPaperDimensions(model, &job, &paper, &margins))
    return kFitZoomNeutral;
  const LONGLONG doc_w = doc.cx - (doc_margins.left + doc_margins.right);
  const LONGLONG doc_l = doc.cy - (doc_margins.top + doc_margins.bottom);
  if (doc_w <= 0 || doc_l <= 0) return kFitZoomNeutral;
  const LONGLONG across = ((paper.cx - (margins.left + margins.right)) * 1000LL / doc_w + 5) / 10;
  const LONGLONG along = ((paper.cy - (margins.top + margins.bottom)) * 1000LL / doc_l + 5) / 10;
  const LONGLONG zoom = std::min(across, along);
  return zoom < 25 || zoom > 400 ? kFitZoomNeutral : LONG(zoom);
}

void CalcCellZoom(const PDEV* pdev, LONG* zoom_x, LONG* zoom_y) {
  const LayoutEntry& entry = GetLayoutEntry(pdev);
  const LONG orientation = entry.nSheetOrientation[GetPageSheetOrientation(pdev) == 1 ? 0 : 1];
  PageGeometry job{};
  JobGeometry(pdev, orientation, &job);
  const PageGeometry& page = pdev->WorkGeometry;
  const LONG zoom = std::min(RatioMillionths(job.lPrintableWidthPx, page.lPrintableWidthPx),
                             RatioMillionths(job.lPrintableHeightPx, page.lPrintableHeightPx));
  *zoom_x = zoom;
  *zoom_y = zoom;
}

void CalcFitPlacement(const PDEV* pdev, LONG* x, LONG* y, LONG* width, LONG* height) {
  const PageGeometry& page = pdev->WorkGeometry;
  LONG place[4] = {page.lOffsetX, page.lOffsetY, page.lPrintableWidthPx, page.lPrintableHeightPx};
  if (!IsDriverImposition(pdev)) {
    PageGeometry job{};
    JobGeometry(pdev, Job(pdev).nOrientation, &job);
    const LONG a = page.lPrintableWidthPx, b = page.lPrintableHeightPx;
    // Ten-thousandths; an empty page keeps its size.
    const LONGLONG z = std::min(Millionths(job.lPrintableWidthPx, a), Millionths(job.lPrintableHeightPx, b)) / 100;
    const LONG w = LONG(a * z / 10000), h = LONG(b * z / 10000);
    const LONG right = job.lPhysicalWidth - job.lPrintableWidthPx - job.lOffsetX;
    const LONG bottom = job.lPhysicalHeight - job.lPrintableHeightPx - job.lOffsetY;
    const LONG mx = LONG(z * std::max(job.lOffsetX, right) / 10000);
    const LONG my = LONG(z * std::max(job.lOffsetY, bottom) / 10000);
    place[0] = mx + (job.lPhysicalWidth - 2 * mx - w) / 2;
    place[1] = my + (job.lPhysicalHeight - 2 * my - h) / 2;
    place[2] = w;
    place[3] = h;
  }
  if (x) *x = place[0];
  if (y) *y = place[1];
  if (width) *width = place[2];
  if (height) *height = place[3];
}
