// A page in its cell: the sheet reference taken at the sheet's first page,
// the origin of the cell (scaled towards cell 0 by the binding reduction)
// with the sheet's shifts, the turn of a page whose orientation differs from
// the sheet's first page, and the zooms.
#include <utility>

#include "clip/page_clip.h"
#include "layout/cell_layout.h"
#include "model/model_predicates.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

LONG PagesPerSheet(const PDEV* pdev) { return GetLayoutEntry(pdev).nPagesPerSheet; }

// Pages count from 0: at four pages a sheet, pages 0, 4 and 8 are first. A count of 0 or below
// makes each page a sheet's first and keeps the modulo from dividing by zero.
bool FirstOfSheet(const PDEV* pdev, LONG page_counter) {
  const LONG pages = PagesPerSheet(pdev);
  return pages <= 0 || page_counter % pages == 0;
}

bool In(LONG value, std::initializer_list<LONG> set) {
  for (LONG v : set)
    if (v == value) return true;
  return false;
}

// +90, -90 or 0: the turn of a page of orientation `page` on a sheet whose
// first page had `sheet`.
LONG Turn(const PDEV* pdev, LONG sheet, LONG page, LONG binding) {
  // The booklet counts as a pair layout whatever the N-up mode holds, and its turn ignores the
  // binding: 90 for a portrait page on a landscape sheet, -90 for the reverse. Elsewhere the
  // binding picks the sign: in mode 2, a landscape page on a portrait sheet turns -90 with binding
  // 6 and 90 with binding 0.
  const LONG mode = GetNupMode(pdev);
  const bool booklet = IsDriverBooklet(pdev) != FALSE;
  const bool quad = !booklet && (mode == 2 || mode == 4 || mode == 5);
  const bool pair = booklet || mode == 1 || mode == 3;
  if (quad && sheet == 1 && page == 2) return In(binding, {1, 6, 7, 16, 17}) ? -90 : 90;
  if (pair && sheet == 2 && page == 1) return !booklet && In(binding, {2, 3, 5, 14, 16, 17}) ? -90 : 90;
  if (quad && sheet == 2 && page == 1) return In(binding, {4, 15}) ? 90 : -90;
  if (pair && sheet == 1 && page == 2) return booklet || !In(binding, {0, 14, 15}) ? -90 : 90;
  return 0;
}

void SetOrigin(PDEV* pdev, LONG x, LONG y) {
  pdev->ptPageOrigin.x = SHORT(x);
  pdev->ptPageOrigin.y = SHORT(y);
  WriteXLSetPageOrigin(pdev);
}

// A grid that cannot be formed: the page at full size at its own origin.
void PlaceUnscaled(PDEV* pdev, LONG page_counter) {
  if (!FirstOfSheet(pdev, page_counter)) WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
  SetOrigin(pdev, pdev->WorkGeometry.lOffsetX, pdev->WorkGeometry.lOffsetY);
  pdev->Clip.wPageClipState = 0;
  InitPageClip(pdev);
}

void PlaceInGrid(PDEV* pdev, const OEMDEV& settings, LONG page_counter, LONG mode, LONG page_layout) {
  // The grid comes first because StartCell reads the cell origins, zooms and scaled size it fills
  // in.
  if (!ComputeCellGrid(pdev, settings)) {
    PlaceUnscaled(pdev, page_counter);
    return;
  }
  pdev->pCellOrder = SelectCellOrder(pdev, mode, page_layout);
  StartCell(pdev, settings, page_counter);
}

}  // namespace

void SetupCellPlacement(PDEV* pdev, const OEMDEV& settings, LONG page_counter) {
  // Tested before the N-up mode, so a booklet is placed even when that mode is 0 or 6.
  if (IsDriverBooklet(pdev)) {
    PlaceInGrid(pdev, settings, page_counter, 1, settings.nPageLayout);
    return;
  }
  const LONG mode = GetNupMode(pdev);
  if (mode == 0 || mode == 6) return;
  PlaceInGrid(pdev, settings, page_counter, mode, settings.nPageLayout);
}

