// What tests see of the engine area: clip objects made from a list of
// rectangles, as the graphics host makes them for a drawing call, so that a
// renderer's back ends can be handed each kind of clip directly.
#pragma once

#include <vector>

#include <plat/winddi.h>

namespace plat {

// A clip object with the unique value `uniq`, released with EngDeleteClip.
// No rectangles make a trivial clip over `bounds`; one rectangle a
// rectangular clip (bounds = the rectangle); more a complex clip whose bounds
// enclose them all. The rectangles are taken as given: disjoint, in device
// pixels, right and bottom exclusive. Enumeration and CLIPOBJ_ppoGetPath
// work on it as on the host's own clips.
CLIPOBJ* CreateTestClip(const std::vector<RECTL>& rects, ULONG uniq, const RECTL& bounds = {0, 0, 0, 0});

}  // namespace plat
