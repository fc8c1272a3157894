// The tab stream: drawing captured between ESC_BEGINTABCAPTURE and
// ESC_ENDTABCAPTURE becomes the user stream "TABPROC", which a tab page or
// the page it belongs to executes.
#include <memory>

#include "job/job_control.h"
#include "output/capture.h"
#include "output/page_store.h"
#include "overlay/page_streams.h"
#include "page/page_operators.h"
#include "state/state_cache.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

constexpr char kTabStream[] = "TABPROC";

// Falls back to dwLastJobId while dwJobId is 0, so the capture store still gets a job number.
DWORD StoreNumber(const PDEV* pdev) { return pdev->dwJobId != 0 ? pdev->dwJobId : pdev->dwLastJobId; }

}  // namespace

BOOL BeginTabStreamCapture(PDEV* pdev) {
  RemoveDownloadedFonts(pdev);
  WriteXLOperator(pdev, xlop::PushGS);
  ResetXLStateCache(pdev);
  // Made before any capture field changes, so on failure the sink keeps its former target.
  PageDataStore* store = CreateDataStore(StoreNumber(pdev), PAGE_STORE_MEMORY);
  if (store == nullptr) return FALSE;
  // There is room for one saved sink, so captures must not nest: a second begin would overwrite
  // the sink that the end has to bring back.
  pdev->bSavedCaptureActive = pdev->bCaptureActive;
  pdev->pSavedCaptureStore = pdev->pCaptureStore;
  pdev->bCaptureActive = 1;
  pdev->pCaptureStore = store;
  pdev->bTabCaptureOpen = 1;
  pdev->dwTabDefined = 1;
  return TRUE;
}

void EndTabStreamCapture(PDEV* pdev) {
  // An end without an open capture must not write a PopGS that has no PushGS, nor destroy a store
  // that belongs to someone else.
  if (!pdev->bTabCaptureOpen) return;
  PageDataStore* tab = pdev->pCaptureStore;
  pdev->bTabCaptureOpen = 0;
  // Done while the capture store is still the sink, so whatever this writes becomes part of the
  // tab stream.
  RemoveDownloadedFonts(pdev);
  // The former sink has to be back before DefineUserStream, or the definition would be written
  // into the very store it is read from.
  pdev->pCaptureStore = pdev->pSavedCaptureStore;
  pdev->bCaptureActive = pdev->bSavedCaptureActive;
  pdev->pSavedCaptureStore = nullptr;
  pdev->bSavedCaptureActive = 0;
  PageSegment segment{};
  InitPageSegment(&segment, SEGMENT_STREAM, tab, &pdev->PageSettings);
  std::unique_ptr<BYTE[]> buffer(new BYTE[PAGE_STORE_BLOCK]);
  DefineUserStream(pdev, &segment, kTabStream, buffer.get());
  WriteXLOperator(pdev, xlop::PopGS);
  ResetXLStateCache(pdev);
  // Destroyed last, because the segment handed to DefineUserStream reads from this store.
  DestroyDataStore(tab);
}

void PrintTabStreamPage(PDEV* pdev) {
  // WriteXLEndPage adds this page to nSides; putting the old count back keeps the front and back
  // parity of the pages that follow. With 4 sides so far, a one-sided tab page raises the count to
  // 6 and it returns to 4.
  const LONG sides = pdev->nSides;
  pdev->bPrintingTabPage = 1;
  BeginPageFromSettings(pdev);
  pdev->XLState.byPenKind = XL_KIND_UNKNOWN;
  pdev->XLState.wPenWidth = 0;
  RemoveDownloadedFonts(pdev);
  WriteXLExecStream(pdev, kTabStream);
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  WriteXLEndPage(pdev, job.bCollate ? WORD(1) : job.nCopies);
  ResetXLStateCache(pdev);
  pdev->bPrintingTabPage = 0;
  pdev->nSides = sides;
}