void StartCell(PDEV* pdev, const OEMDEV& settings, LONG page_counter) {
  // Page transforms accumulate, so a later page must drop those of the page before it. The first
  // page instead records the orientation and half turn that PlaceCellPage compares each page of
  // the sheet with, so this must run before that call.
  if (!FirstOfSheet(pdev, page_counter)) {
    WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
    WriteXLSetPageScale(pdev, kScaleOne, kScaleOne);
  } else {
    pdev->bSheetOpen = 1;
    pdev->bySheetOrientation = settings.nOrientation;
    pdev->bySheetRotate180 = settings.bRotate180;
    pdev->SheetShift.nSheetBinding = settings.nBinding;
  }
  PlaceCellPage(pdev, page_counter);
  WriteXLSetPageScale(pdev, pdev->lCellZoom[0], pdev->lCellZoom[1]);
  if (!settings.bScaleAuto) {
    const LONG fit = CalcPageFitZoom(pdev);
    // Manual zoom relative to the fit zoom, in ten-thousandths of a per cent: nScale 70 with a fit
    // of 50 gives 140, written as 1400000. It multiplies the cell zoom already set.
    const LONG scale = settings.nScale * 100 / fit * 10000;
    WriteXLSetPageScale(pdev, scale, scale);
  }
  if (settings.nBindingMode == 1) {
    const LONG reduction = CalcBindingReduction(pdev);
    WriteXLSetPageScale(pdev, reduction, reduction);
  }
  pdev->Clip.wPageClipState = 0;
  InitPageClip(pdev);
}

void PlaceCellPage(PDEV* pdev, LONG page_counter) {
  const OEMDEV& page = Job(pdev);
  const LONG f = CalcBindingReduction(pdev) / 10000;  // per cent
  const LONG pages = PagesPerSheet(pdev);
  // With four pages a sheet and nPageLayout 5, page 5 takes entry 1 of {0, 2, 1, 3}, which is cell
  // 2, the lower left. Without an order table the page goes to cell 0.
  const LONG cell = pdev->pCellOrder != nullptr && pages > 0 ? pdev->pCellOrder[page_counter % pages] : 0;
  const PdevPoint32 first = pdev->CellOrigin[0];
  const PdevPoint32 origin = pdev->CellOrigin[cell & 15];
  // Only the distance from cell 0 shrinks: with f 90, first.x 100, origin.x 2000 and no centring,
  // x is 1900 * 90 / 100 + 100 = 1810. The shifts are added afterwards and so stay unreduced.
  LONG x = LONG(LONGLONG(origin.x + pdev->lCentreX - first.x) * f / 100 + first.x);
  LONG y = LONG(LONGLONG(origin.y + pdev->lCentreY - first.y) * f / 100 + first.y);
  LONG shifts[4];
  GetPageShifts(pdev, page_counter, &shifts[0], &shifts[1], &shifts[2], &shifts[3]);
  SetOrigin(pdev, x + shifts[0] + shifts[2], y + shifts[1] + shifts[3]);

  LONG w = LONG(LONGLONG(pdev->lScaledWidth) * f / 100);
  LONG h = LONG(LONGLONG(pdev->lScaledHeight) * f / 100);
  const LONG turn = Turn(pdev, pdev->bySheetOrientation, page.nOrientation, page.nBinding);
  if (turn != 0) {
    // The origin moves to another corner before the turn so that the turned page still covers its
    // area: for 1000 by 1400, -90 starts at (1000, 0) and 90 at (0, 1400). The swap then gives the
    // half turn below the sides as they now lie.
    if (turn < 0) SetOrigin(pdev, w, 0);
    else SetOrigin(pdev, 0, h);
    WriteXLSetPageRotation(pdev, SHORT(turn));
    std::swap(w, h);
  }
  // Only a difference from the sheet's first page needs a half turn, made about the opposite
  // corner.
  if ((page.bRotate180 != 0) != (pdev->bySheetRotate180 != 0)) {
    SetOrigin(pdev, w, h);
    WriteXLSetPageRotation(pdev, 180);
  }
}
