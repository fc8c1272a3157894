// The store operations common to both kinds: creation, reset, bounded write
// and read, and chunked copies between stores.
#include <algorithm>

#include <plat/memory.h>

#include "output/page_store_internal.h"

// Dispatches each store operation on wKind, so callers treat memory and file stores alike.
// CreateDataStore sets wKind before the kind's own set-up, because GrowDataStore refuses a record
// not marked as memory, and frees the record when that set-up fails. Writes raise dwLength only
// once the bytes are in, and reads must start below it, so dwLength bounds what can be read back.
PageDataStore* CreateDataStore(DWORD number, WORD kind) {
  auto* store = static_cast<PageDataStore*>(GlobalAlloc(GPTR, sizeof(PageDataStore)));
  if (store == nullptr) return nullptr;
  if (kind == PAGE_STORE_FILE) {
    store->wKind = PAGE_STORE_FILE;
    if (OpenTempPageFile(store, number)) return store;
  } else {
    store->wKind = PAGE_STORE_MEMORY;
    if (GrowDataStore(store, PAGE_STORE_BLOCK)) return store;
  }
  GlobalFree(store);
  return nullptr;
}

void ResetDataStore(PageDataStore* store, int keep) {
  if (store == nullptr) return;
  // With `keep`, a memory store retains its blocks and their old bytes; the zero length is what
  // stops ReadDataStore from returning them.
  store->dwLength = 0;
  if (store->wKind == PAGE_STORE_FILE) {
    if (keep) TruncateFileStore(store);
    else CloseFileStore(store);
  } else if (!keep) {
    FreeMemoryBlocks(store);
  }
}

void DestroyDataStore(PageDataStore* store) {
  if (store == nullptr) return;
  ResetDataStore(store, 0);
  GlobalFree(store);
}

int WriteDataStore(PageDataStore* store, DWORD offset, const BYTE* bytes, DWORD length) {
  if (store == nullptr || bytes == nullptr || length == 0) return 0;
  // Summed in 64 bits: offset 0xFFFFFFF0 plus length 0x20 would wrap to 0x10 in a DWORD and pass
  // the check.
  const ULONGLONG end = ULONGLONG(offset) + length;
  if (end > 0xFFFFFFFFull) return 0;  // offsets are 32-bit
  const int ok = store->wKind == PAGE_STORE_FILE ? WriteFileStore(store, offset, bytes, length)
                                                 : WriteMemoryStore(store, offset, bytes, length);
  if (ok && end > store->dwLength) store->dwLength = DWORD(end);
  return ok;
}

int ReadDataStore(PageDataStore* store, DWORD offset, BYTE* buffer, DWORD wanted, DWORD* count) {
  if (store == nullptr || buffer == nullptr || count == nullptr) return 0;
  // Both kinds compute dwLength - offset unsigned, which would wrap to a huge count if the offset
  // lay past the end.
  if (offset >= store->dwLength || wanted == 0) return 0;
  return store->wKind == PAGE_STORE_FILE ? ReadFileStore(store, offset, buffer, wanted, count)
                                         : ReadMemoryStore(store, offset, buffer, wanted, count);
}

int CopyDataStore(PageDataStore* source, DWORD source_offset, PageDataStore* target, DWORD target_offset,
                  DWORD length) {
  if (source == nullptr || target == nullptr || source_offset >= source->dwLength) return 0;
  auto* buffer = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, PAGE_STORE_BLOCK));
  if (buffer == nullptr) return 0;
  int ok = 1;
  while (length > 0 && ok) {
    DWORD got = 0;
    // A source that ends early gives a short read first; the next round starts at its end and
    // fails. The copy then returns 0, with the bytes already copied left in the target.
    ok = ReadDataStore(source, source_offset, buffer, std::min(length, PAGE_STORE_BLOCK), &got) && got > 0 &&
         WriteDataStore(target, target_offset, buffer, got);
    source_offset += got;
    target_offset += got;
    length -= ok ? got : 0;
  }
  GlobalFree(buffer);
  return ok;
}
