// The loaders of the text sections over compiled fixtures: string sets,
// display names, ordered tables, ranges, message tables and single texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/win.h>

#include <dproc/device_vpd.h>
#include <dproc/message_tables.h>
#include <dproc/text_loaders.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using dproctest::Fixture;
using dproctest::Narrow;

const std::string k60(60, 'x');
const std::string k300(290, 'm');

const std::string kTexts = R"(vpd container
section "Set" strings
  item "Caption" display="Title"
  item "okbutton" display="OK!"
  item "Cancel_Long" display="prefix of a file key"
  item "Empty"
  item "Long" display=")" + k60 + R"("
  item "After" display="beyond the end entry"
section "Names" strings
  item "a4" display="A4 paper"
  item "Letter_Big" display="prefix"
  item "Legal"
  item "Long" display=")" + k60 + R"("
section "Ordered" strings
  item "K7" display="seven"
  item "Unknown" display="nobody"
  item "K5" display="five"
  item "K2" display="two"
section "WithRange" empty
  range min=-20 max=20 default=0
section "MessageStr" strings
  item "Msg_0005" display="five"
  item "NoDigits" display="caption"
  item "0012abc" display="twelve"
  item "Msg_0998" display="last"
  item "Msg_0999" display="beyond"
  item "Msg_0007" display=")" + k300 + R"("
  item "msg_0005" display="five again"
)";

std::vector<DlgDispString> TestSet() {
  std::vector<DlgDispString> set(7);
  const char* keys[] = {"Caption", "OKButton", "Cancel", "Empty", "Long", "", "After"};
  for (size_t i = 0; i < set.size(); ++i) {
    std::memset(&set[i], 0, sizeof(DlgDispString));
    set[i].nCtrlId[0] = LONG(i + 1);
    std::strcpy(set[i].szKey, keys[i]);
  }
  std::memcpy(set[3].szText, u"Keep", 10);
  return set;
}

TEST(StringSets, MatchWholeKeysWithoutCase) {
  Fixture file(kTexts);
  auto set = TestSet();
  ASSERT_TRUE(LoadDlgDispStrings(file.get(), "set", set.data()));
  struct Case {
    size_t entry;
    std::string text;
  } cases[] = {
      {0, "Title"},                   // same key
      {1, "OK!"},                     // key in another case
      {2, ""},                        // the entry key is only a prefix of the file key
      {3, "Keep"},                    // an empty display text keeps the text
      {4, std::string(47, 'x')},      // cut at the capacity
      {6, ""},                        // after the end entry: not part of the set
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(set[c.entry].szText), c.text) << "entry " << c.entry;
  EXPECT_EQ(set[4].szText[47], 0);
}

TEST(StringSets, MissingSectionLeavesTheSet) {
  Fixture file(kTexts);
  auto set = TestSet();
  EXPECT_FALSE(LoadDlgDispStrings(file.get(), "Absent", set.data()));
  EXPECT_EQ(Narrow(set[3].szText), "Keep");
  EXPECT_EQ(set[0].szText[0], 0);
}

// Keys that fill their 32-byte field, and keys equal but for case: the set
// entry or row of the first such key takes the text, and a file key longer
// than the field matches nothing.
const std::string k32(32, 'f');
const std::string kKeyEdges = R"(vpd container
section "Keys" strings
  item "dup" display="first of equal keys"
  item ")" + k32 + R"(" display="full field"
  item ")" + k32 + "X" + R"(" display="longer than the field"
)";

TEST(StringSets, FullKeyFieldsAndTheFirstOfEqualKeys) {
  Fixture file(kKeyEdges);
  std::vector<DlgDispString> set(4);
  std::memset(set.data(), 0, set.size() * sizeof(DlgDispString));
  std::strcpy(set[0].szKey, "DUP");
  std::strcpy(set[1].szKey, "Dup");
  std::memcpy(set[2].szKey, k32.data(), kDlgKeyCapacity);  // no NUL of its own
  ASSERT_TRUE(LoadDlgDispStrings(file.get(), "Keys", set.data()));
  EXPECT_EQ(Narrow(set[0].szText), "first of equal keys");
  EXPECT_EQ(set[1].szText[0], 0);
  EXPECT_EQ(Narrow(set[2].szText), "full field");
}

