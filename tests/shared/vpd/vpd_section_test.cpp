// Section lookup over hand-written directories and compiled files, on both
// read paths.
#include <vx/vpd_reader.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "vpd_test_support.h"

namespace {

using vpdtest::Bytes;
using vpdtest::OpenFile;
using vpdtest::ReadPath;

class SectionLookup : public testing::TestWithParam<ReadPath> {
 protected:
  vpdtest::TempFolder folder_;
};

// Two entries whose names differ only by a trailing digit.
Bytes TwoSections() {
  return Bytes().U32(4, 112).Text(8, "Property_10").U32(8 + 48, 60).Text(60, "Property_1").U32(60 + 48, 112);
}

TEST_P(SectionLookup, MatchesTheWholeNameWithoutCase) {
  OpenFile f(folder_, TwoSections().get(), GetParam());
  const struct { const char* name; DWORD offset; } cases[] = {
      {"Property_10", 8}, {"Property_1", 60}, {"PROPERTY_1", 60}, {"property_10", 8},
      {"Property_", 0},   {"Property_100", 0}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VpdFindSection(f.get(), c.name), c.offset) << c.name;
}

TEST_P(SectionLookup, EntryAtOrBeyondTheDirectoryEndIsAbsent) {
  Bytes b = TwoSections();
  b.U32(4, 60);  // the directory now ends where the second entry begins
  OpenFile f(folder_, b.get(), GetParam());
  EXPECT_EQ(VpdFindSection(f.get(), "Property_10"), 8u);
  EXPECT_EQ(VpdFindSection(f.get(), "Property_1"), 0u);
  b.U32(4, 8);  // and now even the first lies at the end
  OpenFile g(folder_, b.get(), GetParam());
  EXPECT_EQ(VpdFindSection(g.get(), "Property_10"), 0u);
}

TEST_P(SectionLookup, LoopingDirectoryEnds) {
  Bytes b = TwoSections();
  b.U32(60 + 48, 8);  // the second entry leads back to the first
  OpenFile f(folder_, b.get(), GetParam());
  EXPECT_EQ(VpdFindSection(f.get(), "Missing"), 0u);
  int visited = 0;
  VpdWalkSections(f.get(), [&](DWORD, const VpdDirectoryEntry&) { ++visited; });
  EXPECT_EQ(visited, 2);
}

TEST_P(SectionLookup, ShortFilesHaveNoSections) {
  for (size_t size : {0, 4, 8, 59}) {
    Bytes b = TwoSections();
    b.Size(size);
    OpenFile f(folder_, b.get(), GetParam());
    EXPECT_EQ(VpdFindSection(f.get(), "Property_10"), 0u) << size;
  }
}

TEST_P(SectionLookup, CompiledSectionsAreFoundWithTheirParts) {
  OpenFile f(folder_, vpdtest::Compile("vpd container\nsection \"A\" empty\nsection \"Copies\" empty\n"
                                       "  range min=1 max=999 default=2\n"), GetParam());
  DWORD offset = VpdFindSection(f.get(), "copies");
  VpdDirectoryEntry entry{};
  ASSERT_TRUE(VpdReadSectionHeader(f.get(), offset, &entry));
  EXPECT_STREQ(entry.szName, "Copies");
  VpdRange range{};
  ASSERT_TRUE(VpdReadRange(f.get(), offset + kVpdRangeOffset, &range));
  EXPECT_EQ(range.nMin, 1);
  EXPECT_EQ(range.nMax, 999);
  EXPECT_EQ(range.nDefault, 2);
  EXPECT_FALSE(VpdReadSectionHeader(f.get(), 0, &entry));
}

TEST_P(SectionLookup, RangeCutShortLeavesTheOutputUntouched) {
  Bytes b = Bytes().U32(4, 8).Size(64 + 40);  // the block ends before its default
  OpenFile f(folder_, b.get(), GetParam());
  VpdRange range{7, 8, 9};
  EXPECT_FALSE(VpdReadRange(f.get(), 64, &range));
  EXPECT_EQ(range.nMax, 7);
  EXPECT_EQ(range.nMin, 8);
  EXPECT_EQ(range.nDefault, 9);
}

TEST_P(SectionLookup, MissingDescriptorReadsAsNoItems) {
  OpenFile f(folder_, TwoSections().Size(112).get(), GetParam());
  VpdSectionDescriptor d{};
  EXPECT_FALSE(VpdReadDescriptor(f.get(), 112 + 52, &d));
  EXPECT_EQ(d.nCount, 0);
}

// A file held in memory answers lookups from an index of its directory; one
// read through the file walks the chain each time. Both must give the same
// answer for every name, on damaged directories too.
TEST(SectionIndex, AnswersAsTheChainWalkOnDamagedDirectories) {
  vpdtest::TempFolder folder;
  std::vector<std::vector<uint8_t>> damaged;
  // A directory that ends before its first entry, and one name twice in other cases (the first wins).
  damaged.push_back(Bytes().U32(4, 8).Text(8, "Paper").U32(56, 60).Text(60, "PAPER").U32(108, 112).get());
  damaged.push_back(Bytes().U32(4, 112).Text(8, "Tray").U32(56, 60).Text(60, "tray").U32(108, 112).get());
  // A chain that comes back to its start, and one cut inside an entry.
  damaged.push_back(Bytes().U32(4, 112).Text(8, "A").U32(56, 60).Text(60, "B").U32(108, 8).get());
  damaged.push_back(Bytes().U32(4, 112).Text(8, "A").U32(56, 60).Text(60, "B").Size(90).get());
  // A name that fills its field without a NUL.
  damaged.push_back(Bytes().U32(4, 112).Text(8, std::string(40, 'N')).U32(56, 112).get());
  // A compiled file with bytes of its directory changed at random.
  const std::vector<uint8_t> compiled = vpdtest::Compile(
      "vpd container\nsection \"Copies\" empty\nsection \"copies\" empty\nsection \"Duplex\" empty\n"
      "section \"PaperSize\" empty\nsection \"Z\" empty\n");
  std::mt19937 random(48);
  const size_t span = std::min<size_t>(compiled.size(), 400);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> b = compiled;
    for (int n = 0; n < 3; ++n) {
      const size_t at = random() % span;
      b[at] = random() % 4 == 0 ? uint8_t(random()) : uint8_t(b[at] ^ (1u << random() % 8));
    }
    damaged.push_back(b);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    vpdtest::OpenFile walked(folder, damaged[i], ReadPath::kFile);
    vpdtest::OpenFile indexed(folder, damaged[i], ReadPath::kMemoryCopy);
    std::set<std::string> names = {"", "Missing", "copies", "COPIES", "paper", "tray", "b", std::string(31, 'n'),
                                   std::string(32, 'n')};
    VpdWalkSections(walked.get(), [&](DWORD, const VpdDirectoryEntry& entry) { names.insert(entry.szName); });
    for (const std::string& name : names)
      EXPECT_EQ(VpdFindSection(indexed.get(), name.c_str()), VpdFindSection(walked.get(), name.c_str()))
          << "file " << i << " name " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SectionLookup, testing::Values(ReadPath::kMemoryCopy, ReadPath::kFile),
                         vpdtest::PathName);

}  // namespace
