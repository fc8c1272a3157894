// The clip of a drawing call (CLIPOBJ) as PCL XL, sent only when it differs
// from the clip in force: the PDEV remembers the unique value, flags and
// bounds of the last clip object (Clip.dwClipUniq, abyClipFlags,
// rcClipBounds) and the points of the last clip path.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// No clip object or a trivial one: the page clip. A rectangular clip: a
// clip rectangle. A complex clip: its path as the clip. Nothing while clip
// output is suppressed (bClipSuppressed). Returns 1.
BOOL WriteXLClip(PDEV* pdev, CLIPOBJ* clip);