// Rows of a choice table with these keys, then the end row; every row
// carries its size.
std::vector<BYTE> Rows(DWORD size, const std::vector<std::string>& keys) {
  std::vector<BYTE> rows(size * (keys.size() + 1), 0);
  for (size_t i = 0; i <= keys.size(); ++i) {
    std::memcpy(&rows[i * size], &size, 4);
    if (i < keys.size()) std::memcpy(&rows[i * size + kOptionKeyOffset], keys[i].c_str(), keys[i].size());
  }
  return rows;
}

TEST(OptionNames, ByKeyCutToTheRowKind) {
  Fixture file(kTexts);
  for (DWORD size : {144u, 240u}) {
    auto rows = Rows(size, {"A4", "Letter", "Legal", "Long"});
    const ChoiceTable table = MakeChoiceTable(rows.data(), size);
    std::memcpy(RowName(table, 2), u"Built-in", 18);
    ASSERT_TRUE(LoadOptionNames(file.get(), "Names", table));
    const DWORD cut = size == 144 ? 47 : 31;
    EXPECT_EQ(Narrow(RowName(table, 0)), "A4 paper") << size;
    EXPECT_EQ(Narrow(RowName(table, 1)), "") << size;
    EXPECT_EQ(Narrow(RowName(table, 2)), "Built-in") << size;
    EXPECT_EQ(Narrow(RowName(table, 3)), std::string(cut, 'x')) << size;
    // Nothing beyond the name field: the next row's size is intact.
    EXPECT_EQ(rows[4 * size], BYTE(size));
  }
}

TEST(OptionNames, FullKeyFieldsAndTheFirstOfEqualKeys) {
  Fixture file(kKeyEdges);
  auto rows = Rows(144, {"Dup", "DUP", k32});
  const ChoiceTable table = MakeChoiceTable(rows.data(), 144);
  ASSERT_TRUE(LoadOptionNames(file.get(), "Keys", table));
  EXPECT_EQ(Narrow(RowName(table, 0)), "first of equal keys");
  EXPECT_EQ(RowName(table, 1)[0], 0);
  EXPECT_EQ(Narrow(RowName(table, 2)), "full field");
}

TEST(OrderedTables, ListOnlyTheNamedRowsInFileOrder) {
  Fixture file(kTexts);
  std::vector<std::string> keys;
  for (int i = 0; i < 10; ++i) keys.push_back("K" + std::to_string(i));
  auto rows = Rows(144, keys);
  const ChoiceTable table = MakeChoiceTable(rows.data(), 144);
  ASSERT_TRUE(LoadOrderedOptionNames(file.get(), "Ordered", table));
  ASSERT_EQ(RowCount(table), 3u);
  const char* expected[][2] = {{"K7", "seven"}, {"K5", "five"}, {"K2", "two"}};
  for (DWORD i = 0; i < 3; ++i) {
    EXPECT_STREQ(RowKey(table, i), expected[i][0]);
    EXPECT_EQ(Narrow(RowName(table, i)), expected[i][1]);
  }
  EXPECT_EQ(rows[3 * 144], 144);  // the end row keeps its size
  EXPECT_FALSE(LoadOrderedOptionNames(file.get(), "Absent", table));
}

TEST(OrderedTables, NeverMoreRowsThanTheTableHas) {
  Fixture file(kTexts);
  auto rows = Rows(144, {"K2", "K5"});
  const ChoiceTable table = MakeChoiceTable(rows.data(), 144);
  ASSERT_TRUE(LoadOrderedOptionNames(file.get(), "Ordered", table));
  // Only the first two items are looked at: K7 is not in the table, "Unknown" neither.
  EXPECT_EQ(RowCount(table), 0u);
}

