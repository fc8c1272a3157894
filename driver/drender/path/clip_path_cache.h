// The points of the clip path last sent (PDEV nClipPathRecords,
// ppClipPathBlocks, pClipPathSizes: one copy of each path record's points,
// from the global heap), so that the same clip path is not sent twice.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// Stores the points of `path` in the cache and tells whether they equal the
// ones it held, record by record. A copy that cannot be allocated makes the
// path count as changed. Records without points are left out.
bool CacheClipPath(PDEV* pdev, PATHOBJ* path);
