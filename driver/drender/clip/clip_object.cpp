// WriteXLClip. Every clip is written inside the printable area of the page
// or cell: a clip rectangle or a clip path is followed by the printable-area
// clip (ClipToPrintableArea), the page clip carries it already.
#include <algorithm>

#include <vx/pclxl_vocabulary.h>

#include "clip/clip_object.h"
#include "clip/page_clip.h"
#include "entry/pdev_state.h"
#include "path/path_object.h"

namespace {

bool SameBounds(const LONG cached[4], const RECTL& r) {
  return cached[0] == r.left && cached[1] == r.top && cached[2] == r.right && cached[3] == r.bottom;
}

bool AlreadyInForce(const PdevClipState& state, const CLIPOBJ& clip) {
  return clip.iUniq == state.dwClipUniq && clip.iDComplexity == DC_RECT && state.abyClipFlags[0] == DC_RECT &&
         SameBounds(state.rcClipBounds, clip.rclBounds);
}

void Remember(PdevClipState& state, const CLIPOBJ& clip) {
  state.dwClipUniq = clip.iUniq;
  state.abyClipFlags[0] = clip.iDComplexity;
  state.abyClipFlags[1] = clip.iFComplexity;
  state.abyClipFlags[2] = clip.iMode;
  state.abyClipFlags[3] = clip.fjOptions;
  if (clip.iDComplexity != DC_RECT) return;
  state.rcClipBounds[0] = clip.rclBounds.left;
  state.rcClipBounds[1] = clip.rclBounds.top;
  state.rcClipBounds[2] = clip.rclBounds.right;
  state.rcClipBounds[3] = clip.rclBounds.bottom;
}

void Forget(PdevClipState& state) {
  state.dwClipUniq = 0;
  for (BYTE& flag : state.abyClipFlags) flag = 0;
}

void ClipToPage(PDEV* pdev) {
  InitPageClip(pdev);
  WriteXLSetClipMode(pdev, xlenum::eNonZeroWinding);
  FreeClipPathCache(pdev);
}

void ClipToRectangle(PDEV* pdev, const RECTL& r) {
  InitPageClip(pdev);
  WriteXLSetClipMode(pdev, xlenum::eEvenOdd);
  // A clip beyond the 16-bit range holds all of it: it is cut, not wrapped.
  auto cut = [](LONG v) { return SHORT(std::clamp<LONG>(v, -32768, 32767)); };
  WriteXLSetClipRectangle(pdev, cut(r.left), cut(r.top), cut(r.right), cut(r.bottom));
  pdev->Clip.wPageClipState = 0;
  ClipToPrintableArea(pdev);
  FreeClipPathCache(pdev);
}

}  // namespace

BOOL WriteXLClip(PDEV* pdev, CLIPOBJ* clip) {
  if (pdev->bClipSuppressed) return 1;
  PdevClipState& state = pdev->Clip;
  if (clip == nullptr) {
    Forget(state);
    ClipToPage(pdev);
    return 1;
  }
  if (AlreadyInForce(state, *clip)) return 1;
  // A clip without a unique value cannot be recognised again, but it
  // replaces the one remembered: a later clip of that value is sent anew.
  if (clip->iUniq != 0)
    Remember(state, *clip);
  else
    Forget(state);
  switch (clip->iDComplexity) {
    case DC_RECT:
      ClipToRectangle(pdev, clip->rclBounds);
      break;
    case DC_COMPLEX: {
      PATHOBJ* path = CLIPOBJ_ppoGetPath(clip);
      if (path == nullptr) break;
      WriteXLPath(pdev, path, TRUE);
      EngDeletePath(path);
      break;
    }
    case DC_TRIVIAL:
      ClipToPage(pdev);
      break;
    default:
      break;
  }
  return 1;
}
