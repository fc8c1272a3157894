// Heap, Local and Global blocks: one allocator under all three. Each block
// carries a 16-byte header (its size and, for movable Global blocks, a lock
// count), so the Size functions work and the data stays 16-byte aligned.
// Movable blocks do not move: the handle is the data pointer. A private heap
// (HeapCreate) keeps the list of its blocks so that HeapDestroy frees those
// still allocated; any other heap handle is the process heap.
#include <plat/error.h>
#include <plat/memory.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#define ERROR_NOT_LOCKED 158L

namespace {
struct alignas(16) Header {
  SIZE_T size;
  DWORD locks;
  BOOL movable;
};
static_assert(sizeof(Header) == 16);

Header* HeaderOf(LPCVOID block) { return const_cast<Header*>(static_cast<const Header*>(block) - 1); }

LPVOID Allocate(SIZE_T bytes, bool zero, bool movable) {
  if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
  void* raw = zero ? std::calloc(1, sizeof(Header) + bytes) : std::malloc(sizeof(Header) + bytes);
  if (!raw) return nullptr;
  auto* header = new (raw) Header{bytes, 0, movable};
  return header + 1;
}

void Release(LPVOID block) { std::free(HeaderOf(block)); }

// Sets the last error the Local and Global functions report on failure.
LPVOID AllocateOrFail(SIZE_T bytes, bool zero, bool movable) {
  LPVOID block = Allocate(bytes, zero, movable);
  if (!block) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

int g_process_heap;  // its address is the process heap's handle

struct PrivateHeap {
  std::set<LPVOID> blocks;
};

std::mutex& HeapLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::set<PrivateHeap*>& PrivateHeaps() {
  static auto* heaps = new std::set<PrivateHeap*>;
  return *heaps;
}

// The private heap behind a handle (the lock held), or null for the process heap.
PrivateHeap* PrivateOf(HANDLE heap) {
  auto* candidate = static_cast<PrivateHeap*>(heap);
  return PrivateHeaps().count(candidate) ? candidate : nullptr;
}

void Track(HANDLE heap, LPVOID old_block, LPVOID new_block) {
  std::lock_guard lock(HeapLock());
  PrivateHeap* owner = PrivateOf(heap);
  if (owner == nullptr) return;
  if (old_block) owner->blocks.erase(old_block);
  if (new_block) owner->blocks.insert(new_block);
}
}  // namespace

extern "C" HANDLE GetProcessHeap() { return &g_process_heap; }

// The sizes only describe the real platform's reservation; blocks are taken
// as they are asked for.
extern "C" HANDLE HeapCreate(DWORD, SIZE_T, SIZE_T) {
  auto* heap = new (std::nothrow) PrivateHeap;
  if (heap == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard lock(HeapLock());
  PrivateHeaps().insert(heap);
  return heap;
}

extern "C" BOOL HeapDestroy(HANDLE heap) {
  PrivateHeap* owner = nullptr;
  {
    std::lock_guard lock(HeapLock());
    owner = PrivateOf(heap);
    if (owner != nullptr) PrivateHeaps().erase(owner);
  }
  if (owner == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  for (LPVOID block : owner->blocks) Release(block);
  delete owner;
  return TRUE;
}

extern "C" LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  LPVOID block = Allocate(bytes, flags & HEAP_ZERO_MEMORY, false);
  Track(heap, nullptr, block);
  return block;
}

// A grown block keeps its contents; with HEAP_ZERO_MEMORY the new tail is zero.
extern "C" LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes) {
  if (!block || bytes > SIZE_MAX - sizeof(Header)) return nullptr;
  SIZE_T old_size = HeaderOf(block)->size;
  void* raw = std::realloc(HeaderOf(block), sizeof(Header) + bytes);
  if (!raw) return nullptr;
  auto* header = static_cast<Header*>(raw);
  header->size = bytes;
  if ((flags & HEAP_ZERO_MEMORY) && bytes > old_size)
    std::memset(reinterpret_cast<BYTE*>(header + 1) + old_size, 0, bytes - old_size);
  Track(heap, block, header + 1);
  return header + 1;
}

extern "C" BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  Track(heap, block, nullptr);
  if (block) Release(block);
  return TRUE;
}

extern "C" SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID block) {
  return block ? HeaderOf(block)->size : static_cast<SIZE_T>(-1);
}

extern "C" HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return AllocateOrFail(bytes, flags & LMEM_ZEROINIT, false); }

extern "C" HLOCAL LocalFree(HLOCAL block) {
  if (block) Release(block);
  return nullptr;
}

extern "C" SIZE_T LocalSize(HLOCAL block) { return block ? HeaderOf(block)->size : 0; }

extern "C" HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  return AllocateOrFail(bytes, flags & GMEM_ZEROINIT, flags & GMEM_MOVEABLE);
}

extern "C" LPVOID GlobalLock(HGLOBAL block) {
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Header* header = HeaderOf(block);
  if (header->movable) ++header->locks;
  return block;
}

// For a movable block: nonzero while still locked; zero with NO_ERROR once
// unlocked, zero with ERROR_NOT_LOCKED if it was not locked. A fixed block is
// never locked and answers nonzero.
extern "C" BOOL GlobalUnlock(HGLOBAL block) {
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Header* header = HeaderOf(block);
  if (!header->movable) return TRUE;
  if (header->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--header->locks) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

extern "C" HGLOBAL GlobalFree(HGLOBAL block) {
  if (block) Release(block);
  return nullptr;
}

extern "C" SIZE_T GlobalSize(HGLOBAL block) { return block ? HeaderOf(block)->size : 0; }
