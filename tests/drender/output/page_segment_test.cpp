// Segment lists: initialisation from a store, copies onto the end of another
// store, and the rules for absent arrays.
#include "output/page_store.h"
#include "test_pdev.h"

namespace {

// Holds a four-byte source store with a segment over it, and a target that already has two bytes,
// so that a copied segment's offset of 2 cannot be mistaken for the source's 0.
class PageSegmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = CreateDataStore(0, PAGE_STORE_MEMORY);
    target_ = CreateDataStore(0, PAGE_STORE_MEMORY);
    const BYTE page[] = {'p', 'a', 'g', 'e'};
    ASSERT_EQ(WriteDataStore(source_, 0, page, 4), 1);
    const BYTE lead[] = {'x', 'y'};
    ASSERT_EQ(WriteDataStore(target_, 0, lead, 2), 1);
    settings_.nPaperSize = 9;
    settings_.byTabPageMode = PAGE_TAB_MODE_NONE;
    // This must follow the write, because the segment takes its length from what the store holds
    // at this moment.
    InitPageSegment(&segment_, 3, source_, &settings_);
  }
  void TearDown() override {
    // The test owns both stores. Freeing a segment array leaves the stores alone, so they are
    // destroyed here once.
    DestroyDataStore(source_);
    DestroyDataStore(target_);
  }
  PageDataStore* source_ = nullptr;
  PageDataStore* target_ = nullptr;
  PageSettingsRecord settings_{};
  PageSegment segment_{};
};

TEST_F(PageSegmentTest, InitTakesTheWholeStore) {
  EXPECT_EQ(segment_.nType, 3);
  EXPECT_EQ(segment_.pStore, source_);
  EXPECT_EQ(segment_.dwOffset, 0u);
  EXPECT_EQ(segment_.dwLength, 4u);
  EXPECT_EQ(segment_.Settings.nPaperSize, 9);
  // Left uninitialised on purpose: with null settings, InitPageSegment itself must clear the
  // record.
  PageSegment bare;
  InitPageSegment(&bare, 0, source_, nullptr);
  EXPECT_EQ(bare.Settings.nPaperSize, 0);
  EXPECT_EQ(bare.Settings.byTabPageMode, 0);
}

TEST_F(PageSegmentTest, CopyOntoATargetPlacesTheBytesAtItsEnd) {
  PageSegment* copy = CopyPageSegment(&segment_, target_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->pStore, target_);
  EXPECT_EQ(copy->dwOffset, 2u);
  EXPECT_EQ(copy->dwLength, 4u);
  EXPECT_EQ(copy->nType, 3);
  EXPECT_EQ(copy->Settings.nPaperSize, 9);
  BYTE back[6];
  DWORD count = 0;
  ASSERT_EQ(ReadDataStore(target_, 0, back, 6, &count), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 6), "xypage");
  FreePageSegments(copy);

  // Without a target no bytes move. The copy refers to the same store at the same offset, so it is
  // valid only while that store lives.
  PageSegment* same = CopyPageSegment(&segment_, nullptr);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->pStore, source_);
  EXPECT_EQ(same->dwOffset, 0u);
  FreePageSegments(same);
}

TEST_F(PageSegmentTest, AppendFollowsTheArrayRules) {
  PageSegment* list = AppendPageSegment(nullptr, 0, &segment_, nullptr);
  ASSERT_NE(list, nullptr);
  // The array and its count must agree: null goes with 0 and a real array with a count above 0. A
  // mismatch or a null segment returns null and leaves the list usable.
  EXPECT_EQ(AppendPageSegment(nullptr, 3, &segment_, nullptr), nullptr);
  EXPECT_EQ(AppendPageSegment(list, 0, &segment_, nullptr), nullptr);
  EXPECT_EQ(AppendPageSegment(list, 1, nullptr, nullptr), nullptr);

  segment_.nType = 4;
  // After a successful append only the returned pointer may be used and freed; the old one has
  // been given up.
  PageSegment* grown = AppendPageSegment(list, 1, &segment_, target_);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[0].nType, 3);
  EXPECT_EQ(grown[0].pStore, source_);
  EXPECT_EQ(grown[1].nType, 4);
  EXPECT_EQ(grown[1].pStore, target_);
  EXPECT_EQ(grown[1].dwOffset, 2u);
  FreePageSegments(grown);
}

TEST_F(PageSegmentTest, AFailedCopyLeavesTheArrayAlone) {
  PageSegment* list = AppendPageSegment(nullptr, 0, &segment_, nullptr);
  PageSegment broken = segment_;
  // Offset 100 in a four-byte store makes the copy fail. The target must stay at 2 bytes, and the
  // old array still belongs to the caller, who frees it below.
  broken.dwOffset = 100;  // beyond the source's bytes
  EXPECT_EQ(AppendPageSegment(list, 1, &broken, target_), nullptr);
  EXPECT_EQ(list[0].nType, 3);
  EXPECT_EQ(target_->dwLength, 2u);
  FreePageSegments(list);
}

}  // namespace
