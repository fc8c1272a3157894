// The user's list of forms stored in the printer: the "%s,%s,%d" values,
// one entry per name and number, and the entries the save writes.
#include "form_fixture.h"

using namespace formtest;
using namespace vx::dproc;

namespace {

// "name|form name|number|in list" per entry.
std::vector<std::string> Entries(const DevFormList* list) {
  // Entries are listed in link order, so the comparisons below check the order of the list as well
  // as its contents.
  std::vector<std::string> out;
  for (const DevFormEntry* e = list->pFirst; e != nullptr; e = e->pNext)
    out.push_back(std::string(e->szFname) + "|" + e->szFormName + "|" + std::to_string(e->nLocation) + "|" +
                  std::to_string(e->bInList));
  return out;
}

class DevFormListTest : public FormRoot {};

TEST_F(DevFormListTest, ValuesSplitIntoNameFormNameAndNumberOncePerPair) {
  // Seven values give six entries. Names compare without regard to case, so "letter" with number 1
  // repeats the first pair and is dropped, while number 2 makes a separate entry. Missing fields
  // stay empty, and a missing or non-numeric number such as "Z9" becomes 0.
  StoreList({u"LETTER,Letterhead,1", u"letter,Other,1", u"LETTER,Letterhead 2,2", u"NoCommas", u"X,Y,Z9",
             u"Caf\u00e9,Men\u00fc,3", u"Two,Fields"},
            7);
  DevFormList* list = OpenDevFormList(kPrinter, kDriver);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"LETTER|Letterhead|1|1", "LETTER|Letterhead 2|2|1",
                                                     "NoCommas||0|1", "X|Y|0|1", "Caf\xe9|Men\xfc|3|1",
                                                     "Two|Fields|0|1"}));
  CloseDevFormList(list);
}

TEST_F(DevFormListTest, SavingWritesTheEntriesOfTheListAndDeletesTheRest) {
  StoreList({u"A,Form A,1", u"B,Form B,2", u"C,Form C,3", u"D,Form D,4"}, 4);
  DevFormList* list = OpenDevFormList(kPrinter, kDriver);
  ASSERT_NE(list, nullptr);
  // Adding a pair that is already listed returns null, and "a" matches the stored "A".
  EXPECT_EQ(AddDevForm(list, "a", 1), nullptr) << "the pair is listed";
  EXPECT_EQ(FindDevForm(list, "c", 3), list->pFirst->pNext->pNext);
  EXPECT_EQ(FindDevForm(list, "c", 4), nullptr);
  EXPECT_EQ(FindDevForm(list, nullptr, 3), nullptr);
  // Found on the device only: not part of the stored list.
  DevFormEntry* device_only = AddDevForm(list, "E", 5);
  ASSERT_NE(device_only, nullptr);
  EXPECT_EQ(device_only->bInList, 0);
  // The name is cut to 40 characters, and a negative number is accepted.
  DevFormEntry* added = AddDevForm(list, std::string(50, 'N').c_str(), -2);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(std::string(added->szFname), std::string(40, 'N'));
  // A new entry starts outside the stored list; without this flag the save would skip it, as it
  // does E.
  added->bInList = 1;
  EXPECT_FALSE(RemoveDevForm(list, nullptr));
  ASSERT_TRUE(RemoveDevForm(list, FindDevForm(list, "B", 2)));
  ASSERT_TRUE(RemoveDevForm(list, FindDevForm(list, "D", 4)));
  ASSERT_TRUE(SaveDevFormList(list));
  CloseDevFormList(list);
  // Three values remain in list order: B and D were removed and E was never flagged. The added
  // entry has no form name, which leaves two commas side by side.
  EXPECT_EQ(StoredList(), std::make_pair(DWORD(3), std::vector<std::u16string>{
                                                       u"A,Form A,1", u"C,Form C,3",
                                                       std::u16string(40, u'N') + u",,-2"}));
}

}  // namespace
