// DrvResetPDEV: the job moves from the PDEV it started on to the PDEV of new
// settings between two pages. The job header is not written again; the new
// settings change the page (paper, orientation, layout, sides, binding,
// image shift, watermark) while the job's own settings stay as at its start.
#include <cstddef>
#include <cstring>
#include <memory>

#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "job/job_hooks.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "page/page_layout.h"
#include "spool/spool_writer.h"

namespace {

// Hands a running job from one PDEV to another between two pages. DrvResetPDEV ends a page still
// open on the old PDEV, lets TransferJobState move progress, stores and settings, and copies the
// flags, output error, names and ids last. That order matters, because TransferJobState reads the
// new PDEV's dwJobId as it was before the copy. If the job header is written and the new PDEV has
// no job id, the old job settings are merged with the new page settings, and the comparison of old
// and merged settings decides whether a sheet has to end.
OEMDEV& Settings(PDEV* pdev) { return pdev->DevMode.devmode.oem; }

// Bytes [first, last) of the PDEV copied as they are.
void CopySpan(PDEV* to, const PDEV* from, size_t first, size_t last) {
  // The bounds are field offsets, so the declaration order of PDEV decides what is copied: a field
  // added inside a span travels with it. The field at last is excluded.
  std::memcpy(reinterpret_cast<BYTE*>(to) + first, reinterpret_cast<const BYTE*>(from) + first, last - first);
}

// The stores and segment lists change owner.
void MoveCapture(PDEV* to, PDEV* from) {
  // Pointers already held by the receiving PDEV are overwritten, not released, so it has to arrive
  // without stores of its own.
  to->bCaptureActive = from->bCaptureActive;
  to->bResetFontsPerPage = from->bResetFontsPerPage;
  to->pCaptureStore = from->pCaptureStore;
  to->pJobStore = from->pJobStore;
  to->pFrameSegments = from->pFrameSegments;
  to->nFrameSegments = from->nFrameSegments;
  to->pPageSegments = from->pPageSegments;
  to->nPageSegments = from->nPageSegments;
  // Clearing the old pointers leaves each store and list with one owner, so ending the old PDEV
  // cannot release what the new one uses.
  from->pCaptureStore = from->pJobStore = nullptr;
  from->pFrameSegments = from->pPageSegments = nullptr;
  from->nFrameSegments = from->nPageSegments = 0;
  from->bCaptureActive = FALSE;
}

void TakeJobProgress(PDEV* to, PDEV* from) {
  to->wPageCounter = from->wPageCounter;
  to->bSheetOpen = from->bSheetOpen;
  CopySpan(to, from, offsetof(PDEV, CellOrigin), offsetof(PDEV, nImageCompression));
  // The module handle moves like the stores: one PDEV holds it at a time.
  to->hJpegModule = from->hJpegModule;
  from->hJpegModule = nullptr;
  MoveCapture(to, from);
  CopySpan(to, from, offsetof(PDEV, nLastPageSource), offsetof(PDEV, ptPageOrigin));
  to->bySheetOrientation = from->bySheetOrientation;
  to->bySheetRotate180 = from->bySheetRotate180;
  to->SheetShift = from->SheetShift;
  to->bPrologueCaptured = from->bPrologueCaptured;
  to->wPageOrientation = from->wPageOrientation;
  to->dwAppValue = from->dwAppValue;
  to->wPageCopiesOverride = from->wPageCopiesOverride;
  std::memcpy(to->szDriverJobId, from->szDriverJobId, sizeof to->szDriverJobId);
  to->dwDiscardJob = from->dwDiscardJob;
}

// The user's answers of the print-time authentication dialog carry over.
void CopyAuthenticationFields(OEMDEV& to, const OEMDEV& from) {
  to.nUserType = from.nUserType;
  std::memcpy(to.szUserName, from.szUserName, sizeof to.szUserName);
  std::memcpy(to.UserPass, from.UserPass, sizeof to.UserPass);
  to.nUserPassLen = from.nUserPassLen;
  std::memcpy(to.szDepartmentName, from.szDepartmentName, sizeof to.szDepartmentName);
  std::memcpy(to.DepartmentPass, from.DepartmentPass, sizeof to.DepartmentPass);
  to.nDepartmentPassLen = from.nDepartmentPassLen;
  to.nServerSetting = from.nServerSetting;
  std::memcpy(to.szTreeDomainName, from.szTreeDomainName, sizeof to.szTreeDomainName);
  std::memcpy(to.szExpenseCode, from.szExpenseCode, sizeof to.szExpenseCode);
  std::memcpy(to.ExpenseCodePass, from.ExpenseCodePass, sizeof to.ExpenseCodePass);
  to.nExpenseCodePassLen = from.nExpenseCodePassLen;
}

// The old settings with the page-level fields of the new ones.
void KeepJobSettings(OEMDEV& settings, const OEMDEV& old_settings) {
  // The parameter is both the source of the page fields and the target of the next assignment, so
  // its values are set aside first.
  const auto page = std::make_unique<OEMDEV>(settings);
  settings = old_settings;
  const OEMDEV& p = *page;
  settings.nOrientation = p.nOrientation;
  settings.nPaperSize = p.nPaperSize;
  settings.sizPaper = p.sizPaper;
  settings.nScale = p.nScale;
  settings.nDefaultSource = p.nDefaultSource;
  settings.nMediaType = p.nMediaType;
  settings.nOutPaperSize = p.nOutPaperSize;
  settings.sizOutPaper = p.sizOutPaper;
  settings.bNup = p.bNup;
  settings.nNup = p.nNup;
  settings.nPageLayout = p.nPageLayout;
  settings.bPageBorder = p.bPageBorder;
  settings.bRotate180 = p.bRotate180;
  settings.nDuplex = p.nDuplex;
  settings.bBinding = p.bBinding;
  settings.nBinding = p.nBinding;
  settings.bBindingSame = p.bBindingSame;
  settings.byBindingUnit = p.byBindingUnit;
  settings.nBindingUp = p.nBindingUp;
  settings.nBindingDown = p.nBindingDown;
  settings.nBindingUp_Inch = p.nBindingUp_Inch;
  settings.nBindingDown_Inch = p.nBindingDown_Inch;
  settings.nBindingMode = p.nBindingMode;
  settings.bImgShift = p.bImgShift;
  settings.byImageShiftUnit = p.byImageShiftUnit;
  // One copy covers the fields from nFrontImgShiftX through nBackImgShiftY_Inch inclusive, which
  // relies on them staying adjacent in OEMDEV.
  std::memcpy(&settings.nFrontImgShiftX, &p.nFrontImgShiftX,
              offsetof(OEMDEV, nBackImgShiftY_Inch) + sizeof p.nBackImgShiftY_Inch - offsetof(OEMDEV, nFrontImgShiftX));
  settings.bWmk = p.bWmk;
  settings.wWmkListPos = p.wWmkListPos;
  settings.WmkInfo = p.WmkInfo;
}

// A changed paper starts on a new sheet: an odd side count closes the
// half-used one.
void CountNewSheet(PDEV* pdev) {
  // With nSides 3 and nCopies 2, nSides becomes 4 and nCopySides grows by 2; an even count leaves
  // both alone.
  if ((pdev->nSides & 1) == 0) return;
  pdev->nCopySides += Settings(pdev).nCopies;
  pdev->nSides += 1;
}

// The sheet the old settings imposed ends with them.
void EndOldSheet(PDEV* old_pdev, PDEV* new_pdev, bool paper_changed) {
  // The old counter is still intact, since the transfer copied it without clearing it. After 6
  // pages at 4 per sheet the remainder is 2, so a sheet is still open.
  const LONG pages = GetLayoutEntry(old_pdev).nPagesPerSheet;
  if (pages > 0 && old_pdev->wPageCounter % pages != 0) {
    // EndPage goes out through the old PDEV, so the sheet gets the copy count it was printed
    // under. The new PDEV had inherited the open-sheet mark, which is therefore cleared.
    EndXLSheet(old_pdev);
    new_pdev->bSheetOpen = 0;
  } else if (paper_changed) {
    CountNewSheet(new_pdev);
  }
  // At 0 the next imposed page starts a sheet with its own BeginPage.
  new_pdev->wPageCounter = 0;
}

}  // namespace

