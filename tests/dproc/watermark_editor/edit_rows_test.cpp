/*
 * Tests how the watermark editor's rows are stored and which of its controls are enabled.
 * StoreWatermarkRows splits one list of rows into a shared and a private list and records the
 * common order in a third, setting a count for each. The tests cover skipped rows, no rows, lists
 * that were not loaded and more rows than fit. The last test runs a table of list sizes, rights
 * and current rows through WatermarkEnableStatesFor, which needs no dialog.
 */
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

// The row starts zeroed and takes at most 31 characters, so its title stays terminated.
WatermarkEditRow Row(const std::u16string& title, LONG shared) {
  WatermarkEditRow row{};
  row.bShared = shared;
  title.copy(row.info.szWmkTitle, 31);
  return row;
}

// The title of a packed record, which may lie at an odd address.
template <typename Record>
std::u16string Title(const Record& record) {
  // One unit longer than the 32 copied, so a title that fills its field still ends in a zero.
  WCHAR copy[33] = {};
  std::memcpy(copy, reinterpret_cast<const BYTE*>(&record) + offsetof(Record, szWmkTitle), 32 * sizeof(WCHAR));
  return copy;
}

// Lists of their full size, with a guard record after each.
struct SheetLists {
  WmkInfo shared[kMaxSharedWatermarks + 1] = {};
  WmkInfo priv[kMaxPrivateWatermarks + 1] = {};
  WmkOrderEntry order[kMaxWatermarkRows + 1] = {};
  PageWork work{};
  SheetLists() {
    work.pSharedWmkList = shared;
    work.pUserWmkList = priv;
    work.pWmkDisplayList = order;
    // The counts start at a wrong 9, so a store that added to them or left them alone would be
    // noticed.
    work.nSharedWmkCount = 9;
    work.nUserWmkCount = 9;
    work.nWmkDisplayCount = 9;
  }
};

// The shared flag picks the list, and each list keeps the order of the rows: A and C go to the
// shared list, B to the private one, and the order reads 1, 0, 1. The null row takes no place in
// any of them.
TEST(WatermarkRows, StoredInListOrderIntoTheirListsAndTheOrder) {
  const WatermarkEditRow a = Row(u"A", 1), b = Row(u"B", 0), c = Row(u"C", 1);
  const WatermarkEditRow* rows[] = {&a, nullptr, &b, &c};  // a row without data is skipped
  SheetLists lists;
  StoreWatermarkRows(&lists.work, rows, 4);
  ASSERT_EQ(lists.work.nSharedWmkCount, 2);
  ASSERT_EQ(lists.work.nUserWmkCount, 1);
  ASSERT_EQ(lists.work.nWmkDisplayCount, 3);
  EXPECT_EQ(Title(lists.shared[0]), u"A");
  EXPECT_EQ(Title(lists.shared[1]), u"C");
  EXPECT_EQ(Title(lists.priv[0]), u"B");
  const std::pair<LONG, std::u16string> expected[] = {{1, u"A"}, {0, u"B"}, {1, u"C"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lists.order[i].bShared, expected[i].first);
    EXPECT_EQ(Title(lists.order[i]), expected[i].second);
  }
}

TEST(WatermarkRows, NoRowsEmptyAllThreeListsAndUnloadedListsAreLeftAlone) {
  SheetLists lists;
  StoreWatermarkRows(&lists.work, nullptr, 0);
  EXPECT_EQ(lists.work.nSharedWmkCount, 0);
  EXPECT_EQ(lists.work.nUserWmkCount, 0);
  EXPECT_EQ(lists.work.nWmkDisplayCount, 0);

  // The list pointers are null here, as before the lists are loaded. The count of 4 has to
  // survive, since clearing it would lose track of what is stored.
  PageWork bare{};
  bare.nSharedWmkCount = 4;
  const WatermarkEditRow a = Row(u"A", 1);
  const WatermarkEditRow* rows[] = {&a};
  StoreWatermarkRows(&bare, rows, 1);
  EXPECT_EQ(bare.nSharedWmkCount, 4);
  StoreWatermarkRows(nullptr, rows, 1);
}

