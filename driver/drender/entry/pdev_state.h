// The state areas of a PDEV that several parts of the renderer share: the
// graphics-state cache, the character attributes, the downloaded-font list,
// the clip and the cached clip path.
#pragma once

#include <vx/pdev.h>

#include "state/state_cache.h"  // FreeXLStateCopies

// The ROP3 a prepared device state remembers.
inline constexpr DWORD kPreparedRop3 = 0x00FC008A;

// Frees the cache's owned copies and gives every field its prepared value:
// the state a page begins with, no font selected.
void PrepareXLState(PDEV* pdev);
// Frees the downloaded-font list's entries, records and array.
void FreeDownloadList(PDEV* pdev);
// A new zeroed list of PDEV_DOWNLOAD_ENTRIES entries with its counts reset;
// FALSE when memory is short (the list is then empty).
BOOL NewDownloadList(PDEV* pdev);
// Frees the cached clip path's blocks, sizes and count.
void FreeClipPathCache(PDEV* pdev);
