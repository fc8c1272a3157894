/*
 * Tests the linked list of font faces and how it is filled from a device context. Entries are
 * keyed by full name and kept in the order they were added. FontList_Destroy frees the nodes and
 * leaves an empty list that can be used again, while FontList_Delete also frees a list made by
 * FontList_Create.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <plat/wingdi.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

// At most 31 characters go into the zeroed name, so the last unit stays as its terminator.
LOGFONTW Face(const char16_t* name, LONG weight = FW_NORMAL) {
  LOGFONTW font{};
  font.lfWeight = weight;
  std::u16string text(name);
  text.copy(font.lfFaceName, LF_FACESIZE - 1);
  return font;
}

// Follows the links from the head, so the result shows the order as well as the names.
std::vector<std::u16string> Names(const FontList& list) {
  std::vector<std::u16string> names;
  for (const FontNode* node = list.pHead; node != nullptr; node = node->pNext) names.emplace_back(node->szFullName);
  return names;
}

TEST(FontList, AddsInOrderKeyedByExactFullNameAndDestroyEmpties) {
  FontList* list = FontList_Create();
  ASSERT_NE(list, nullptr);
  const LOGFONTW bold = Face(u"Arial", FW_BOLD);
  FontList_Add(list, u"Arial Bold", &bold);
  const LOGFONTW plain = Face(u"Arial");
  FontList_Add(list, u"Arial", &plain);
  FontList_Add(list, u"Arial Bold", &plain);  // the key exists: nothing
  FontList_Add(list, u"arial bold", &plain);  // another case is another key
  EXPECT_EQ(Names(*list), (std::vector<std::u16string>{u"Arial Bold", u"Arial", u"arial bold"}));
  // Still bold: adding the same key again with the plain font did not overwrite the first entry.
  EXPECT_EQ(list->pHead->lf.lfWeight, FW_BOLD);
  EXPECT_EQ(std::u16string(list->pHead->lf.lfFaceName), u"Arial");
  FontList_Destroy(list);
  EXPECT_EQ(list->pHead, nullptr);
  FontList_Add(list, u"Arial", &plain);  // usable again after Destroy
  EXPECT_EQ(Names(*list).size(), 1u);
  FontList_Delete(list);  // LeakSanitizer checks the nodes and the object
}

TEST(FontList, FullNameIsCutTo64Characters) {
  // This list lives on the stack, so it is emptied with Destroy; Delete would free an object that
  // did not come from the heap.
  FontList list;
  const std::u16string longName(100, u'x');
  const LOGFONTW font = Face(u"Arial");
  FontList_Add(&list, longName.c_str(), &font);
  ASSERT_NE(list.pHead, nullptr);
  EXPECT_EQ(std::u16string(list.pHead->szFullName), std::u16string(64, u'x'));
  FontList_Add(&list, longName.c_str(), &font);  // the same cut name is not a new key, but the full one
  FontList_Destroy(&list);
  FontList_Add(nullptr, u"x", &font);
  FontList_Destroy(nullptr);
  FontList_Delete(nullptr);
}

TEST(FontList, FillKeepsTrueTypeFacesWithoutVerticalOrSymbolPrefixes) {
  HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  FontList list;
  FillTrueTypeFontList(display, &list);
  // The DC is needed just for the filling; the nodes hold their own LOGFONTW and stay valid
  // without it.
  DeleteDC(display);
  // Without this check an empty list would pass the loop below without testing a face.
  ASSERT_NE(list.pHead, nullptr);
  bool arial = false;
  for (const FontNode* node = list.pHead; node != nullptr; node = node->pNext) {
    // GDI puts '@' before the vertical variant of a face; names beginning with it, '&' or '$' must
    // not be offered.
    const WCHAR first = node->lf.lfFaceName[0];
    EXPECT_TRUE(first != u'@' && first != u'&' && first != u'$') << std::string(node->lf.lfFaceName, node->lf.lfFaceName + 1);
    arial = arial || std::u16string(node->lf.lfFaceName) == u"Arial";
  }
  EXPECT_TRUE(arial);
  FontList_Destroy(&list);
}

}  // namespace
}  // namespace vx::dproc
