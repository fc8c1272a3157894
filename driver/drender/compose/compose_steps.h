// The replay of a captured job at its end (composition): the job frame, the
// separator and cover sheets, the body in runs of plain, N-up, poster, OHP
// and booklet pages, and blank sides where a sheet must be finished. Every
// step answers true when all it wrote reached the spooler; a false ends the
// composition, which then closes the stream (the open page ended, the
// epilogue written) and reports the failure at the document's end.
#pragma once

#include <vx/page_settings.h>
#include <vx/pdev.h>

#include "output/page_store.h"

// What the steps of one composition share.
struct ComposeContext {
  PDEV* pdev;
  BYTE* buffer;        // 64 KB for replays and stream bodies
  WORD copies;         // PageCopies of every EndPage
  bool page_open;      // a BeginPage has no EndPage yet
  DWORD error;         // why the composition failed
};

// Captured pages and their settings.
inline const PageSegment* PageAt(const PDEV* pdev, LONG index) { return &pdev->pPageSegments[index]; }
inline const PageSettingsRecord& SettingsAt(const PDEV* pdev, LONG index) { return pdev->pPageSegments[index].Settings; }

// The page's settings into the job's settings, and its page geometry.
void ApplyPageSettings(PDEV* pdev, const PageSettingsRecord& page);
// BeginPage with a copy of `page`; EndPage with `copies`.
void BeginComposedPage(ComposeContext& ctx, const PageSettingsRecord& page);
void EndComposedPage(ComposeContext& ctx, WORD copies);
// A page begun and ended empty.
void PrintBlankPage(ComposeContext& ctx, const PageSettingsRecord& page);
// A blank page printed `copies` times: the back of a sheet whose front says so.
void PrintBlankPage(ComposeContext& ctx, const PageSettingsRecord& page, WORD copies);
// The page may print two-sided (its own sides setting and the model's test).
bool PrintsTwoSided(const PDEV* pdev, const PageSettingsRecord& page);
// A blank page when a two-sided page's sheet has only its front printed.
void FinishSheet(ComposeContext& ctx, const PageSettingsRecord& page);
// Replays a segment to the spooler (or into `target`); false, with the
// reason kept, when its bytes cannot all be read back.
bool ReplayPage(ComposeContext& ctx, const PageSegment* segment, PageDataStore* target = nullptr);
// Marks the composition as failed with the thread's last error.
bool ComposeFailed(ComposeContext& ctx);
// The tab handling of a group: mode 1 executes the tab stream before the
// page ends, mode 0 prints the tab page after it.
void TabBeforeEnd(PDEV* pdev, const PageSettingsRecord& page);
void TabAfterEnd(PDEV* pdev, const PageSettingsRecord& page);
// The overlay of a page: behind the body (nFormLaying 0) or in front (1).
void OverlayBehind(PDEV* pdev);
void OverlayInFront(PDEV* pdev);

// The cover tray: `tray`, or the page's own source when it is 0x7fff.
SHORT CoverTray(SHORT tray, const PageSettingsRecord& page);

bool PrintSeparatorSheet(ComposeContext& ctx, bool end_sheet);
bool PrintFrontCoverPages(ComposeContext& ctx, LONG count);
bool PrintBackCoverPages(ComposeContext& ctx, LONG page_count, LONG mode, LONG first_back);
bool ComposeBody(ComposeContext& ctx, LONG page_count, LONG first, LONG end, PageSettingsRecord* booklet);
bool ComposeRun(ComposeContext& ctx, LONG first, LONG end);
bool ComposeBookletRun(ComposeContext& ctx, LONG page_count, LONG first, LONG end,
                       const PageSettingsRecord* booklet);
bool ComposeBookletCover(ComposeContext& ctx, LONG page_count, LONG back_mode, LONG front_count, LONG first_back,
                         PageSettingsRecord* out);
// Reorders `count` segments (a multiple of 4) into booklet sheet order.
bool OrderBookletPages(PageSegment* segments, LONG count, LONG binding, LONG booklet_order);
bool ComposeBookletSheets(ComposeContext& ctx, PageSegment* segments, LONG count, bool flip);

// Side accounting of a captured page that ends its sheet.
void AdvanceSideCounter(PDEV* pdev);
