// The stamp page's watermark records of the sheet: the face list filled once
// per sheet from the page's device context, the page's zeroed drawing record,
// and both freed and cleared at the page's end (LeakSanitizer checks the
// nodes).
#include <gtest/gtest.h>

#include <string>

#include <plat/winuser.h>
#include <vx/page_context.h>

#include <dproc/watermark_editor.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

class SheetRecords : public pagetest::UiTest {};

TEST_F(SheetRecords, FacesFilledOncePerSheetAndBothRecordsFreedAtTheEnd) {
  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  HMODULE templates = pagetest::LoadDist("VORMEX_S.DLL");
  ASSERT_NE(templates, nullptr);
  HWND page = sheet.OpenPage(templates, 104);
  ASSERT_NE(page, nullptr);
  const auto* context = reinterpret_cast<const PageContext*>(GetWindowLongPtrW(page, DWLP_USER));
  PageWork& work = sheet.state()->Work;

  ASSERT_TRUE(OpenWatermarkSheetRecords(page, context));
  auto* list = static_cast<FontList*>(work.pFontList);
  auto* record = static_cast<WatermarkDrawRecord*>(work.pWatermarkDrawRecord);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->crColor, 0u);
  EXPECT_EQ(record->szText[0], 0);
  bool arial = false;
  for (const FontNode* node = list->pHead; node != nullptr; node = node->pNext) {
    EXPECT_NE(node->lf.lfFaceName[0], u'@');
    arial = arial || std::u16string(node->lf.lfFaceName) == u"Arial";
  }
  EXPECT_TRUE(arial);

  // Another page of the same sheet keeps the sheet's list as it is.
  const FontNode* head = list->pHead;
  ASSERT_TRUE(OpenWatermarkSheetRecords(page, context));
  EXPECT_EQ(static_cast<FontList*>(work.pFontList), list);
  EXPECT_EQ(list->pHead, head);
  EXPECT_EQ(static_cast<WatermarkDrawRecord*>(work.pWatermarkDrawRecord), record);

  CloseWatermarkSheetRecords(context);
  EXPECT_EQ(static_cast<LPVOID>(work.pFontList), nullptr);
  EXPECT_EQ(static_cast<LPVOID>(work.pWatermarkDrawRecord), nullptr);
  CloseWatermarkSheetRecords(context);  // nothing left to free
  EXPECT_FALSE(OpenWatermarkSheetRecords(page, nullptr));
  FreeLibrary(templates);
}

}  // namespace