void TransferJobState(PDEV* old_pdev, PDEV* new_pdev) {
  const bool header_written = old_pdev->bJobHeaderWritten != 0;
  if (!header_written && old_pdev->dwJobId == 0) return;
  // Both steps come before TakeJobProgress, which takes the capture stores and clears
  // bCaptureActive on the old PDEV; afterwards the append would be skipped.
  if (new_pdev->dwJobId == 0 && header_written) {
    RemoveDownloadedFonts(old_pdev);
    if (old_pdev->bCaptureActive) AppendCaptureToSegment(old_pdev);
  }
  TakeJobProgress(new_pdev, old_pdev);
  // This copy counts when the function returns before KeepJobSettings, which would otherwise bring
  // the old answers along with the other job settings.
  if (old_pdev->DevMode.DevDMode.DevOption.nAuthDialogOnPrint != 0)
    CopyAuthenticationFields(Settings(new_pdev), Settings(old_pdev));
  new_pdev->DevMode.DevDMode.DevOption = old_pdev->DevMode.DevDMode.DevOption;
  new_pdev->bNewSheetPending = 0;
  if (new_pdev->dwJobId != 0 || !header_written) return;

  // The merge comes before the comparisons, so a field outside the page-level list, such as
  // nBookletOrder, cannot count as a change.
  KeepJobSettings(Settings(new_pdev), Settings(old_pdev));
  const bool paper_changed = IsPaperChanged(Settings(old_pdev), Settings(new_pdev));
  const bool imposed = IsDriverImposition(new_pdev);
  // Captured pages are composed later, so no sheet is ended here; only the counter restarts.
  if (new_pdev->bCaptureActive) {
    if (imposed && (paper_changed || IsLayoutChanged(Settings(old_pdev), Settings(new_pdev))))
      new_pdev->wPageCounter = 0;
    return;
  }
  if (!imposed) {
    if (paper_changed) CountNewSheet(new_pdev);
    return;
  }
  // With paper and layout unchanged, the next page takes the next cell of the sheet in progress.
  if (!paper_changed && !IsLayoutChanged(Settings(old_pdev), Settings(new_pdev))) return;
  EndOldSheet(old_pdev, new_pdev, paper_changed);
}

