// The default per-page lists: the table's rows and names from the data file,
// PerPageList_InitDefault over lists read from the per-user registry, and the
// terminating of stored entries that other programs wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <plat/memory.h>
#include <vx/colour_lists.h>
#include <vx/default_settings.h>
#include <vx/per_page_lists.h>
#include <vx/static_choice_lists.h>

#include <dproc/device_texts.h>
#include <dproc/text_targets.h>
#include <dproc/user_registry.h>

#include "../../platform/store/temp_root.h"
#include "../../dproc/dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// The printer and driver names form one fixed pair, so what SetValue or WriteInterSheetList stores
// under a list number is what ReadInterSheetList finds again for that number.
constexpr const char16_t* kPrinter = u"P1";
constexpr const char16_t* kDriver = u"VORMEX Driver";

// The nine values of the default tab paper, as stored.
constexpr LONG kDefaultTabPaper[9] = {9, 2100, 2970, 1860, 5, 34, 34, 10, 0};

// The assertion returns from this helper alone; the test or SetUp that called it carries on
// afterwards. The names go into the module's own targets, which is why they can still be compared
// after the file has been closed.
void LoadNames(VpdFile* file) {
  ASSERT_NE(file, nullptr);
  LoadTextSections(file, ModuleTextTargets());
}

class PerPageListTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Clearing the whole array first leaves no units of a longer, earlier name behind the new one.
    std::memset(ModuleDeviceSettings().vendorName, 0, sizeof ModuleDeviceSettings().vendorName);
    // Eight units are the seven letters of the name and its terminator.
    std::memcpy(ModuleDeviceSettings().vendorName, u"ORVANTA", 8 * sizeof(WCHAR));
    // One test below puts its own tab paper into ModuleDefaults(). Resetting here and again in
    // TearDown keeps that change from reaching another test.
    ResetModuleDefaults();
    // The temporary string lives until the end of this full expression, so the pointer from
    // c_str() stays valid for the duration of the call.
    VpdFile* sample = VpdOpen(dproctest::Dist("VORMEX_D.VPD").u16string().c_str());
    LoadNames(sample);
    VpdClose(sample);
  }
  void TearDown() override {
    ResetModuleDefaults();
    TempRootTest::TearDown();
  }
  // Writes one raw value under the key of the given list instead of going through
  // WriteInterSheetList, so a test can choose the exact bytes. The write is checked with EXPECT
  // rather than ASSERT, so the key is closed even when the write fails.
  static void SetValue(LONG number, const char16_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = OpenInterSheetListKey(kPrinter, kDriver, number);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
};

TEST_F(PerPageListTest, TheTableHasTenRowsNamedByTheDataFile) {
  const OptionEntry* rows = PerPageDefaultLists();
  for (LONG n = 1; n <= 10; ++n) {
    // Numbers count from 1 and rows from 0: "PerPageList1" with value 1 is rows[0].
    const OptionEntry& row = rows[n - 1];
    EXPECT_EQ(row.head.nSize, 144);
    EXPECT_EQ(std::string(row.head.szKeyword), "PerPageList" + std::to_string(n));
    EXPECT_EQ(row.head.nValue, n);
    EXPECT_EQ(row.head.sIcon, 32516);
    EXPECT_EQ(dproctest::Narrow(row.szDisplay), "Per Page List " + std::to_string(n));
  }
  // The eleventh row has an empty keyword and ends the table, so a walk that stops there sees ten
  // rows.
  EXPECT_EQ(rows[10].head.szKeyword[0], 0);
  // The switch list of the same section keeps its two rows.
  const OptionEntry* sw = FindStaticChoiceList(u"PerPageSetting");
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(std::string(sw[0].head.szKeyword), "PerPageOFF");
  EXPECT_EQ(std::string(sw[1].head.szKeyword), "PerPageON");
  EXPECT_EQ(sw[2].head.szKeyword[0], 0);
}

TEST_F(PerPageListTest, AListNeverStoredGetsItsDefaultNameAndTabPaper) {
  for (LONG n = 1; n <= 10; ++n) {
    // Reading a list that was never stored still gives a record, with an empty name and no
    // entries. The test owns it and returns it through FreeInterSheetList.
    InterSheetListRecord* list = ReadInterSheetList(kPrinter, kDriver, n);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(PerPageList_InitDefault(list, n));
    EXPECT_EQ(dproctest::Narrow(list->szListName), "Per Page List " + std::to_string(n));
    // 36 bytes are the nine LONGs of four bytes each.
    EXPECT_EQ(std::memcmp(list->TabSetting, kDefaultTabPaper, 36), 0);
    EXPECT_EQ(DWORD(list->nEntryCount), 0u);
    EXPECT_EQ(static_cast<ISPerPage*>(list->pEntries), nullptr);
    FreeInterSheetList(list);
  }
  // No row of that number: the name stays empty, the tab paper is set.
  InterSheetListRecord list{};
  // Number 11 lies one past the table. The result is still TRUE, so it tells that defaults were
  // applied, not that a name was found.
  EXPECT_TRUE(PerPageList_InitDefault(&list, 11));
  EXPECT_EQ(list.szListName[0], 0);
  EXPECT_EQ(std::memcmp(list.TabSetting, kDefaultTabPaper, 36), 0);
  EXPECT_FALSE(PerPageList_InitDefault(nullptr, 1));
}