// 40 shared and 25 private rows exceed both limits. Rows that do not fit are dropped, the counts
// stop at the limits, and the guard records stay zero.
TEST(WatermarkRows, NeverWritesPastTheListsPlaces) {
  std::vector<WatermarkEditRow> made;
  for (int i = 0; i < 40; ++i) made.push_back(Row(u"S" + std::u16string(1, char16_t(u'0' + i % 10)), 1));
  for (int i = 0; i < 25; ++i) made.push_back(Row(u"P", 0));
  // Pointers are taken in a second loop, after `made` has stopped growing; a push_back may move
  // its elements and leave earlier pointers dangling.
  std::vector<const WatermarkEditRow*> rows;
  for (const auto& row : made) rows.push_back(&row);
  SheetLists lists;
  StoreWatermarkRows(&lists.work, rows.data(), LONG(rows.size()));
  EXPECT_EQ(lists.work.nSharedWmkCount, kMaxSharedWatermarks);
  EXPECT_EQ(lists.work.nUserWmkCount, kMaxPrivateWatermarks);
  EXPECT_EQ(lists.work.nWmkDisplayCount, kMaxWatermarkRows);
  const WmkInfo zero{};
  EXPECT_EQ(std::memcmp(&lists.shared[kMaxSharedWatermarks], &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(&lists.priv[kMaxPrivateWatermarks], &zero, sizeof zero), 0);
  EXPECT_EQ(lists.order[kMaxWatermarkRows].bShared, 0);
}

TEST(WatermarkEnableStates, FollowTheRowsTheRightAndTheCurrentRow) {
  // The facts are the shared count, the private count, the current row, then whether the user
  // administers, the row is shared and the row is built in. With 2 + 1 rows, row 0 cannot go up
  // and row 2 cannot go down. Changing the sharing needs room in the other list: 20 private rows
  // hold a shared row where it is, and 30 shared ones hold a private row. An administrator can add
  // until both lists are full, a user until the private one is.
  struct Case {
    const char* name;
    WatermarkEditFacts facts;
    WatermarkEnableStates want;
  };
  // fields, sharing, add, remove, up, down, switches
  const Case cases[] = {
      {"empty list", {0, 0, 0, false, false, false}, {false, false, true, false, false, false, false}},
      {"user on shared row", {2, 1, 0, false, true, false}, {false, false, true, false, false, true, true}},
      {"user on private row", {2, 1, 2, false, false, false}, {true, false, true, true, true, false, true}},
      {"admin on built-in shared", {2, 1, 1, true, true, true}, {true, false, true, false, true, true, true}},
      {"admin on user-made shared", {2, 1, 1, true, true, false}, {true, true, true, true, true, true, true}},
      {"admin, 20 private: shared stays", {2, 20, 0, true, true, false}, {true, false, true, true, false, true, true}},
      {"admin, 30 shared: private stays", {30, 1, 30, true, false, false}, {true, false, true, true, true, false, true}},
      {"user, 20 private: no New Add", {2, 20, 0, false, false, false}, {true, false, false, true, false, true, true}},
      {"admin, full lists: no New Add", {30, 20, 0, true, false, false}, {true, false, false, true, false, true, true}},
  };
  for (const Case& c : cases) {
    // The states are compared one by one, so a failure names both the case and the control.
    const WatermarkEnableStates got = WatermarkEnableStatesFor(c.facts);
    EXPECT_EQ(got.fields, c.want.fields) << c.name;
    EXPECT_EQ(got.sharing, c.want.sharing) << c.name;
    EXPECT_EQ(got.add, c.want.add) << c.name;
    EXPECT_EQ(got.remove, c.want.remove) << c.name;
    EXPECT_EQ(got.up, c.want.up) << c.name;
    EXPECT_EQ(got.down, c.want.down) << c.name;
    EXPECT_EQ(got.switches, c.want.switches) << c.name;
  }
}

}  // namespace
}  // namespace vx::dproc
