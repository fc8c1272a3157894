// The item forms read back from a compiled file holding one section of each,
// and the raw read at and beyond the end, on both read paths.
#include <vx/vpd_reader.h>

#include <vector>

#include "vpd_test_support.h"

namespace {

using vpdtest::OpenFile;
using vpdtest::ReadPath;

// Each test runs once per read path on the same compiled fixture. The helpers go from a section
// name to its descriptor, then to the item offsets of its index; text fields of an item hold file
// offsets, which Key and Wide follow.
class ItemForms : public testing::TestWithParam<ReadPath> {
 protected:
  ItemForms()
      : file_(folder_, vpdtest::Compile(vpdtest::ReadText(VX_SOURCE_DIR "/tests/shared/vpd/fixtures/all_forms.vpds")),
              GetParam()) {}

  VpdSectionDescriptor Descriptor(const char* section) {
    VpdSectionDescriptor d{};
    DWORD offset = VpdFindSection(f(), section);
    // VpdFindSection gives 0 for an absent section. The expectation is not fatal, because a
    // function that returns a value cannot use ASSERT.
    EXPECT_NE(offset, 0u) << section;
    VpdReadDescriptor(f(), offset + kVpdDescriptorOffset, &d);
    return d;
  }
  // Keeps the offsets in index order, so a test picks an item by position: [1] is the second one.
  std::vector<DWORD> Index(const char* section) {
    std::vector<DWORD> offsets;
    VpdWalkIndex(f(), Descriptor(section), [&](DWORD o) { offsets.push_back(o); });
    return offsets;
  }
  std::string Key(DWORD offset) {
    CHAR key[kVpdTextCapacity] = {};
    EXPECT_TRUE(VpdReadString(f(), offset, key));
    return key;
  }
  std::u16string Wide(DWORD offset) {
    WCHAR text[kVpdTextCapacity] = {};
    EXPECT_TRUE(VpdReadWideString(f(), offset, text));
    return text;
  }
  VpdFile* f() { return file_.get(); }

