// The middle-server form dialog's columns: the desktop of the platform is
// high enough for ten fields of any type, so the dialog is laid out here for
// lower desktops. A block that would pass the bottom starts a new column
// right of the widest block; a block higher than the desktop starts one
// column and stays at its top; the template holds every item inside its
// buffer. The dialog takes its texts from the sample data, as it does when
// it runs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include <plat/memory.h>
#include <plat/ui_driver.h>
#include <vx/credential_keys.h>
#include <vx/vpd_file.h>

#include <dproc/auth_dialogs.h>
#include <dproc/device_texts.h>
#include <dproc/dialog_strings.h>
#include <dproc/middle_server_dialog_items.h>
#include <dproc/text_targets.h>

#include "keep_picture.h"
#include "middle_server_dialog.h"

namespace {

using namespace vx::dproc;

// `count` date fields with their zone offsets.
std::unique_ptr<MiddleServerForm> DateForm(int count) {
  auto form = std::make_unique<MiddleServerForm>();
  std::memset(form.get(), 0, sizeof *form);
  form->wCount = WORD(count);
  for (int i = 0; i < count; ++i) {
    MiddleServerField& f = form->Fields[i];
    f.byType = 4, f.byDateKind = 4, f.byInput = 1, f.byDisplay = 1, f.wYear = 2026;
    std::snprintf(f.szLabel, sizeof f.szLabel, "Date %d", i + 1);
    std::snprintf(f.szKey, sizeof f.szKey, "d%d", i);
  }
  return form;
}

struct Layout {
  MiddleServerDialogContext* context;
  int desktop_height;
};

INT_PTR CALLBACK LayoutProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) return EndDialog(dialog, IDCANCEL);
  if (message != WM_INITDIALOG) return FALSE;
  const auto* layout = reinterpret_cast<const Layout*>(lparam);
  ResetMiddleServerAnswers(*layout->context);
  LayOutMiddleServerDialog(dialog, *layout->context, layout->desktop_height);
  ReplaceDlgDispString(dialog, InterimAuthenticStrings());
  FillMiddleServerControls(dialog, *layout->context);
  ApplyMiddleServerRules(dialog, *layout->context);
  return TRUE;
}

RECT GroupOf(HWND dialog, int field) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, kFirstStaticId + 5 * field + 4), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class MiddleServerColumnsTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    std::memset(&oemdev_, 0, sizeof oemdev_);
    oemdev_.nUserType = 1;
    const std::filesystem::path sample = std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD";
    VpdFile* file = VpdOpen(sample.u16string().c_str());
    ASSERT_NE(file, nullptr);
    LoadTextSections(file, ModuleTextTargets());
    VpdClose(file);
    ASSERT_TRUE(vx::LoadCredentialKeys((std::filesystem::path(VX_DIST_DIR) / "VORMEX__.KEY").u16string().c_str()));
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  // The dialog of `form` laid out for a desktop `height` high; `look` runs in it.
  void Run(const MiddleServerForm& form, int height, plat::ui::Step look) {
    MiddleServerDialogContext context;
    context.live = &oemdev_;
    context.form = &form;
    context.nodes = BuildMiddleServerNodes(&form);
    DLGTEMPLATE* dialog_template = BuildMiddleServerTemplate(context.nodes);
    ASSERT_NE(dialog_template, nullptr);
    Layout layout{&context, height};
    plat::ui::OnDialog(0, {std::move(look), plat::ui::ClickStep(IDCANCEL)});
    DialogBoxIndirectParamW(nullptr, dialog_template, nullptr, LayoutProc, reinterpret_cast<LPARAM>(&layout));
    GlobalFree(dialog_template);
  }
  OEMDEV oemdev_;
};

TEST_F(MiddleServerColumnsTest, ABlockPastTheBottomStartsANewColumn) {
  const auto form = DateForm(10);
  // Blocks are 85 high with 5 between them: on a desktop of 600 the sixth
  // block would end at 37 + 5 * 90 + 85 = 572 > 600 - caption - 34.
  Run(*form, 600, [](HWND dialog) {
    const RECT first = GroupOf(dialog, 0);
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(first.top, 37);
    int column = 0;
    for (int field = 1; field < 10; ++field) {
      const RECT block = GroupOf(dialog, field), before = GroupOf(dialog, field - 1);
      SCOPED_TRACE(field);
      if (block.top == 37) {
        ++column;
        EXPECT_EQ(block.left, before.right + 20) << "right of the widest block";
      } else {
        EXPECT_EQ(block.top, before.bottom + 5);
        EXPECT_EQ(block.left, before.left);
      }
      EXPECT_LE(block.bottom + GetSystemMetrics(SM_CYCAPTION) + 34, 600);
    }
    EXPECT_EQ(column, 1) << "ten blocks of 90 in two columns of five";
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, GroupOf(dialog, 9).right + 20);
    EXPECT_EQ(plat::ui::Text(GetDlgItem(dialog, IDCANCEL)), u"Cancel");
    vxtest::KeepPicture(dialog, "middle_server_two_columns");
  });
}

TEST_F(MiddleServerColumnsTest, ABlockHigherThanTheDesktopBreaksOnce) {
  const auto form = DateForm(3);
  // Every block is too high: each starts its own column once and stays.
  Run(*form, 100, [](HWND dialog) {
    for (int field = 0; field < 3; ++field) {
      const RECT block = GroupOf(dialog, field);
      EXPECT_EQ(block.top, 37) << field;
      if (field > 0) {
        EXPECT_EQ(block.left, GroupOf(dialog, field - 1).right + 20) << field;
      }
    }
  });
}

TEST(MiddleServerTemplate, AnItemPastTheBufferEndsTheBuild) {
  BYTE buffer[64] = {};
  TemplateCursor cursor{buffer, buffer + sizeof buffer, buffer, 0};
  cursor = AddStaticItem(cursor, u"abc", 1000, 5, 5, 20, 0);
  ASSERT_NE(cursor.at, nullptr);
  EXPECT_EQ((cursor.at - buffer) % 4, 0);
  EXPECT_EQ(cursor.count, 1);
  // 18 + 4 + 2 * 30 + 2 bytes do not fit in what is left.
  cursor = AddStaticItem(cursor, u"a label of thirty characters!!", 1001, 5, 15, 20, 0);
  EXPECT_EQ(cursor.at, nullptr);
  EXPECT_EQ(cursor.count, 1);
  cursor = AddEditItem(cursor, 1500, 5, 25, 20);
  EXPECT_EQ(cursor.at, nullptr) << "nothing after a failure";
}

}  // namespace