TEST_F(PerPageListTest, TheTabPaperIsTheModulesAsTheLocaleCompletedIt) {
  // Changing the module's tab paper before the call shows that PerPageList_InitDefault takes the
  // values current at that moment, not a constant of its own.
  ModuleDefaults().tab_paper = TabPaper{1, {2286, 2794}, 6, 5, 15, 15, 5, 0};
  InterSheetListRecord list{};
  list.nEntryCount = 7;  // count and entries are left alone
  ASSERT_TRUE(PerPageList_InitDefault(&list, 4));
  const LONG letter[9] = {1, 2286, 2794, 6, 5, 15, 15, 5, 0};
  EXPECT_EQ(std::memcmp(list.TabSetting, letter, 36), 0);
  EXPECT_EQ(DWORD(list.nEntryCount), 7u);
}

TEST_F(PerPageListTest, AStoredNameKeepsItsTabPaperEvenWhenNoneWasStored) {
  InterSheetListRecord stored{};
  std::memcpy(stored.szListName, u"Chapters", 9 * sizeof(WCHAR));
  // The bytes run from 1 to 36, so none is zero and no two are equal; a cleared or shifted byte
  // would show in the comparison.
  for (int i = 0; i < 36; ++i) stored.TabSetting[i] = BYTE(i + 1);
  ASSERT_TRUE(WriteInterSheetList(kPrinter, kDriver, 3, &stored));
  InterSheetListRecord* list = ReadInterSheetList(kPrinter, kDriver, 3);
  ASSERT_NE(list, nullptr);
  // The copy covers the whole record, so the later comparison also catches a changed count or
  // entry pointer.
  const InterSheetListRecord before = *list;
  EXPECT_FALSE(PerPageList_InitDefault(list, 3));
  EXPECT_EQ(std::memcmp(list, &before, sizeof before), 0);
  FreeInterSheetList(list);

  HKEY key = OpenInterSheetListKey(kPrinter, kDriver, 3);
  ASSERT_NE(key, nullptr);
  // Removing this value leaves a stored name without tab paper. The name alone decides: the record
  // reads back with 36 zero bytes and PerPageList_InitDefault does not fill them.
  ASSERT_EQ(RegDeleteValueW(key, u"TabSettingData"), ERROR_SUCCESS);
  RegCloseKey(key);
  list = ReadInterSheetList(kPrinter, kDriver, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(PerPageList_InitDefault(list, 3));
  EXPECT_EQ(dproctest::Narrow(list->szListName), "Chapters");
  const BYTE zero[36] = {};
  EXPECT_EQ(std::memcmp(list->TabSetting, zero, 36), 0);
  FreeInterSheetList(list);
}

TEST_F(PerPageListTest, ADefaultNameOfTwentyCharactersIsCutToSixteen) {
  dproctest::Fixture file(R"(vpd container
section "PerPageSetting" strings
  item "PerPageList2" display="Twenty characters xx"
)");
  // These names are loaded over those from SetUp, so row 2 now has the longer text. Its first
  // sixteen characters are "Twenty character", and index 16 holds the terminator.
  LoadNames(file.get());
  InterSheetListRecord list{};
  ASSERT_TRUE(PerPageList_InitDefault(&list, 2));
  EXPECT_EQ(dproctest::Narrow(list.szListName), "Twenty character");
  EXPECT_EQ(list.szListName[16], 0);
}

// Entries of 574 raw bytes: the three texts full without a terminator, and an
// entry whose texts end early with other units after the terminator.
TEST_F(PerPageListTest, StoredEntriesReadBackTerminatedAndOtherwiseUnchanged) {
  ISPerPage full{};
  BYTE* bytes = reinterpret_cast<BYTE*>(&full);
  for (DWORD i = 0; i < sizeof full; ++i) bytes[i] = BYTE(0x31 + i % 7);  // no zero unit anywhere
  // The copy gets terminators at index 3, 0 and 30, while the units behind them keep their
  // non-zero filling.
  ISPerPage early = full;
  early.szPageNumber[3] = 0;
  early.TabText.szText[0] = 0;
  early.TabText.szFontName[30] = 0;
  // Value names count from 1 and the entries read back from 0, so "ISPageListData1" becomes
  // pEntries[0].
  SetValue(4, u"ISPageListData1", REG_BINARY, &full, sizeof full);
  SetValue(4, u"ISPageListData2", REG_BINARY, &early, sizeof early);
  const DWORD count = 2;
  SetValue(4, u"ISPageListNum", REG_DWORD, &count, sizeof count);

  InterSheetListRecord* list = ReadInterSheetList(kPrinter, kDriver, 4);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(DWORD(list->nEntryCount), 2u);
  ISPerPage expected = full;
  // The terminator replaces the character at index 32, 192 and 31; the rest of the entry must come
  // back as it was stored.
  expected.szPageNumber[32] = 0;
  expected.TabText.szText[192] = 0;
  expected.TabText.szFontName[31] = 0;
  EXPECT_EQ(std::memcmp(&list->pEntries[0], &expected, sizeof expected), 0);
  EXPECT_EQ(std::u16string(list->pEntries[0].szPageNumber).size(), 32u);
  // The font name here ends at index 30, and its unit at index 31 is still the stored non-zero
  // one. A reader that blindly cleared the last unit of a text would fail this comparison.
  EXPECT_EQ(std::memcmp(&list->pEntries[1], &early, sizeof early), 0);
  FreeInterSheetList(list);
}

}  // namespace
