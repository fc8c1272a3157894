// Segment lists: contiguous arrays of PageSegment that grow by one entry at a
// time. A list owns its array, never the stores its entries name.
#include <cstring>

#include <plat/memory.h>

#include "output/page_store.h"

void InitPageSegment(PageSegment* segment, LONG type, PageDataStore* store, const PageSettingsRecord* settings) {
  segment->nType = type;
  segment->pStore = store;
  segment->dwOffset = 0;
  segment->dwLength = store != nullptr ? store->dwLength : 0;
  if (settings != nullptr) segment->Settings = *settings;
  else std::memset(&segment->Settings, 0, sizeof segment->Settings);
}

namespace {

// Copies the segment's bytes onto the end of `target` and makes `out` name
// them there; without a target `out` names the segment's own bytes.
bool PlaceSegment(const PageSegment* segment, PageDataStore* target, PageSegment* out) {
  *out = *segment;
  if (target == nullptr) return true;
  const DWORD at = target->dwLength;
  if (!CopyDataStore(segment->pStore, segment->dwOffset, target, at, segment->dwLength)) return false;
  out->pStore = target;
  out->dwOffset = at;
  return true;
}

}  // namespace

PageSegment* CopyPageSegment(const PageSegment* segment, PageDataStore* target) {
  if (segment == nullptr) return nullptr;
  PageSegment placed;
  if (!PlaceSegment(segment, target, &placed)) return nullptr;
  auto* array = static_cast<PageSegment*>(GlobalAlloc(GPTR, sizeof(PageSegment)));
  if (array != nullptr) array[0] = placed;
  return array;
}

PageSegment* AppendPageSegment(PageSegment* array, DWORD count, const PageSegment* segment, PageDataStore* target) {
  if (segment == nullptr) return nullptr;
  if (array == nullptr) return count == 0 ? CopyPageSegment(segment, target) : nullptr;
  if (count == 0) return nullptr;
  PageSegment placed;
  if (!PlaceSegment(segment, target, &placed)) return nullptr;
  auto* grown = static_cast<PageSegment*>(GlobalAlloc(GPTR, sizeof(PageSegment) * (SIZE_T(count) + 1)));
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, array, sizeof(PageSegment) * count);
  grown[count] = placed;
  GlobalFree(array);
  return grown;
}

void FreePageSegments(PageSegment* array) { GlobalFree(array); }
