// The small steps every part of a composition uses: settings applied,
// composed pages begun and ended, blank sides, replays, overlay and tab
// stream hooks.
#include "compose/compose_steps.h"

#include <plat/error.h>

#include "overlay/page_streams.h"
#include "entry/renderer_entry.h"
#include "job/job_control.h"
#include "model/model_predicates.h"
#include "output/capture.h"
#include "page/page_operators.h"
#include "page/page_settings_capture.h"

namespace {

// These helpers keep the shared state of a composition consistent: ctx.page_open follows each
// begin and end, ctx.error holds the first failure, and the parity of nSides decides whether a
// sheet still lacks its back. The overlay and tab hooks test the settings themselves, so callers
// invoke them unconditionally around a page's body and end.
constexpr char kTabStream[] = "TABPROC";
constexpr BYTE kTabStreamOnPage = 1;
constexpr BYTE kTabPageAfter = 0;

}  // namespace

void ApplyPageSettings(PDEV* pdev, const PageSettingsRecord& page) {
  RestorePageSettings(&pdev->DevMode.devmode.oem, &page);
  // Geometry is derived from the settings just restored, so the two calls cannot be swapped.
  CalcPageGeometry(pdev, &pdev->WorkGeometry);
}

void BeginComposedPage(ComposeContext& ctx, const PageSettingsRecord& page) {
  // WriteXLBeginPage takes a non-const record, while `page` often refers directly to a captured
  // segment that later steps read again.
  PageSettingsRecord copy = page;
  WriteXLBeginPage(ctx.pdev, &copy);
  ctx.page_open = true;
}

void EndComposedPage(ComposeContext& ctx, WORD copies) {
  WriteXLEndPage(ctx.pdev, copies);
  ctx.page_open = false;
}

void PrintBlankPage(ComposeContext& ctx, const PageSettingsRecord& page) { PrintBlankPage(ctx, page, ctx.copies); }

void PrintBlankPage(ComposeContext& ctx, const PageSettingsRecord& page, WORD copies) {
  BeginComposedPage(ctx, page);
  EndComposedPage(ctx, copies);
  ResetXLStateCache(ctx.pdev);
}

bool PrintsTwoSided(const PDEV* pdev, const PageSettingsRecord& page) {
  return page.nDuplex != 1 && IsPaperAcceptedByModel(pdev, &page);
}

void FinishSheet(ComposeContext& ctx, const PageSettingsRecord& page) {
  // An odd count means only the front is used: with 5 sides a blank one is added, with 6 nothing
  // happens.
  if (PrintsTwoSided(ctx.pdev, page) && (ctx.pdev->nSides & 1) != 0) PrintBlankPage(ctx, page);
}

bool ReplayPage(ComposeContext& ctx, const PageSegment* segment, PageDataStore* target) {
  // Skipping the empty segment counts as success, so such a page still comes out blank instead of
  // ending the job.
  if (segment->pStore != nullptr && segment->dwLength == 0) return true;  // a page that wrote nothing
  if (ReplaySegment(ctx.pdev, segment, ctx.buffer, target)) return true;
  return ComposeFailed(ctx);
}

bool ComposeFailed(ComposeContext& ctx) {
  // The first reason wins; if the thread has no error set, a read fault is recorded, so a failed
  // composition never leaves ctx.error at zero.
  if (ctx.error == 0) ctx.error = GetLastError() != 0 ? GetLastError() : DWORD(ERROR_READ_FAULT);
  return false;
}

void TabBeforeEnd(PDEV* pdev, const PageSettingsRecord& page) {
  // A byTabPageMode other than 0 or 1 makes both tab hooks do nothing.
  if (page.byTabPageMode != kTabStreamOnPage) return;
  RemoveDownloadedFonts(pdev);
  WriteXLExecStream(pdev, kTabStream);
}

void TabAfterEnd(PDEV* pdev, const PageSettingsRecord& page) {
  if (page.byTabPageMode == kTabPageAfter) PrintTabStreamPage(pdev);
}

void OverlayBehind(PDEV* pdev) {
  if (pdev->DevMode.devmode.oem.nFormLaying == 0) ExecOverlayForPage(pdev);
}

void OverlayInFront(PDEV* pdev) {
  if (pdev->DevMode.devmode.oem.nFormLaying == 1) ExecOverlayForPage(pdev);
}

SHORT CoverTray(SHORT tray, const PageSettingsRecord& page) { return tray == 0x7fff ? page.nDefaultSource : tray; }

void AdvanceSideCounter(PDEV* pdev) { pdev->nSides += CountPageSides(pdev); }
