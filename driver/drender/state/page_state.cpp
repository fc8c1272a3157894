// The graphics-state cache made unknown: the prepared values of the
// PDEV's state areas, the ROP unknown, the cached clip path dropped.
#include "state/page_state.h"

#include "entry/pdev_state.h"

namespace {

constexpr DWORD kUnknownRop3 = 0xFFFFFFFF;

}  // namespace

void ResetGraphicsStateCache(PDEV* pdev) {
  PrepareXLState(pdev);
  pdev->XLState.dwRop3 = kUnknownRop3;
  FreeClipPathCache(pdev);
  pdev->bDrawingStarted = 0;
}
