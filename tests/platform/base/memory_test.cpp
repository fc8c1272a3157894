/*
 * Checks the heap, local and global memory calls for exact sizes, zero fill, 16-byte alignment,
 * kept contents and refused requests. The tests write a pattern into a block before they resize or
 * free it, so that stale or lost bytes show up when the memory is read again.
 */
#include <gtest/gtest.h>
#include <plat/base.h>

#include <cstdint>
#include <cstring>

namespace {
// Compares byte by byte, so any start and length will do; a length of 0 counts as zero.
bool AllZero(const void* p, size_t n) {
  auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

bool Aligned16(const void* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; }
}  // namespace

TEST(Memory, HeapBlocksKeepSizeZeroFillAndContents) {
  HANDLE heap = GetProcessHeap();
  ASSERT_NE(heap, nullptr);
  auto* p = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 100));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Aligned16(p));
  EXPECT_TRUE(AllZero(p, 100));
  EXPECT_EQ(HeapSize(heap, 0, p), 100u);
  // Not zero, so the kept bytes can be told from the zeroed ones after the block grows.
  std::memset(p, 0xAB, 100);

  p = static_cast<BYTE*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 300));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HeapSize(heap, 0, p), 300u);
  EXPECT_EQ(p[99], 0xAB);
  EXPECT_TRUE(AllZero(p + 100, 200));  // the grown tail is zero
  p = static_cast<BYTE*>(HeapReAlloc(heap, 0, p, 10));
  EXPECT_EQ(HeapSize(heap, 0, p), 10u);
  EXPECT_EQ(p[9], 0xAB);
  EXPECT_TRUE(HeapFree(heap, 0, p));

  // A block of size 0 is still a real block: its pointer is not null and it has to be freed.
  void* empty = HeapAlloc(heap, 0, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(HeapSize(heap, 0, empty), 0u);
  EXPECT_TRUE(HeapFree(heap, 0, empty));
  EXPECT_TRUE(HeapFree(heap, 0, nullptr));
  // Unlike realloc in C, a null block is not taken as a request for a new one.
  EXPECT_EQ(HeapReAlloc(heap, 0, nullptr, 8), nullptr);
  // So close to the maximum that adding a few bytes of bookkeeping would wrap round to a tiny
  // size; the request must fail instead.
  EXPECT_EQ(HeapAlloc(heap, 0, SIZE_MAX - 4), nullptr);
}

TEST(Memory, LargeZeroedBlocksAreZeroAgainAfterAFreeAndGrowWithTheirContents) {
  constexpr SIZE_T kLarge = 600 * 1024;  // past the size taken straight from the kernel
  for (int round = 0; round < 2; ++round) {  // the second takes the size the first freed
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kLarge);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), kLarge);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_TRUE(Aligned16(bytes));
    EXPECT_TRUE(AllZero(bytes, kLarge)) << round;
    // Leaves the block dirty, so the second round would see 5A if reused memory were not cleared.
    std::memset(bytes, 0x5A, kLarge);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
  }
  HANDLE heap = GetProcessHeap();
  auto* p = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kLarge));
  ASSERT_NE(p, nullptr);
  // Marks the first and last byte, to show that growing keeps the block to its very end.
  p[0] = 1;
  p[kLarge - 1] = 2;
  p = static_cast<BYTE*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 2 * kLarge));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HeapSize(heap, 0, p), 2 * kLarge);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[kLarge - 1], 2);
  EXPECT_TRUE(AllZero(p + kLarge, kLarge));
  p = static_cast<BYTE*>(HeapReAlloc(heap, 0, p, 16));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 1);
  EXPECT_TRUE(HeapFree(heap, 0, p));
}

TEST(Memory, LocalBlocks) {
  HLOCAL p = LocalAlloc(LPTR, 64);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Aligned16(p));
  EXPECT_TRUE(AllZero(p, 64));
  EXPECT_EQ(LocalSize(p), 64u);
  // Null is the success value of LocalFree; on failure it returns the handle.
  EXPECT_EQ(LocalFree(p), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
  SetLastError(0);
  EXPECT_EQ(LocalAlloc(LPTR, SIZE_MAX - 4), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

TEST(Memory, GlobalBlocksLockAndUnlock) {
  HGLOBAL movable = GlobalAlloc(GHND, 32);
  ASSERT_NE(movable, nullptr);
  EXPECT_EQ(GlobalSize(movable), 32u);
  void* p = GlobalLock(movable);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllZero(p, 32));
  // A second lock returns the same address and raises the lock count to two, which the unlocks
  // below take down again.
  EXPECT_EQ(GlobalLock(movable), p);
  EXPECT_EQ(GlobalHandle(p), movable);
  EXPECT_TRUE(GlobalUnlock(movable));  // still locked once
  // Set to some other value, so that NO_ERROR has to come from the call. FALSE with NO_ERROR means
  // the last lock is gone; FALSE with another error means there was none.
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_FALSE(GlobalUnlock(movable));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(movable));  // not locked
  EXPECT_NE(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(GlobalFree(movable), nullptr);

  // The handle of a fixed block is its address, so locking returns it unchanged and unlocking
  // reports TRUE.
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  EXPECT_TRUE(GlobalUnlock(fixed));
  EXPECT_EQ(GlobalFree(fixed), nullptr);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
}

// A private heap gives back every block still allocated when it is destroyed
// (LeakSanitizer would report the two left here), and a destroyed heap is no
// heap any more.
TEST(Memory, PrivateHeapsFreeTheirBlocksWhenDestroyed) {
  // A maximum size of 0 lets the heap grow, so it can hold more than its initial size.
  HANDLE heap = HeapCreate(0, 70176, 0);
  ASSERT_NE(heap, nullptr);
  ASSERT_NE(heap, GetProcessHeap());
  auto* kept = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 70176));
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(AllZero(kept, 70176));
  void* grown = HeapReAlloc(heap, 0, HeapAlloc(heap, 0, 8), 4096);
  ASSERT_NE(grown, nullptr);
  // Already freed when the heap goes, so HeapDestroy must not free it a second time.
  void* freed = HeapAlloc(heap, 0, 32);
  EXPECT_TRUE(HeapFree(heap, 0, freed));
  EXPECT_TRUE(HeapDestroy(heap));
  SetLastError(0);
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  // The heap of the process is shared by all its code, and the call must refuse to destroy it.
  EXPECT_FALSE(HeapDestroy(GetProcessHeap()));
}
