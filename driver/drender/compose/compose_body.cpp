// The body of a composed job: pages in runs of equal booklet state, each run
// printed as a booklet or as plain, N-up, poster or OHP pages.
#include "compose/compose_steps.h"
#include "model/model_predicates.h"

namespace {

bool BookletPage(const PageSettingsRecord& page) {
  return page.nDuplex == 3 && GetModelFlag(kModelFlagBookletByDriver) != 0;
}

}  // namespace

bool ComposeBody(ComposeContext& ctx, LONG page_count, LONG first, LONG end, PageSettingsRecord* booklet) {
  PDEV* pdev = ctx.pdev;
  for (LONG i = first; i < end;) {
    const bool run_booklet = BookletPage(SettingsAt(pdev, i));
    LONG j = i + 1;
    while (j < end && SettingsAt(pdev, j).byJobOpen && BookletPage(SettingsAt(pdev, j)) == run_booklet) ++j;
    pdev->wPageCounter = 0;
    ApplyPageSettings(pdev, SettingsAt(pdev, i));
    if (run_booklet) {
      if ((pdev->nSides & 1) != 0) PrintBlankPage(ctx, SettingsAt(pdev, i));
      if (!ComposeBookletRun(ctx, page_count, i, j, booklet)) return false;
    } else if (!ComposeRun(ctx, i, j)) {
      return false;
    }
    i = j;
  }
  return true;
}
