// The origin, scales and clip of a page that the driver does not impose.
#include <vx/paper_lookup.h>

#include "clip/page_clip.h"
#include "model/model_predicates.h"
#include "model/paper_info.h"
#include "page/page_layout.h"
#include "page/page_operators.h"

// Starts from the page's own offsets; the centred fit replaces them only for a differing paper
// without layout or imposition. The shifts are added in both cases.
void CalcPageOrigin(PDEV* pdev, LONG page_counter) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  const DeviceModel* model = ModuleDeviceModel();
  const PageGeometry& page = pdev->WorkGeometry;
  PaperSizeResult paper{};
  PaperMargins margins{};
  GetJobPaperDimensions(model, &job, &paper, &margins);
  const bool same_paper = paper.cx == page.lPaperWidth && paper.cy == page.lPaperLength;
  LONG x = page.lOffsetX, y = page.lOffsetY;
  if (!IsOutputPaperFromOriginal(model, &job) && !same_paper && !job.bLayout && !IsDriverImposition(pdev)) {
    CalcFitPlacement(pdev, &x, &y, nullptr, nullptr);
  }
  LONG shifts[4];
  GetPageShifts(pdev, page_counter, &shifts[0], &shifts[1], &shifts[2], &shifts[3]);
  // The sum is cut to 16 bits, the width SetPageOrigin is written with.
  pdev->ptPageOrigin.x = SHORT(x + shifts[0] + shifts[2]);
  pdev->ptPageOrigin.y = SHORT(y + shifts[1] + shifts[3]);
}

// The origin goes out before the scales, since a translation sent after them would itself be
// scaled.
void PlacePlainPage(PDEV* pdev, LONG page_counter) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  CalcPageOrigin(pdev, page_counter);
  WriteXLSetPageOrigin(pdev);
  if (job.bScaleAuto) {
    LONG zoom_x = kScaleOne, zoom_y = kScaleOne;
    CalcCellZoom(pdev, &zoom_x, &zoom_y);
    WriteXLSetPageScale(pdev, zoom_x, zoom_y);
  } else {
    // The division truncates to whole percent before widening to millionths: nScale 100 with a fit
    // zoom of 141 gives 70, hence 700000. CalcPageFitZoom returns 25 to 400, so the divisor is
    // never 0.
    const LONG scale = job.nScale * 100 / CalcPageFitZoom(pdev) * 10000;
    WriteXLSetPageScale(pdev, scale, scale);
  }
  if (job.nBindingMode == 1) {
    const LONG reduction = CalcBindingReduction(pdev);
    WriteXLSetPageScale(pdev, reduction, reduction);
  }
  const bool poster = job.bNup && job.nNup >= 7 && job.nNup <= 9;
  if (!poster) {
    pdev->Clip.wPageClipState = 0;
    InitPageClip(pdev);
  }
}