TEST(Ranges, BlockOrMissing) {
  Fixture file(kTexts);
  LONG minimum = 99, maximum = 99;
  ASSERT_TRUE(ReadIntRange(file.get(), "WithRange", &minimum, &maximum));
  EXPECT_EQ(minimum, -20);
  EXPECT_EQ(maximum, 20);
  minimum = maximum = 7;
  EXPECT_FALSE(ReadIntRange(file.get(), "Absent", &minimum, &maximum));
  EXPECT_EQ(minimum, 7);
}

TEST(MessageTables, EntryByTheNumberInTheKey) {
  Fixture file(kTexts);
  HGLOBAL table = AllocateMessageTable();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(LoadMessageTable(file.get(), "MessageStr", table));
  struct Case {
    DWORD index;
    std::string text;
  } cases[] = {
      {5, "five again"},  // a key that occurs twice takes its last text
      {0, "caption"},     // no digits: entry 0
      {12, "twelve"},     // digits first
      {998, "last"},
      {7, std::string(289, 'm')},  // cut to the entry
      {6, ""},
  };
  WCHAR text[400];
  for (const Case& c : cases) {
    ReadMessageEntry(table, c.index, text, 400);
    EXPECT_EQ(Narrow(text), c.text) << c.index;
  }
  // Entry 7's terminator is in place: entry 8 starts empty.
  const auto* entries = static_cast<const WCHAR*>(GlobalLock(table));
  EXPECT_EQ(entries[7 * kMessageEntryUnits + 289], 0);
  GlobalUnlock(table);
  GlobalFree(table);
  EXPECT_FALSE(LoadMessageTable(file.get(), "MessageStr", nullptr));
}

class SingleText : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.AddStandins("instance");
    dir_.Write("VORMEX_D.VPD", dproctest::Compile(R"(vpd container
section "Property_1" strings
  item "Prop_Basic" display="Basic"
  item "Prop_Empty"
)"));
    instance_ = LoadLibraryW(dir_.Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(instance_, nullptr);
  }
  void TearDown() override { FreeLibrary(instance_); }
  dproctest::DriverDir dir_;
  HMODULE instance_ = nullptr;
};

TEST_F(SingleText, FoundMissingAndCut) {
  WCHAR out[16];
  struct Case {
    LPCSTR section, key;
    DWORD capacity;
    BOOL result;
    std::string text;
  } cases[] = {
      {"property_1", "PROP_BASIC", 16, TRUE, "Basic"},
      {"Property_1", "Prop_Other", 16, FALSE, "unchanged"},
      {"Property_9", "Prop_Basic", 16, FALSE, "unchanged"},
      {"Property_1", "Prop_Empty", 16, TRUE, "unchanged"},
      {"Property_1", "Prop_Basic", 4, TRUE, "Bas"},  // the caller's buffer size, never more
  };
  for (const Case& c : cases) {
    for (WCHAR& unit : out) unit = u'#';
    std::memcpy(out, u"unchanged", 20);
    EXPECT_EQ(SetDispStringSingle(instance_, c.section, c.key, out, c.capacity), c.result) << c.key;
    EXPECT_EQ(Narrow(out), c.text) << c.key << " " << c.capacity;
  }
  for (WCHAR& unit : out) unit = u'#';
  ASSERT_TRUE(SetDispStringSingle(instance_, "Property_1", "Prop_Basic", out, 3));
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], u'#');
  SetLastError(0);
  EXPECT_FALSE(SetDispStringSingle(instance_, "Property_1", "Prop_Basic", out, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(SingleText, NoDataFile) {
  std::filesystem::remove(dir_.path() / "VORMEX_D.VPD");
  WCHAR out[8] = u"same";
  EXPECT_FALSE(SetDispStringSingle(instance_, "Property_1", "Prop_Basic", out, 8));
  EXPECT_EQ(Narrow(out), "same");
}

}  // namespace
