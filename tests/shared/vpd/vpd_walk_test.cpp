// The bounded walks: counts from the file never take a walk past the end of
// the file, on both read paths, and every record visited is counted.
#include <vx/vpd_reader.h>

#include <vector>

#include "vpd_test_support.h"

namespace {

using vpdtest::Bytes;
using vpdtest::OpenFile;
using vpdtest::ReadPath;

class BoundedWalk : public testing::TestWithParam<ReadPath> {
 protected:
  vpdtest::TempFolder folder_;
};

TEST_P(BoundedWalk, VisitsOnlyTheRecordsThatLieWholeInTheFile) {
  OpenFile f(folder_, Bytes().Size(1000).get(), GetParam());
  const struct {
    DWORD first;
    LONGLONG count;
    DWORD record_size;
    DWORD visits;
  } cases[] = {
      {8, 3, 20, 3},                   // a count inside the file
      {8, 0x7FFFFFFF, 20, 49},         // a huge count: (1000 - 8) / 20
      {8, 0xFFFFFFFFll, 20, 49},       // a 32-bit count that a signed read makes negative elsewhere
      {980, 1, 20, 1},                 // the last whole record
      {981, 1, 20, 0},                 // cut by the end of the file
      {1000, 5, 4, 0},                 // at the end
      {0xFFFFFFF0u, 0x7FFFFFFF, 32, 0},  // where 32-bit offsets would wrap back into the file
      {8, -1, 20, 0},
      {8, 10, 0, 0},
      {0, 10, kVpdMaxFixedRecord + 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.count << " " << c.record_size);
    const ULONGLONG before = f.get()->nRecordsVisited;
    std::vector<DWORD> offsets;
    const DWORD visited = VpdWalkFixedRecords(f.get(), c.first, c.count, c.record_size,
                                              [&](DWORD offset, std::span<const BYTE> record) {
                                                EXPECT_EQ(record.size(), c.record_size);
                                                offsets.push_back(offset);
                                              });
    EXPECT_EQ(visited, c.visits);
    EXPECT_EQ(offsets.size(), c.visits);
    EXPECT_EQ(f.get()->nRecordsVisited - before, c.visits);
    if (!offsets.empty()) {
      EXPECT_EQ(offsets.back(), c.first + (c.visits - 1) * c.record_size);
    }
  }
}

// A record section whose table says 2^31 - 1 records, on a file that holds
// three after the first record: three are visited. The index entry and the
// table must lie whole in the file, else nothing is visited.
TEST_P(BoundedWalk, RecordTablesWithDamagedCountsAndOffsets) {
  const auto file = [](DWORD index_entry, DWORD table_count) {
    return Bytes()
        .U32(4, 60)
        .Text(8, "ConsumSetting")
        .U32(8 + 48, 60)
        .U32(8 + 52, 1)              // count
        .U32(8 + 60, 100)            // index table
        .U32(100, index_entry)       // the record table
        .U32(120, table_count)
        .U32(128, 140)               // first record
        .Text(140, "URL")
        .Size(140 + 3 * 288);
  };
  const struct {
    DWORD index_entry, table_count;
    size_t visits;
  } cases[] = {{120, 0x7FFFFFFF, 3}, {120, 2, 2}, {120, 0x80000000u, 0}, {0xFFFFFFFCu, 5, 0}, {140 + 3 * 288 - 4, 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index_entry << " " << c.table_count);
    OpenFile f(folder_, file(c.index_entry, c.table_count).get(), GetParam());
    size_t visits = 0;
    EXPECT_TRUE(VpdWalkRecords(f.get(), "ConsumSetting", 256, [&](LPCSTR, LPCSTR) { ++visits; }));
    EXPECT_EQ(visits, c.visits);
    EXPECT_EQ(f.get()->nRecordsVisited, c.visits);
  }
}

// A chain whose count is far beyond the file ends after as many items as the
// file can hold, even when every link leads somewhere new.
TEST_P(BoundedWalk, ChainOfDistinctItemsEndsAtWhatTheFileHolds) {
  Bytes bytes;
  for (DWORD at = 16; at + 16 <= 1600; at += 16) bytes.U32(at + 12, at + 16 < 1600 ? at + 16 : 0xFFFFFF00u);
  OpenFile f(folder_, bytes.Size(1600).get(), GetParam());
  size_t visits = 0;
  VpdWalkChain(f.get(), 16, 0x7FFFFFFF, [&](DWORD, const VpdStringItem&) { ++visits; });
  EXPECT_LE(visits, 1600u / sizeof(VpdStringItem));
  EXPECT_EQ(f.get()->nRecordsVisited, visits);
}

// A long chain that comes back to its first item (at offset 0) ends there,
// though the file could hold one item more.
TEST_P(BoundedWalk, LongChainEndsWhereItLoopsBack) {
  constexpr DWORD kItems = 100;
  Bytes bytes;
  for (DWORD i = 0; i < kItems; ++i) bytes.U32(16 * i + 12, i + 1 < kItems ? 16 * (i + 1) : 0);
  OpenFile f(folder_, bytes.Size(16 * (kItems + 1)).get(), GetParam());
  std::vector<DWORD> offsets;
  VpdWalkChain(f.get(), 0, 1000, [&](DWORD offset, const VpdStringItem&) { offsets.push_back(offset); });
  ASSERT_EQ(offsets.size(), kItems);
  EXPECT_EQ(offsets.back(), 16 * (kItems - 1));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, BoundedWalk, testing::Values(ReadPath::kMemoryCopy, ReadPath::kFile),
                         vpdtest::PathName);

}  // namespace
