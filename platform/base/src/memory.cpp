// Heap, Local and Global blocks: one allocator under all three. Each block
// carries a 16-byte header (its size and, for movable Global blocks, a lock
// count), so the Size functions work and the data stays 16-byte aligned.
// Movable blocks do not move: the handle is the data pointer. A private heap
// (HeapCreate) keeps the list of its blocks so that HeapDestroy frees those
// still allocated; any other heap handle is the process heap.
#include <plat/error.h>
#include <plat/memory.h>

#include <sys/mman.h>

#include <algorithm>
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
  bool movable;
  bool mapped;  // taken from the kernel by MapZeroed
};
static_assert(sizeof(Header) == 16);

Header* HeaderOf(LPCVOID block) { return const_cast<Header*>(static_cast<const Header*>(block) - 1); }

// Zeroed blocks this large come straight from the kernel, whose pages are
// zero already and are faulted in only where they are written. calloc would
// clear the whole block once malloc serves such sizes from its heap, as it
// does after a block that size was freed (a module's detach freeing its
// tables, the next attach asking for them again).
constexpr SIZE_T kMappedBytes = 256 * 1024;

SIZE_T MappedLength(SIZE_T bytes) { return sizeof(Header) + bytes; }

void* MapZeroed(SIZE_T bytes) {
  void* raw = mmap(nullptr, MappedLength(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return raw == MAP_FAILED ? nullptr : raw;
}

LPVOID Allocate(SIZE_T bytes, bool zero, bool movable) {
  if (bytes > SIZE_MAX - sizeof(Header)) return nullptr;
  const bool mapped = zero && bytes >= kMappedBytes;
  void* raw = mapped ? MapZeroed(bytes) : zero ? std::calloc(1, sizeof(Header) + bytes) : std::malloc(sizeof(Header) + bytes);
  if (!raw) return nullptr;
  auto* header = new (raw) Header{bytes, 0, movable, mapped};
  return header + 1;
}

void Release(LPVOID block) {
  Header* header = HeaderOf(block);
  if (header->mapped) {
    munmap(header, MappedLength(header->size));
  } else {
    std::free(header);
  }
}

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
  if (HeaderOf(block)->mapped) {  // moved into a block of its own kind
    LPVOID moved = Allocate(bytes, flags & HEAP_ZERO_MEMORY, false);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(old_size, bytes));
    Release(block);
    Track(heap, block, moved);
    return moved;
  }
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

extern "C" HGLOBAL GlobalHandle(LPCVOID memory) {
  if (!memory) SetLastError(ERROR_INVALID_HANDLE);
  return const_cast<LPVOID>(memory);
}
