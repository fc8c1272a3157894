// The user's list of form files: what loading drops, what saving leaves, and
// the values the printer interface writes.
#include "form_fixture.h"

using namespace formtest;
using namespace vx::dproc;

namespace {

std::vector<std::u16string> Paths(const FormFileList* list) {
  std::vector<std::u16string> paths;
  for (const FormFileNode* node = list->pFirst; node != nullptr; node = node->pNext) paths.emplace_back(node->pszPath);
  return paths;
}

class FormFileListTest : public FormRoot {};

TEST_F(FormFileListTest, FilesThatAreGoneOrInvalidAreDroppedAndGoneAfterTheNextSave) {
  const std::u16string first = WriteForm("first.vfo", FormBytes(2, 400));
  const std::u16string old = WriteForm("old.vfo", FormBytes(1, 96, "Old", 96));
  StoreList({first, Path("missing.vfo"), WriteForm("short.vfo", FormBytes(2, 150)),
             WriteForm("v3.vfo", FormBytes(3, 400)), MakeFifo("pipe.vfo"), old},
            6);
  FormFileList* list = OpenFormFileList(kPrinter, kDriver);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Paths(list), (std::vector<std::u16string>{first, old}));
  // The version-1 header is followed by zeros in the node.
  const FormFileNode* node = list->pLast;
  EXPECT_EQ(std::memcmp(node->Header + 16, "Old", 4), 0);
  for (int i = 96; i < 224; ++i) ASSERT_EQ(node->Header[i], 0) << i;
  ASSERT_TRUE(SaveFormFileList(list));
  CloseFormFileList(list);
  EXPECT_EQ(StoredList(), std::make_pair(DWORD(2), std::vector<std::u16string>{first, old}));
}

TEST_F(FormFileListTest, SavingTwoOverFiveLeavesNoValuesAboveTwo) {
  std::vector<std::u16string> five;
  for (int i = 0; i < 5; ++i) five.push_back(WriteForm("f" + std::to_string(i) + ".vfo", FormBytes(2, 300)));
  // Stored as the printer interface stores them: without terminators.
  StoreList(five, 5, false);
  FormFileList* list = OpenFormFileList(kPrinter, kDriver);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(Paths(list), five);
  EXPECT_FALSE(RemoveFormFile(list, nullptr));
  EXPECT_FALSE(RemoveFormFile(nullptr, list->pFirst));
  ASSERT_TRUE(RemoveFormFile(list, list->pFirst));
  ASSERT_TRUE(RemoveFormFile(list, list->pFirst->pNext));
  ASSERT_TRUE(RemoveFormFile(list, list->pLast));
  ASSERT_TRUE(SaveFormFileList(list));
  CloseFormFileList(list);
  EXPECT_EQ(StoredList(), std::make_pair(DWORD(2), std::vector<std::u16string>{five[1], five[3]}));
  HKEY key = ListKey();
  DWORD type = 0, size = 0;
  for (const char16_t* name : {u"Form3", u"Form4", u"Form5"})
    EXPECT_NE(RegQueryValueExW(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << plat::ToUtf8(name);
  RegCloseKey(key);
}

TEST_F(FormFileListTest, StoredValuesAreReadWithinTheirBuffers) {
  const std::u16string form = WriteForm("form.vfo", FormBytes(2, 300));
  // A path of 520 units with no room for its terminator is skipped; a count
  // beyond the values present ends at the first missing one.
  StoreList({std::u16string(520, u'x'), form}, 0xFFFFFFFF);
  FormFileList* list = OpenFormFileList(kPrinter, kDriver);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Paths(list), std::vector<std::u16string>{form});
  // Adding: the same path twice is two nodes; an invalid file none.
  EXPECT_NE(AddFormFile(form.c_str(), list), nullptr);
  EXPECT_EQ(AddFormFile(Path("missing.vfo").c_str(), list), nullptr);
  EXPECT_EQ(AddFormFile(nullptr, list), nullptr);
  EXPECT_EQ(Paths(list).size(), 2u);
  CloseFormFileList(list);
  // An empty store: an empty list, and the key is made.
  FormFileList* other = OpenFormFileList(u"\\\\server\\queue", kDriver);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->pFirst, nullptr);
  CloseFormFileList(other);
  HKEY key = nullptr;
  EXPECT_EQ(OpenUserRegKey(nullptr, FALSE, u"Software\\ORVANTA\\VORMEX Form Test\\server\\queue", &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
