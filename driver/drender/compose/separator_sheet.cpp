// The separator sheet at the start or end of a job: a portrait page from the
// separator tray, framed by a box inside the larger margins, the separator
// contents drawn in it, and a blank back so that it takes a whole sheet.
#include <algorithm>
#include <memory>

#include "compose/compose_steps.h"
#include "separator/separator_page.h"
#include "job/job_control.h"
#include "layout/sheet_marks.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"
#include "path/path_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

struct Box {
  LONG x, y, width, height;
};

// The drawing box on the job paper, in the page's own orientation.
Box DrawingBox(const PDEV* pdev, LONG orientation) {
  auto settings = std::make_unique<OEMDEV>(pdev->DevMode.devmode.oem);
  PageGeometry g{};
  CalcJobPageGeometry(settings.get(), orientation, &g);
  const LONG left = g.lOffsetX, top = g.lOffsetY;
  const LONG right = g.lPhysicalWidth - g.lPrintableWidthPx - left;
  const LONG bottom = g.lPhysicalHeight - g.lPrintableHeightPx - top;
  const LONG across = g.lPhysicalWidth - 2 * std::max(left, right);
  const LONG along = g.lPhysicalHeight - 2 * std::max(top, bottom);
  if (orientation == 1) return Box{left, top, across, along};
  return Box{top, left, along, across};
}

}  // namespace

bool PrintSeparatorSheet(ComposeContext& ctx, bool end_sheet) {
  PDEV* pdev = ctx.pdev;
  const LONG n = LONG(pdev->nPageSegments);
  if (end_sheet && n > 0) FinishSheet(ctx, SettingsAt(pdev, n - 1));
  PageSettingsRecord page{};
  if (n > 0) page = SettingsAt(pdev, end_sheet ? n - 1 : 0);
  else CapturePageSettings(pdev, &page);
  ApplyPageSettings(pdev, page);
  const LONG orientation = page.nOrientation;
  page.nDefaultSource = CoverTray(pdev->DevMode.devmode.oem.CoverPrinter.nSeparatorTray, page);
  page.nOrientation = 1;
  page.bRotate180 = 0;
  BeginComposedPage(ctx, page);
  const Box box = DrawingBox(pdev, orientation);
  WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
  pdev->ptPageOrigin.x = SHORT(box.x);
  pdev->ptPageOrigin.y = SHORT(box.y);
  WriteXLSetPageOrigin(pdev);
  WriteXLSetPageScale(pdev, kScaleOne, kScaleOne);
  WriteSheetNullBrush(pdev);
  WriteXLRectanglePath(pdev, 0, 0, SHORT(box.width), SHORT(box.height));
  WriteXLPaintPath(pdev);
  if (!DrawSeparatorPage(pdev, box.width, box.height, end_sheet ? TRUE : FALSE)) return ComposeFailed(ctx);
  EndComposedPage(ctx, 1);
  ResetXLStateCache(pdev);
  if (PrintsTwoSided(pdev, page)) PrintBlankPage(ctx, page, 1);  // the back as often as the front
  return true;
}
