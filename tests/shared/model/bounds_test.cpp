// Counts and offsets from the data file never size a read beyond the file or
// a list beyond the items the file holds; damaged and cut files still build.
#include <cstring>

#include <vx/vpd_reader.h>

#include "model_fixture.h"
#include "vpd_test_support.h"

namespace modeltest {
namespace {

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  ASSERT_LE(at + 4, bytes.size());
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The entry offset of a section of the compiled bytes.
uint32_t EntryOf(const std::vector<uint8_t>& bytes, const char* section) {
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
  uint32_t offset = VpdFindSection(file, section);
  VpdClose(file);
  EXPECT_NE(offset, 0u) << section;
  return offset;
}

// The first item of an indexed section.
uint32_t FirstItemOf(const std::vector<uint8_t>& bytes, const char* section) {
  return GetU32(bytes, GetU32(bytes, EntryOf(bytes, section) + 52 + 8));
}

TEST_F(ModelTest, AHugeItemCountListsOnlyTheIndexEntriesInTheFile) {
  auto bytes = Compile("section \"Staple\" options\n  item \"A\" value=1\n  item \"B\" value=2\n");
  PutU32(bytes, EntryOf(bytes, "Staple") + 52, 0x7FFFFFFF);
  Model model(bytes);
  ASSERT_NE(+model->pStaple, nullptr);
  // The index table is the last thing before the text pools: what follows it
  // reads as further offsets, but no more of them than the file holds.
  const uint32_t table = GetU32(bytes, EntryOf(bytes, "Staple") + 52 + 8);
  const FinisherEntry* rows = model->pStaple;
  size_t rows_seen = 0;
  while (rows[rows_seen].head.nSize != 0) ++rows_seen;
  EXPECT_LE(rows_seen, (bytes.size() - table) / 4);
  EXPECT_STREQ(rows[0].head.szKeyword, "A");
}

TEST_F(ModelTest, AHugePairCountKeepsOnlyThePairsInTheFile) {
  auto bytes = Compile("section \"MachineInfo\" machines\n  item \"M\"\n    pair \"PrintRate\" \"45\"\n");
  PutU32(bytes, FirstItemOf(bytes, "MachineInfo") + 16, 0xFFFFFFFF);
  Model model(bytes);
  ASSERT_EQ(+model->nMachines, 2);
  const MachineInfoEntry& machine = model->pMachineInfo[0];
  ASSERT_NE(+machine.pAttributes, nullptr);
  EXPECT_STREQ(machine.pAttributes[0].szKey, "PrintRate");
  const uint32_t first = GetU32(bytes, FirstItemOf(bytes, "MachineInfo") + 20);
  EXPECT_EQ(size_t(machine.nAttributes), (bytes.size() - first) / 32 + 1);
}

TEST_F(ModelTest, AHugeRecordCountStopsAtTheEndOfTheFile) {
  auto bytes = Compile(Switches({{"Staple", "Enable"}}));
  const uint32_t table = GetU32(bytes, GetU32(bytes, EntryOf(bytes, "FeatureSetting") + 52 + 8));
  PutU32(bytes, table, 0x7FFFFFFF);
  Model model(bytes);
  EXPECT_EQ(+model->nStaple, 1);
}

TEST_F(ModelTest, OffsetsBeyondTheFileGiveEmptyRows) {
  auto bytes = Compile("section \"Folding\" options\n  item \"Fold\" display=\"Fold\" value=1\n");
  const uint32_t item = FirstItemOf(bytes, "Folding");
  PutU32(bytes, item + 0, 0xFFFFFFF0);  // key
  PutU32(bytes, item + 8, 0xFFFFFFF0);  // display text
  Model model(bytes);
  ASSERT_NE(+model->pFolding, nullptr);
  EXPECT_EQ(+model->pFolding[0].head.szKeyword[0], 0);
  EXPECT_EQ(OptionRowCount(model->pFolding), 0);
}

// Every cut of the sample description builds a model that frees cleanly.
TEST_F(ModelTest, CutSampleFilesBuild) {
  auto bytes = vpdtest::ReadBytes(VX_DIST_DIR "/VORMEX_D.VPD");
  ASSERT_GT(bytes.size(), 1000u);
  for (size_t size = 0; size < bytes.size(); size += 997) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
    Model model(cut);
    ASSERT_NE(model.get(), nullptr) << size;
  }
}

// The reader's fuzz corpus (damaged and looping files) builds models too.
TEST_F(ModelTest, FuzzCorpusFilesBuild) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VX_SOURCE_DIR "/tests/shared/vpd/corpus")) {
    Model model(vpdtest::ReadBytes(entry.path()));
    EXPECT_NE(model.get(), nullptr) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 3u);
}

}  // namespace
}  // namespace modeltest
