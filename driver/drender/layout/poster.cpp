// Poster sheets: each tile shows the page defined as a stream, enlarged by
// the tiles a side and moved so that the tile's part lies on the sheet;
// what of the enlarged page falls outside the tile is painted white (an
// even-odd fill of the page with the tile cut out). A dashed frame marks
// where the sheets are cut.
#include "layout/cell_layout.h"
#include "layout/sheet_marks.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "path/path_operators.h"
#include "state/state_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

constexpr BYTE kRopCopyPattern = 240;
constexpr LONG kDashStyleDot = 2;

// Device pixels in the units of the enlarged page: divided by tiles x zoom
// (automatic zoom, ten-thousandths) or tiles x manual zoom (per cent).
// FALSE when the divisor is 0 or below.
bool EnlargedUnits(PDEV* pdev, LONG tiles, LONGLONG* numerator, LONGLONG* divisor) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  if (job.bScaleAuto) {
    LONG zoom_x = kScaleOne, zoom_y = kScaleOne;
    CalcCellZoom(pdev, &zoom_x, &zoom_y);
    *numerator = 10000;
    *divisor = LONGLONG(tiles) * (zoom_x / 100);
  } else {
    const LONG fit = CalcPageFitZoom(pdev);
    *numerator = 100;
    *divisor = fit > 0 ? LONGLONG(tiles) * job.nScale * 100 / fit : 0;
  }
  return *divisor > 0;
}

}  // namespace

LONG PosterTilesPerSide(const OEMDEV& settings) {
  if (!settings.bNup) return 1;
  switch (settings.nNup) {
    case 7: return 2;
    case 8: return 3;
    case 9: return 4;
    default: return 1;
  }
}

void DrawPosterTile(PDEV* pdev, LONG page_counter, const char* stream_name, LONG tiles, LONG tile_width,
                    LONG tile_height, LONG column, LONG row) {
  WriteXLOperator(pdev, xlop::PushGS);
  LONG shifts[4];
  GetPageShifts(pdev, page_counter, &shifts[0], &shifts[1], &shifts[2], &shifts[3]);
  LONGLONG numerator = 1, divisor = 1;
  // A zoom that cannot be divided by prints the page as it is placed.
  if (tiles <= 0 || !EnlargedUnits(pdev, tiles, &numerator, &divisor)) {
    WriteXLExecStream(pdev, stream_name);
    WriteXLOperator(pdev, xlop::PopGS);
    return;
  }
  const LONGLONG scale = LONGLONG(tiles) * kScaleOne;
  WriteXLSetPageScale(pdev, LONG(scale), LONG(scale));
  auto units = [&](LONGLONG pixels) { return LONG(pixels * numerator / divisor); };
  const LONG sx = units(shifts[0] + shifts[2]), sy = units(shifts[1] + shifts[3]);
  const LONG tw = units(tile_width), th = units(tile_height);
  pdev->ptPageOrigin.x = SHORT(-column * tw);
  pdev->ptPageOrigin.y = SHORT(-row * th);
  WriteXLSetPageOrigin(pdev);
  WriteXLExecStream(pdev, stream_name);

  WriteSheetColorSpace(pdev);
  WriteSheetBrushLevel(pdev, 255);
  WriteXLSetROP(pdev, kRopCopyPattern);
  WriteXLSetFillMode(pdev, 1);
  WriteXLNewPath(pdev);
  WriteXLRectanglePath(pdev, 0, 0, SHORT(tiles * tw - 1), SHORT(tiles * th - 1));
  const LONG left = column * tw - sx, top = row * th - sy;
  WriteXLRectanglePath(pdev, SHORT(left), SHORT(top), SHORT(left + tw - 1), SHORT(top + th - 1));
  WriteXLPaintPath(pdev);
  WriteXLOperator(pdev, xlop::PopGS);
}

void DrawPosterCutLines(PDEV* pdev, LONG x, LONG y, LONG width, LONG height) {
  if (pdev->DevMode.devmode.oem.nPosterMarginLine == 0) return;
  WriteXLOperator(pdev, xlop::PushGS);
  WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
  pdev->ptPageOrigin.x = SHORT(x);
  pdev->ptPageOrigin.y = SHORT(y);
  WriteXLSetPageOrigin(pdev);
  WriteSheetColorSpace(pdev);
  WriteXLSetFillMode(pdev, 0);
  WriteSheetPenLevel(pdev, 0);
  WriteXLDashStyle(pdev, kDashStyleDot, nullptr, 0);
  WriteSheetNullBrush(pdev);
  WriteXLRectangle(pdev, 0, 0, SHORT(width - 1), SHORT(height - 1));
  WriteXLPaintPath(pdev);
  WriteXLOperator(pdev, xlop::PopGS);
}
