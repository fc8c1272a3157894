// The cell grid of a sheet: cells of equal size inside the larger of the
// opposite margins, the zoom that fits the document page (turned for 2-up,
// 6-up and the booklet) into a cell, and each cell's top-left corner.
#include <algorithm>
#include <memory>

#include "entry/renderer_entry.h"
#include "layout/cell_layout.h"
#include "model/model_predicates.h"
#include "page/page_layout.h"

namespace {

// value x 1,000,000 / size, formed as value x 10000 / size x 100.
LONGLONG Ratio(LONGLONG value, LONGLONG size) { return value * 10000 / size * 100; }
// size x zoom / 1,000,000, formed as size x (zoom / 100) / 10000.
LONG Scaled(LONGLONG size, LONGLONG zoom) { return LONG(size * (zoom / 100) / 10000); }

// The document page in the sheet's orientation.
void DocumentGeometry(const PDEV* pdev, LONG orientation, PageGeometry* g) {
  auto copy = std::make_unique<PDEV>(*pdev);
  copy->DevMode.devmode.oem.nOrientation = BYTE(orientation);
  CalcPageGeometry(copy.get(), g);
}

}  // namespace

BOOL ComputeCellGrid(PDEV* pdev, const OEMDEV& settings) {
  const LONG sheet = pdev->wPageOrientation == 2 ? 2 : 1;
  const LayoutEntry& entry = GetLayoutEntry(pdev);
  const LONG columns = sheet == 2 ? entry.nColumnsLandscape : entry.nColumnsPortrait;
  const LONG rows = sheet == 2 ? entry.nRowsLandscape : entry.nRowsPortrait;
  auto copy = std::make_unique<OEMDEV>(settings);
  PageGeometry job{};
  CalcJobPageGeometry(copy.get(), sheet, &job);
  const LONG left = job.lOffsetX, top = job.lOffsetY;
  const LONG right = job.lPhysicalWidth - job.lPrintableWidthPx - left;
  const LONG bottom = job.lPhysicalHeight - job.lPrintableHeightPx - top;
  if (columns <= 0 || rows <= 0) return FALSE;
  const LONG cell_w = (job.lPhysicalWidth - 2 * std::max(left, right)) / columns;
  const LONG cell_h = (job.lPhysicalHeight - 2 * std::max(top, bottom)) / rows;
  PageGeometry page{};
  DocumentGeometry(pdev, sheet, &page);
  const LONG w = page.lPhysicalWidth, h = page.lPhysicalHeight;
  if (cell_w <= 0 || cell_h <= 0 || w <= 0 || h <= 0) return FALSE;

  const LONG mode = GetNupMode(pdev);
  const bool turned = mode == 1 || mode == 3 || IsDriverBooklet(pdev);
  LONGLONG zoom;
  if (turned) {
    zoom = std::min(Ratio(cell_w, h), Ratio(cell_h, w));
    pdev->lScaledWidth = Scaled(h - bottom - top, zoom);
    pdev->lScaledHeight = Scaled(w - right - left, zoom);
  } else {
    zoom = std::min(Ratio(cell_w, w), Ratio(cell_h, h));
    pdev->lScaledWidth = Scaled(w - right - left, zoom);
    pdev->lScaledHeight = Scaled(h - bottom - top, zoom);
  }
  if (zoom <= 0) return FALSE;
  pdev->lCellWidth = cell_w;
  pdev->lCellHeight = cell_h;
  pdev->lCellZoom[0] = pdev->lCellZoom[1] = LONG(zoom);
  pdev->lCentreX = (cell_w - pdev->lScaledWidth) / 2;
  pdev->lCentreY = (cell_h - pdev->lScaledHeight) / 2;
  for (LONG i = 0; i < 16; ++i) {
    pdev->CellOrigin[i].x = left + cell_w * (i % columns);
    pdev->CellOrigin[i].y = top + cell_h * ((i / columns) % rows);
  }
  return TRUE;
}
