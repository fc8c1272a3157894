// The border of a cell, drawn after the page body of the cell: the whole
// cell as one rectangle, or with bPageBorder 2 only the edges it shares with
// other cells.
#include "clip/page_clip.h"
#include "layout/cell_layout.h"
#include "layout/sheet_marks.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "path/path_operators.h"
#include "state/state_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

// Draws the border of the cell that holds the page just finished. DrawCellBorder puts the origin
// at the sheet's first cell, sets scale, colours, clip and pen, and then draws either the whole
// rectangle or the inner edges as one path. Line only adds to the current path, so its calls
// belong between WriteXLNewPath and WriteXLPaintPath.
constexpr BYTE kRopCopyPattern = 240;
constexpr BYTE kInnerEdgesOnly = 2;

void Line(PDEV* pdev, LONG x0, LONG y0, LONG x1, LONG y1) {
  WriteXLSetCursor(pdev, x0, y0);
  const POINTS end{SHORT(x1), SHORT(y1)};
  WriteXLLinePath(pdev, 1, &end);
}

}  // namespace

void DrawCellBorder(PDEV* pdev, const OEMDEV& settings, LONG page_counter) {
  const LONG pages = GetLayoutEntry(pdev).nPagesPerSheet;
  if (pages <= 0 || pdev->pCellOrder == nullptr || page_counter <= 0) return;
  // EndXLPage calls this after the counter has moved on, so the finished page is one lower.
  const LONG previous = page_counter - 1;
  // Origin and scale operators build on the current matrix, so the page body's placement is
  // dropped first.
  WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
  LONG shifts[4];
  GetPageShifts(pdev, previous, &shifts[0], &shifts[1], &shifts[2], &shifts[3]);
  const PdevPoint32 first = pdev->CellOrigin[0];
  pdev->ptPageOrigin.x = SHORT(first.x + shifts[0] + shifts[2]);
  pdev->ptPageOrigin.y = SHORT(first.y + shifts[1] + shifts[3]);
  WriteXLSetPageOrigin(pdev);
  const LONG reduction = CalcBindingReduction(pdev);
  WriteXLSetPageScale(pdev, reduction, reduction);

  WriteSheetColorSpace(pdev);
  WriteSheetNullBrush(pdev);
  WriteXLSetROP(pdev, kRopCopyPattern);
  WriteXLSetClipToPage(pdev);
  WriteXLSetFillMode(pdev, 1);
  WriteXLSetLineDash(pdev, nullptr, -1);
  WriteXLSetPenWidth(pdev, 2);
  WriteSheetPenLevel(pdev, 0);

  // At counter 6 with 4 pages per sheet, previous is 5 and entry 1 of the order is read; its low
  // four bits index the 16 cell origins.
  const LONG cell = pdev->pCellOrder[previous % pages] & 15;
  const LayoutEntry& entry = GetLayoutEntry(pdev);
  const LONG columns = pdev->wPageOrientation == 2 ? entry.nColumnsLandscape : entry.nColumnsPortrait;
  const LONG rows = pdev->wPageOrientation == 2 ? entry.nRowsLandscape : entry.nRowsPortrait;
  const LONG x = pdev->CellOrigin[cell].x - first.x, y = pdev->CellOrigin[cell].y - first.y;
  const LONG right = x + pdev->lCellWidth, bottom = y + pdev->lCellHeight;
  if (settings.bPageBorder != kInnerEdgesOnly) {
    WriteXLRectangle(pdev, SHORT(x), SHORT(y), SHORT(right), SHORT(bottom));
    return;
  }
  // In a 2 by 2 grid, cell 1 has column 1 and row 0, so its left and bottom edges are drawn.
  const LONG column = columns > 0 ? cell % columns : 0, row = columns > 0 ? cell / columns : 0;
  bool drawn = false;
  WriteXLNewPath(pdev);
  if (column > 0) Line(pdev, x, y, x, bottom), drawn = true;
  if (column < columns - 1) Line(pdev, right, y, right, bottom), drawn = true;
  if (row > 0) Line(pdev, x, y, right, y), drawn = true;
  if (row < rows - 1) Line(pdev, x, bottom, right, bottom), drawn = true;
  // A cell without neighbours adds no line, and the empty path is not painted.
  if (drawn) WriteXLPaintPath(pdev);
}
