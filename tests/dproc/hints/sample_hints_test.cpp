// The built module with the sample's rules and texts: a hint rule (kind
// 1024) of the sample after DoConstraints on the Layout page, and the
// tooltip windows of the stop icons, which go with the module.
#include <filesystem>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include <vx/bound_export.h>
#include <vx/page_context.h>

#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace {

namespace fs = std::filesystem;

using DoConstraintsFn = LONG (*)(LONG, HWND, HWND, WORD, LONG);
using DispHintControlFn = void (*)(HWND, LPARAM, WORD);
using CreateToolWndFn = HWND (*)(HWND);

class SampleHints : public pagetest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(sheet_.ok());
    module_ = LoadLibraryW(plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_U.DLL").c_str());
    ASSERT_NE(module_, nullptr);
    templates_ = pagetest::LoadDist("VORMEX_S.DLL");
    ASSERT_NE(templates_, nullptr);
    do_constraints_ = vx::BoundExport<DoConstraintsFn>(module_, "DoConstraints");
    disp_hint_ = vx::BoundExport<DispHintControlFn>(module_, "DispHintControl");
    create_tool_wnd_ = vx::BoundExport<CreateToolWndFn>(module_, "CreateToolWnd");
    ASSERT_TRUE(do_constraints_ && disp_hint_ && create_tool_wnd_);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    if (templates_ != nullptr) FreeLibrary(templates_);
    UiTest::TearDown();
  }
  // A control's rectangle in the page's client coordinates.
  RECT Place(HWND page, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(page, id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  void Hints(HWND page, BYTE duplex) {
    sheet_.working()->devmode.oem.nDuplex = duplex;
    do_constraints_(0, page, nullptr, 0, -1);
    disp_hint_(page, GetWindowLongPtrW(page, DWLP_USER), 101);
  }

  vxtest::SheetStateFixture sheet_;
  HMODULE module_ = nullptr;
  HMODULE templates_ = nullptr;
  DoConstraintsFn do_constraints_ = nullptr;
  DispHintControlFn disp_hint_ = nullptr;
  CreateToolWndFn create_tool_wnd_ = nullptr;
};

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(SampleHints, BookletShowsTheSpecialHintAndTheRuleHintInTheLayoutArea) {
  HWND page = sheet_.OpenPage(templates_, 101);
  ASSERT_NE(page, nullptr);
  const RECT text_place = Place(page, 1016), icon_place = Place(page, 1015);
  Hints(page, 3);
  EXPECT_EQ(plat::ui::Text(GetDlgItem(page, 1016)),
            u"The pages are arranged in booklet order\r\nand folded in the middle.\r\n"
            u"Booklets are printed on both sides.");
  EXPECT_TRUE(Place(page, 1016) == text_place);
  const RECT icon = Place(page, 1015);  // grown around its centre to the hint bitmap
  EXPECT_GE(icon.right - icon.left, icon_place.right - icon_place.left);
  EXPECT_NEAR((icon.left + icon.right) / 2, (icon_place.left + icon_place.right) / 2, 1);
  EXPECT_NEAR((icon.top + icon.bottom) / 2, (icon_place.top + icon_place.bottom) / 2, 1);

  Hints(page, 1);  // simplex: no hint, no special hint
  const RECT none{};
  EXPECT_TRUE(Place(page, 1016) == none);
  EXPECT_TRUE(Place(page, 1015) == none);

  Hints(page, 3);  // and back, at the same places
  EXPECT_TRUE(Place(page, 1016) == text_place);
  EXPECT_TRUE(Place(page, 1015) == icon);
}

// CreateToolWnd gives the stop icon of the dialog (1548 of the Custom Paper
// Setting template) a tooltip window, and the dialog one of its own; the
// module takes the stop icon's with it when it is unloaded.
TEST_F(SampleHints, StopIconTooltipsGoWithTheModule) {
  HWND dialog = CreateDialogParamW(templates_, MAKEINTRESOURCEW(115), nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  const size_t before = plat::ui::FindWindows(nullptr, u"tooltips_class32").size();
  HWND own = create_tool_wnd_(dialog);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(plat::ui::FindWindows(nullptr, u"tooltips_class32").size(), before + 2);
  FreeLibrary(module_);
  module_ = nullptr;
  const auto left = plat::ui::FindWindows(nullptr, u"tooltips_class32");
  EXPECT_EQ(left.size(), before + 1);
  EXPECT_TRUE(IsWindow(own));  // the dialog's own stays with the dialog
}

}  // namespace
