// EndPage and the job's side counters. A two-sided page uses one side, or
// two when a new sheet must start on an even count; a one-sided page uses a
// whole sheet (two sides), closing a half-used sheet first (three).
#include "model/model_predicates.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"
#include "xl/xl_sequence.h"

LONG CountPageSides(const PDEV* pdev) {
  const bool odd = (pdev->nSides & 1) != 0;
  PageSettingsRecord page;
  CapturePageSettings(pdev, &page);
  if (pdev->byPageDuplex != 1 && IsPaperAcceptedByModel(pdev, &page)) {
    if (!pdev->bNewSheetPending) return 1;
    return odd ? 1 : 2;
  }
  return odd ? 3 : 2;
}

void WriteXLEndPage(PDEV* pdev, WORD copies) {
  const LONG sides = CountPageSides(pdev);
  pdev->nCopySides += sides * LONG(copies);
  pdev->nSides += sides;
  pdev->wLastPageCopies = copies;
  const WORD sent = pdev->wPageCopiesOverride != 0 ? pdev->wPageCopiesOverride : copies;
  XLSequence().UInt16(sent).Attr(xlattr::PageCopies).Op(xlop::EndPage).Write(pdev);
}