BOOL DrvResetPDEV(DHPDEV old_handle, DHPDEV new_handle) {
  if (!IsValidPdev(old_handle) || !IsValidPdev(new_handle)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  PDEV* old_pdev = reinterpret_cast<PDEV*>(old_handle);
  PDEV* new_pdev = reinterpret_cast<PDEV*>(new_handle);
  // The page has to end while the old PDEV still holds the counter, capture state and settings
  // that EndXLPage reads.
  if (old_pdev->Work.dwJobFlags & PDEV_JOB_PAGE_OPEN) EndXLPage(old_pdev);
  TransferJobState(old_pdev, new_pdev);
  // The flush follows the transfer because the transfer can still write font removals and an
  // EndPage through the old PDEV.
  FlushSpoolBuffer(old_pdev);
  new_pdev->Work.dwJobFlags = old_pdev->Work.dwJobFlags;
  // Copied after the last output of the old PDEV, so a failure during the handover is still
  // reported by the later document hooks.
  new_pdev->Work.dwOutputError = old_pdev->Work.dwOutputError;
  std::memcpy(new_pdev->szPortName, old_pdev->szPortName, sizeof new_pdev->szPortName);
  if (old_pdev->szDocName[0] != 0)
    std::memcpy(new_pdev->szDocName, old_pdev->szDocName, sizeof new_pdev->szDocName);
  if (old_pdev->dwJobId != 0) new_pdev->dwJobId = old_pdev->dwJobId;
  new_pdev->dwLastJobId = old_pdev->dwLastJobId;
  // StartXLJob returns early when this is set, so the PJL header and session are not written
  // twice.
  new_pdev->bJobHeaderWritten = old_pdev->bJobHeaderWritten;
  return TRUE;
}
