// Memory stores: byte offset o lies in block o / 64 KB at o % 64 KB. Blocks
// are zero-filled, added as the store grows and never moved, so capturing
// never copies bytes already written; only the block-pointer array is
// replaced when the store grows.
#include <algorithm>
#include <cstring>

#include <plat/memory.h>

#include "output/page_store_internal.h"

// Spreads a store's bytes over separately allocated blocks reached through a pointer array. A
// write beyond dwCapacity first has GrowDataStore add whole blocks; writes and reads then copy in
// pieces that stop at block boundaries. ppBlocks, wBlockCount and dwCapacity change together,
// while dwLength is only read here.
int GrowDataStore(PageDataStore* store, DWORD needed_end) {
  if (store == nullptr || store->wKind != PAGE_STORE_MEMORY) return 0;
  // Rounds up to whole blocks: an end of 65536 needs 1, an end of 65537 needs 2. The 64-bit sum
  // cannot wrap near the 4 GB limit.
  const ULONGLONG blocks = (ULONGLONG(needed_end) + PAGE_STORE_BLOCK - 1) / PAGE_STORE_BLOCK;
  // Keeps the count within a WORD and the capacity within a DWORD: 65535 * 65536 is 0xFFFF0000.
  if (blocks > PAGE_STORE_MAX_BLOCKS) return 0;
  const WORD count = std::max<WORD>(store->wBlockCount, WORD(blocks));
  if (count == store->wBlockCount) return 1;
  auto* array = static_cast<BYTE**>(GlobalAlloc(GPTR, sizeof(BYTE*) * count));
  if (array == nullptr) return 0;
  WORD filled = store->wBlockCount;
  if (filled > 0) std::memcpy(array, store->ppBlocks, sizeof(BYTE*) * filled);
  for (; filled < count; ++filled) {
    array[filled] = static_cast<BYTE*>(GlobalAlloc(GPTR, PAGE_STORE_BLOCK));
    if (array[filled] == nullptr) break;
  }
  if (filled < count) {  // keep the store as it was
    // Only the blocks added by this call are freed; the earlier ones still belong to ppBlocks.
    for (WORD i = store->wBlockCount; i < filled; ++i) GlobalFree(array[i]);
    GlobalFree(array);
    return 0;
  }
  // The old array goes only after every new block exists, so a failed growth leaves the store
  // usable.
  GlobalFree(store->ppBlocks);
  store->ppBlocks = array;
  store->wBlockCount = count;
  store->dwCapacity = DWORD(count) * PAGE_STORE_BLOCK;
  return 1;
}

int WriteMemoryStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length) {
  const ULONGLONG end = ULONGLONG(offset) + length;
  if (end > 0xFFFFFFFFull) return 0;
  if (store->dwCapacity < end && !GrowDataStore(store, DWORD(end))) return 0;
  while (length > 0) {
    const DWORD in_block = offset % PAGE_STORE_BLOCK;
    // Ten bytes at offset 65530 go as 6 to the end of block 0 and 4 to the start of block 1.
    const DWORD piece = std::min(length, PAGE_STORE_BLOCK - in_block);
    std::memcpy(store->ppBlocks[offset / PAGE_STORE_BLOCK] + in_block, bytes, piece);
    offset += piece;
    bytes += piece;
    length -= piece;
  }
  return 1;
}

int ReadMemoryStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count) {
  // A request past the end is shortened, not refused: length 100, offset 90 and 50 wanted give 10.
  DWORD remaining = std::min(wanted, store->dwLength - offset);
  *count = remaining;
  while (remaining > 0) {
    const DWORD in_block = offset % PAGE_STORE_BLOCK;
    const DWORD piece = std::min(remaining, PAGE_STORE_BLOCK - in_block);
    std::memcpy(buffer, store->ppBlocks[offset / PAGE_STORE_BLOCK] + in_block, piece);
    offset += piece;
    buffer += piece;
    remaining -= piece;
  }
  return 1;
}

void FreeMemoryBlocks(PageDataStore* store) {
  for (WORD i = 0; i < store->wBlockCount; ++i) GlobalFree(store->ppBlocks[i]);
  GlobalFree(store->ppBlocks);
  // With the fields cleared, a later write can grow the store again from no blocks.
  store->ppBlocks = nullptr;
  store->wBlockCount = 0;
  store->dwCapacity = 0;
}
