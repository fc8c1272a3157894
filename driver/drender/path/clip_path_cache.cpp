// The clip path cache. A path is enumerated twice: once to count its
// records (a new count gets new, zero-filled arrays), once to copy and
// compare each record's points.
#include <cstring>

#include <plat/memory.h>

#include "entry/pdev_state.h"
#include "path/clip_path_cache.h"

namespace {

DWORD CountRecords(PATHOBJ* path) {
  DWORD count = 0;
  PATHOBJ_vEnumStart(path);
  BOOL more = TRUE;
  while (more) {
    PATHDATA data{};
    more = PATHOBJ_bEnum(path, &data);
    if (data.count > 0) ++count;
  }
  return count;
}

bool MakeArrays(PDEV* pdev, DWORD count) {
  FreeClipPathCache(pdev);
  auto* blocks = static_cast<void**>(GlobalAlloc(GMEM_ZEROINIT, SIZE_T(count) * sizeof(void*)));
  auto* sizes = static_cast<DWORD*>(GlobalAlloc(GMEM_ZEROINIT, SIZE_T(count) * sizeof(DWORD)));
  if (blocks == nullptr || sizes == nullptr) {
    if (blocks != nullptr) GlobalFree(blocks);
    if (sizes != nullptr) GlobalFree(sizes);
    return false;
  }
  pdev->ppClipPathBlocks = blocks;
  pdev->pClipPathSizes = sizes;
  pdev->nClipPathRecords = count;
  return true;
}

// Replaces the cached copy of record `index`; true when it was the same.
bool ReplaceRecord(PDEV* pdev, DWORD index, const PATHDATA& data) {
  const SIZE_T bytes = SIZE_T(data.count) * sizeof(POINTFIX);
  void* copy = GlobalAlloc(GMEM_FIXED, bytes);
  if (copy != nullptr) std::memcpy(copy, data.pptfx, bytes);
  void* cached = pdev->ppClipPathBlocks[index];
  const bool same = copy != nullptr && cached != nullptr && pdev->pClipPathSizes[index] == bytes &&
                    std::memcmp(copy, cached, bytes) == 0;
  if (cached != nullptr) GlobalFree(cached);
  pdev->ppClipPathBlocks[index] = copy;
  pdev->pClipPathSizes[index] = copy != nullptr ? DWORD(bytes) : 0;
  return same;
}

}  // namespace

bool CacheClipPath(PDEV* pdev, PATHOBJ* path) {
  const DWORD count = CountRecords(path);
  if (count != pdev->nClipPathRecords || pdev->ppClipPathBlocks == nullptr) {
    if (!MakeArrays(pdev, count)) return false;
  }
  bool same = count > 0;
  DWORD index = 0;
  PATHOBJ_vEnumStart(path);
  BOOL more = TRUE;
  while (more && index < count) {
    PATHDATA data{};
    more = PATHOBJ_bEnum(path, &data);
    if (data.count == 0) continue;
    same = ReplaceRecord(pdev, index++, data) && same;
  }
  return same && index == count;
}
