// The replay of a captured job: prologue, the overlay form stream, the start
// separator sheet, the copy sets (covers, body, a blank side that finishes
// the last sheet), the end separator sheet and the epilogue.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include <plat/error.h>

#include "compose/composition.h"
#include "compose/compose_steps.h"
#include "overlay/form_file.h"
#include "job/job_control.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "pjl_header/pjl_job_header.h"
#include "spool/spool_writer.h"
#include "xl/xl_encoder.h"
#include "xl/xl_tables.h"

namespace {

// Writes the captured segments back to the spooler in finishing order. ComposeJob sets up one
// ComposeContext and hands it to Compose, which fixes the split into covers and body once and then
// runs ComposeSet for each copy set. A step that fails returns false and leaves its reason in
// ctx.error. ComposeJob then ends any open page, writes the epilogue and only afterwards stops the
// output.
const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

bool SeparatorAt(const PDEV* pdev, bool end_sheet) {
  if (!IsDriverSeparatorPage(pdev)) return false;
  const BYTE mode = Job(pdev).CoverPrinter.nSeparatorMode;
  return end_sheet ? mode == 3 : mode == 1 || mode == 2;
}

bool OverlayWanted(const OEMDEV& job) { return job.bOverlay == 1 && job.nFormListPos != -1 && !job.bCreateForm; }

// The overlay form, loaded into the capture store, becomes stream "O%d".
bool DefineOverlay(ComposeContext& ctx) {
  PDEV* pdev = ctx.pdev;
  if (!LoadOverlayForm(pdev, pdev->pCaptureStore)) return true;  // the job prints without its form
  PageSegment form;
  InitPageSegment(&form, SEGMENT_STREAM, pdev->pCaptureStore, nullptr);
  char name[16];
  std::snprintf(name, sizeof name, "O%d", int(Job(pdev).nFormListPos));
  if (!DefineUserStream(pdev, &form, name, ctx.buffer)) return ComposeFailed(ctx);
  pdev->bOverlayDefined = 1;
  return true;
}

struct JobShape {
  LONG pages;       // n
  LONG front;       // F
  LONG back_mode;   // M
  LONG body_end;    // E
  LONG sets;        // R
};

// Body pages are the half-open range from front to body_end. Ten pages with front mode 3 and back
// mode 3 give front 2 and body_end 8, so pages 2 to 7 are body and 8 and 9 the back cover.
JobShape ShapeOf(const PDEV* pdev) {
  const OEMDEV& job = Job(pdev);
  JobShape s{};
  s.pages = LONG(pdev->nPageSegments);
  if (IsDriverFrontCover(pdev)) {
    if (job.nFrontCoverMode == 2) s.front = std::min<LONG>(s.pages, 1);
    if (job.nFrontCoverMode == 3) s.front = std::min<LONG>(s.pages, 2);
  }
  if (IsDriverBackCover(pdev)) {
    s.back_mode = job.nBackCoverMode;
    // Three pages with a two-page front leave one page for the back, so it is handled as a
    // single-page back cover.
    if (s.back_mode == 3 && s.pages == s.front + 1) s.back_mode = 2;
  }
  s.body_end = s.pages;
  // The lower bound stops a page from serving twice: with one page already used as the front,
  // body_end stays 1 and both body and back cover are empty.
  if (s.back_mode == 2) s.body_end = std::max(s.pages - 1, s.front);
  if (s.back_mode == 3) s.body_end = std::max(s.pages - 2, s.front);
  // Three collated copies with separator mode 1 make three passes over the pages; every other
  // combination makes one.
  s.sets = job.bCollate && IsDriverSeparatorPage(pdev) && job.CoverPrinter.nSeparatorMode == 1 ? job.nCopies : 1;
  return s;
}

// Needs at least one captured page. Side parity must restart at zero, and page 0's settings
// replace whatever the previous set or separator sheet left in the job.
void StartSet(PDEV* pdev) {
  ResetSheetSequence(pdev);
  pdev->wPageOrientation = 0;
  pdev->nSides = 0;
  ApplyPageSettings(pdev, SettingsAt(pdev, 0));
}

bool ComposeSet(ComposeContext& ctx, const JobShape& s) {
  PDEV* pdev = ctx.pdev;
  const OEMDEV& job = Job(pdev);
  StartSet(pdev);
  const bool booklet = IsDriverBooklet(pdev) != FALSE;
  const bool booklet_cover = booklet && ((IsDriverFrontCover(pdev) && job.nFrontCoverMode != 0) ||
                                         (IsDriverBackCover(pdev) && job.nBackCoverMode != 0));
  PageSettingsRecord cover_record{};
  if (booklet_cover) {
    if (!ComposeBookletCover(ctx, s.pages, s.back_mode, s.front, s.body_end, &cover_record)) return false;
  } else if (!booklet && IsDriverFrontCover(pdev)) {
    if (!PrintFrontCoverPages(ctx, s.front)) return false;
  }
  // The cover record filled by ComposeBookletCover reaches the booklet runs through this pointer;
  // null tells them that no booklet cover was composed.
  if (!ComposeBody(ctx, s.pages, s.front, s.body_end, booklet_cover ? &cover_record : nullptr)) return false;
  if (IsDriverBackCover(pdev)) {
    if (s.pages >= s.body_end && !booklet_cover && !PrintBackCoverPages(ctx, s.pages, s.back_mode, s.body_end))
      return false;
  } else {
    // PrintBackCoverPages finishes the body's last sheet itself, so this is needed only when there
    // is no driver back cover.
    FinishSheet(ctx, SettingsAt(pdev, s.pages - 1));
  }
  return true;
}

bool Compose(ComposeContext& ctx) {
  PDEV* pdev = ctx.pdev;
  if (pdev->bPrologueCaptured && pdev->nFrameSegments > 0 && !ReplayPage(ctx, &pdev->pFrameSegments[0]))
    return false;
  if (OverlayWanted(Job(pdev)) && !DefineOverlay(ctx)) return false;
  // ShapeOf reads the same OEMDEV that ApplyPageSettings overwrites, so the split is taken before
  // any page's settings are applied.
  const JobShape s = ShapeOf(pdev);
  if (SeparatorAt(pdev, false)) {
    if (s.pages > 0) ApplyPageSettings(pdev, SettingsAt(pdev, 0));
    if (!PrintSeparatorSheet(ctx, false)) return false;
  }
  // A job without pages skips the sets, yet its separator sheets are still considered.
  for (LONG set = 0; s.pages > 0 && set < s.sets; ++set)
    if (!ComposeSet(ctx, s)) return false;
  return !SeparatorAt(pdev, true) || PrintSeparatorSheet(ctx, true);
}

// The end of the session: the captured epilogue, or, when it could not be
// kept, the same operators and trailer written afresh.
void WriteEpilogue(ComposeContext& ctx) {
  PDEV* pdev = ctx.pdev;
  // A captured prologue occupies frame segment 0 and moves the epilogue to 1.
  const DWORD index = pdev->bPrologueCaptured ? 1 : 0;
  if (index < pdev->nFrameSegments && pdev->pFrameSegments[index].nType == SEGMENT_EPILOGUE &&
      ReplaySegment(pdev, &pdev->pFrameSegments[index], ctx.buffer, nullptr))
    return;
  // An earlier error is kept. Even after a successful composition, falling back to fresh operators
  // makes ComposeJob return FALSE.
  if (ctx.error == 0) ctx.error = GetLastError() != 0 ? GetLastError() : DWORD(ERROR_READ_FAULT);
  WriteXLOperator(pdev, xlop::CloseDataSource);
  WriteXLOperator(pdev, xlop::EndSession);
  WritePjlTrailer(pdev);
}

}  // namespace

BOOL ComposeJob(PDEV* pdev) {
  pdev->bCaptureActive = FALSE;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[PAGE_STORE_BLOCK]);
  const OEMDEV& job = Job(pdev);
  // Three uncollated copies put 3 on each page's end; collated jobs put 1 there.
  ComposeContext ctx{pdev, buffer.get(), WORD(job.bCollate ? 1 : job.nCopies), false, 0};
  if (buffer == nullptr) {
    StopJobOutput(pdev, ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  const bool composed = Compose(ctx);
  // The page has to be closed before the epilogue closes the data source and session.
  if (!composed && ctx.page_open) EndComposedPage(ctx, ctx.copies);
  if (!(pdev->Work.dwJobFlags & PDEV_JOB_STOPPED)) WriteEpilogue(ctx);
  if (pdev->nPageSegments > 0) ApplyPageSettings(pdev, SettingsAt(pdev, 0));
  if (ctx.error == 0) return TRUE;
  // What the stream got so far reaches the spooler before output stops.
  FlushSpoolBuffer(pdev);
  StopJobOutput(pdev, ctx.error);
  return FALSE;
}
