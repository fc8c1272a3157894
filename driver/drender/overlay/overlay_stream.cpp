// Executing the overlay form stream on the pages its page choice selects.
#include <cstdio>

#include "model/model_predicates.h"
#include "output/overlay_page.h"
#include "overlay/page_streams.h"
#include "page/page_layout.h"
#include "page/page_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

// Emits the operators that run the form's stream, named "O" plus nFormListPos, so position 3 runs
// "O3". ExecOverlayForPage first asks OverlayAppliesToPage whether the current page gets it. The
// PushGS and PopGS pair keeps the clip, origin and scale set here away from whatever the page
// draws next.
void ExecOverlayStream(PDEV* pdev) {
  if (!pdev->bOverlayDefined) return;
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  char name[16];
  std::snprintf(name, sizeof name, "O%d", int(job.nFormListPos));
  WriteXLOperator(pdev, xlop::PushGS);
  WriteXLOperator(pdev, xlop::SetPageDefaultCTM);
  if (job.nFormLaying == 1) WriteXLOperator(pdev, xlop::SetClipToPage);
  // The counter becomes a zero-based index: 3 passes 2, and a counter still at 0 passes 0 instead
  // of going below it.
  CalcPageOrigin(pdev, pdev->wPageCounter != 0 ? pdev->wPageCounter - 1 : 0);
  WriteXLSetPageOrigin(pdev);
  if (job.nBindingMode == 1) {
    const LONG reduction = CalcBindingReduction(pdev);
    WriteXLSetPageScale(pdev, reduction, reduction);
  }
  WriteXLExecStream(pdev, name);
  WriteXLOperator(pdev, xlop::PopGS);
}

void ExecOverlayForPage(PDEV* pdev) {
  const OverlayDriverSheets driver{IsDriverSeparatorPage(pdev) != FALSE, IsDriverFrontCover(pdev) != FALSE,
                                   IsDriverOhpInterleave(pdev) != FALSE};
  if (OverlayAppliesToPage(pdev->DevMode.devmode.oem, pdev->nSides, driver)) ExecOverlayStream(pdev);
}