  // Must stay declared before file_: members are built in this order, and file_ needs the folder
  // in its constructor. Destruction runs in reverse, so the file goes first.
  vpdtest::TempFolder folder_;
  OpenFile file_;
};

TEST_P(ItemForms, StringChainGivesKeysValuesAndDisplayTexts) {
  DWORD offset = VpdFindSection(f(), "Property_10");
  VpdDirectoryEntry entry{};
  ASSERT_TRUE(VpdReadSectionHeader(f(), offset, &entry));
  std::vector<std::string> keys;
  // The chain walk needs two sources: the first item comes from the section header, the item count
  // from the descriptor.
  VpdWalkChain(f(), entry.dwFirstItem, Descriptor("Property_10").nCount,
               [&](DWORD, const VpdStringItem& item) { keys.push_back(Key(item.dwKey)); });
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C_0042"}));
  VpdStringItem item{};
  // dwDefaultItem is the offset of an item, not its position; here it leads to the second item,
  // "B".
  ASSERT_TRUE(VpdReadStringItem(f(), Descriptor("Property_10").dwDefaultItem, &item));
  EXPECT_EQ(Key(item.dwKey), "B");
  EXPECT_EQ(Wide(item.dwDisplay), u"Beta \"quoted\" \\ \ttab");
  ASSERT_TRUE(VpdReadStringItem(f(), Index("Property_1")[0], &item));
  EXPECT_EQ(Key(item.dwValue), "v1");
}

TEST_P(ItemForms, OptionItems) {
  auto items = Index("PaperSource");
  ASSERT_EQ(items.size(), 2u);
  VpdOptionItem option{};
  ASSERT_TRUE(VpdReadOptionItem(f(), items[1], &option));
  EXPECT_EQ(Key(option.dwKey), "Tray2");
  EXPECT_EQ(Wide(option.dwDisplay), u"Tray 2");
  EXPECT_EQ(option.nValue, -2);
  // szText is held in the item itself, not reached through an offset. The bytes E9 80 are an
  // unfinished UTF-8 sequence and must come back unconverted.
  EXPECT_STREQ(option.szText, "bytes \xE9\x80");
}

TEST_P(ItemForms, RecordTables) {
  VpdRecordTable table{};
  ASSERT_TRUE(VpdReadRecordTable(f(), Index("RegistryKeySetting")[0], &table));
  EXPECT_EQ(table.nCount, 1);
  EXPECT_EQ(table.dwFirstRecordHead, table.dwFirstRecord);
  CHAR value[kVpdTextCapacity];
  // The value text starts 32 bytes into its record.
  ASSERT_TRUE(VpdReadString(f(), table.dwFirstRecord + 32, value));
  EXPECT_STREQ(value, "EXAMPLE VENDOR");
  ASSERT_TRUE(VpdReadRecordTable(f(), Index("FeatureSetting")[0], &table));
  ASSERT_EQ(table.nCount, 2);
  // Records here are 64 bytes apart, so the second starts at +64 and its value lies at 64 + 32 =
  // 96.
  ASSERT_TRUE(VpdReadString(f(), table.dwFirstRecord + 64, value));
  EXPECT_STREQ(value, "Staple");
  ASSERT_TRUE(VpdReadString(f(), table.dwFirstRecord + 64 + 32, value));
  EXPECT_STREQ(value, "Disable");
}

TEST_P(ItemForms, PaperTrayAndResolutionItems) {
  VpdOutPaperItem paper{};
  ASSERT_TRUE(VpdReadOutPaperItem(f(), Index("OutPaperSize")[0], &paper));
  EXPECT_EQ(Key(paper.dwKey), "A4");
  EXPECT_EQ(paper.nValue, 9);
  EXPECT_EQ(Wide(paper.dwDisplay2), u"A4 (210 x 297 mm)");
  // The sizes are in tenths of a millimetre: 210 x 297 mm gives 2100 and 2970.
  EXPECT_EQ(paper.nNumber1, 2100);
  EXPECT_EQ(paper.nNumber2, 2970);
  VpdInTrayItem tray{};
  ASSERT_TRUE(VpdReadInTrayItem(f(), Index("InTray")[1], &tray));
  EXPECT_EQ(Wide(tray.dwDisplay), u"トレイ2");
  EXPECT_EQ(tray.nValue, 258);
  EXPECT_EQ(tray.nFlag, 0);
  VpdResolutionItem resolution{};
  ASSERT_TRUE(VpdReadResolutionItem(f(), Index("Resolution")[1], &resolution));
  EXPECT_EQ(resolution.nHorizontal, 1200);
  // The field is signed, so -1 must not come back as a large positive number.
  EXPECT_EQ(resolution.nVertical, -1);
  EXPECT_EQ(resolution.nThird, 0);
}

TEST_P(ItemForms, ReadsAtAndBeyondTheEnd) {
  // Taken from the file on disk, so the offsets below stay right when the fixture changes.
  const DWORD size = static_cast<DWORD>(vpdtest::ReadBytes(folder_.path() / "fixture.VPD").size());
  BYTE buffer[16] = {};
  EXPECT_EQ(VpdRead(f(), buffer, sizeof buffer, size), 0u);
  // Three bytes remain before the end, so a request for 16 returns a count of 3.
  EXPECT_EQ(VpdRead(f(), buffer, sizeof buffer, size - 3), 3u);
  // 0xFFFFFFF0 + 16 wraps to 0 in 32 bits; the read must still give nothing and not pass as a
  // range inside the file.
  EXPECT_EQ(VpdRead(f(), buffer, sizeof buffer, 0xFFFFFFF0u), 0u);
  // Unlike VpdRead, which reports a count, this call succeeds even wholly past the end, so its
  // result does not tell whether bytes were there.
  EXPECT_TRUE(VpdReadBytes(f(), size + 100, sizeof buffer, buffer));
  // A nonzero start value shows that the read at the end really stores 0.
  DWORD value = 7;
  EXPECT_TRUE(VpdReadU32(f(), size, &value));
  EXPECT_EQ(value, 0u);
  VpdOptionItem option{};
  // Item readers do fail at the end, so their result can be used to detect a missing item.
  EXPECT_FALSE(VpdReadOptionItem(f(), size, &option));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ItemForms, testing::Values(ReadPath::kMemoryCopy, ReadPath::kFile),
                         vpdtest::PathName);

}  // namespace
