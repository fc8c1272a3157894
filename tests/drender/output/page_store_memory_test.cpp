// Memory stores: block addressing across a block edge, reads bounded by the
// length, reset with and without keeping the blocks, chunked copies.
#include <numeric>

#include "output/page_store.h"
#include "test_pdev.h"

namespace {

// Gives each test a fresh memory store and checks the returned status together with the store's
// own fields, so that the block layout is tested as well as the bytes. Growth moves wBlockCount
// and dwCapacity in whole blocks, while dwLength marks the end of the written data and bounds the
// reads. The calls report success as 1 and refusal as 0, and a refused write must leave the fields
// as they were.
class MemoryStoreTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so no body runs with a null
  // store_.
  void SetUp() override { store_ = CreateDataStore(7, PAGE_STORE_MEMORY); ASSERT_NE(store_, nullptr); }
  void TearDown() override { DestroyDataStore(store_); }
  PageDataStore* store_ = nullptr;
};

TEST_F(MemoryStoreTest, StartsWithOneZeroedBlock) {
  EXPECT_EQ(store_->wKind, PAGE_STORE_MEMORY);
  EXPECT_EQ(store_->wBlockCount, 1);
  EXPECT_EQ(store_->dwCapacity, PAGE_STORE_BLOCK);
  EXPECT_EQ(store_->dwLength, 0u);
  EXPECT_EQ(store_->ppBlocks[0][PAGE_STORE_BLOCK - 1], 0);
}

TEST_F(MemoryStoreTest, AWriteAcrossTheBlockEdgeGrowsTheStore) {
  BYTE ten[10];
  std::iota(ten, ten + 10, BYTE(1));
  // The write ends at 65530 + 10 = 65540. Blocks hold 65536 bytes, so six bytes end block 0 and
  // four start block 1.
  ASSERT_EQ(WriteDataStore(store_, 65530, ten, 10), 1);
  EXPECT_EQ(store_->wBlockCount, 2);
  EXPECT_EQ(store_->dwCapacity, 2 * PAGE_STORE_BLOCK);
  EXPECT_EQ(store_->dwLength, 65540u);
  EXPECT_EQ(0, memcmp(store_->ppBlocks[0] + 65530, ten, 6));
  EXPECT_EQ(0, memcmp(store_->ppBlocks[1], ten + 6, 4));

  BYTE back[10] = {};
  DWORD count = 0;
  ASSERT_EQ(ReadDataStore(store_, 65530, back, 10, &count), 1);
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(0, memcmp(back, ten, 10));
}

TEST_F(MemoryStoreTest, ReadsStopAtTheLength) {
  std::vector<BYTE> bytes(1000, 0xAB);
  ASSERT_EQ(WriteDataStore(store_, 0, bytes.data(), 1000), 1);
  BYTE buffer[100];
  DWORD count = 12345;
  EXPECT_EQ(ReadDataStore(store_, 1000, buffer, 100, &count), 0);
  EXPECT_EQ(count, 12345u);  // left alone
  // From 990 only 10 of the 100 bytes exist. A short read succeeds, so callers must use the count
  // and not the size they asked for.
  EXPECT_EQ(ReadDataStore(store_, 990, buffer, 100, &count), 1);
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(ReadDataStore(store_, 0, buffer, 0, &count), 0);
}

TEST_F(MemoryStoreTest, InvalidWritesChangeNothing) {
  BYTE one = 1;
  EXPECT_EQ(WriteDataStore(nullptr, 0, &one, 1), 0);
  EXPECT_EQ(WriteDataStore(store_, 0, nullptr, 1), 0);
  EXPECT_EQ(WriteDataStore(store_, 0, &one, 0), 0);
  // The end would be 0x100000000, which wraps to 0 in a DWORD and would then look like a tiny
  // write.
  EXPECT_EQ(WriteDataStore(store_, 0xFFFFFFFF, &one, 1), 0);  // past the 32-bit offsets
  EXPECT_EQ(store_->dwLength, 0u);
  EXPECT_EQ(store_->wBlockCount, 1);
}

TEST_F(MemoryStoreTest, ResetKeepingBlocksEmptiesTheStore) {
  std::vector<BYTE> bytes(200000, 0x33);
  // Three blocks hold 196,608 bytes, so the last 3,392 bytes need a fourth.
  ASSERT_EQ(WriteDataStore(store_, 0, bytes.data(), DWORD(bytes.size())), 1);
  const WORD blocks = store_->wBlockCount;
  ResetDataStore(store_, 1);
  EXPECT_EQ(store_->wBlockCount, blocks);
  EXPECT_EQ(store_->dwCapacity, DWORD(blocks) * PAGE_STORE_BLOCK);
  EXPECT_EQ(store_->dwLength, 0u);
  BYTE b;
  DWORD count = 0;
  EXPECT_EQ(ReadDataStore(store_, 0, &b, 1, &count), 0);

  ResetDataStore(store_, 0);
  EXPECT_EQ(store_->wBlockCount, 0);
  EXPECT_EQ(store_->dwCapacity, 0u);
  EXPECT_EQ(store_->ppBlocks, nullptr);
  ASSERT_EQ(WriteDataStore(store_, 3, bytes.data(), 5), 1);  // grows again from nothing
  EXPECT_EQ(store_->wBlockCount, 1);
}

TEST_F(MemoryStoreTest, CopyOfMoreThanTheSourceHoldsCopiesWhatIsThereThenFails) {
  std::vector<BYTE> bytes(70000);
  std::iota(bytes.begin(), bytes.end(), BYTE(0));
  ASSERT_EQ(WriteDataStore(store_, 0, bytes.data(), DWORD(bytes.size())), 1);
  PageDataStore* target = CreateDataStore(0, PAGE_STORE_MEMORY);
  // From offset 10 the source has 70000 - 10 = 69990 bytes. The result is 0, yet those bytes stay
  // in the target, so a failed copy doesn't mean an unchanged target.
  EXPECT_EQ(CopyDataStore(store_, 10, target, 5, 80000), 0);
  EXPECT_EQ(target->dwLength, 5u + 69990u);
  std::vector<BYTE> back(69990);
  DWORD count = 0;
  ASSERT_EQ(ReadDataStore(target, 5, back.data(), 69990, &count), 1);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), bytes.begin() + 10));

  // Exactly the whole source is asked for, appended at the target's end, so this copy succeeds.
  EXPECT_EQ(CopyDataStore(store_, 0, target, target->dwLength, 70000), 1);
  EXPECT_EQ(CopyDataStore(store_, 70000, target, 0, 1), 0);  // source offset at its length
  EXPECT_EQ(CopyDataStore(nullptr, 0, target, 0, 1), 0);
  DestroyDataStore(target);
}

TEST_F(MemoryStoreTest, GrowthStopsAtTheBlockCountLimit) {
  // A WORD count ends at 65,535, one block short of this request.
  EXPECT_EQ(GrowDataStore(store_, 0xFFFFFFFF), 0);  // would need 65,536 blocks
  EXPECT_EQ(store_->wBlockCount, 1);
  EXPECT_EQ(GrowDataStore(store_, 10), 1);          // already large enough
  EXPECT_EQ(store_->wBlockCount, 1);
}

}  // namespace
