// Clip objects for tests, built as the host builds a drawing call's clip.
#include <algorithm>

#include <plat/engine_test.h>

#include "objects.h"

namespace plat {

CLIPOBJ* CreateTestClip(const std::vector<RECTL>& rects, ULONG uniq, const RECTL& bounds) {
  CLIPOBJ* clip = EngCreateClip();
  auto* impl = engine::Impl(clip);
  if (rects.empty()) {
    engine::SetClip(*impl, nullptr, bounds);
  } else {
    RECTL all = rects[0];
    for (const RECTL& r : rects)
      all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
             std::max(all.bottom, r.bottom)};
    engine::SetClip(*impl, &rects, all);
  }
  clip->iUniq = uniq;
  return clip;
}

}  // namespace plat
