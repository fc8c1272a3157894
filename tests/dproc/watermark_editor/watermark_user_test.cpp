// The Watermark Setting dialog of a user who may not administer the printer:
// the shared rows are shown but not edited, deleted or made private, the
// user's own rows are, a new row is private, and at 20 private rows New Add
// is closed with its stop icon; a sheet without change permission closes
// every control of the dialog but Cancel and OK.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "keep_picture.h"
#include "watermark_dialog_fixture.h"

namespace {

using namespace wmktest;

// The controls that edit the selected row. The sharing box, New Add, Delete and the default button
// are left out because they follow rules of their own and are read one by one.
constexpr int kFields[] = {1677, 1678, 1350, 1352, 1675, 1689, 1349, 1344, 1346, 1692, 1696, 1697, 1443, 1444,
                           1447, 1448, 1342};

struct Enables {
  bool fields, sharing, add, remove, default_button;
};
// The field flag starts as true and is combined with each control, so one closed control is enough
// to make it false. The other flags are simply overwritten.
Enables Read(HWND dialog) {
  Enables e{true, false, false, false, false};
  for (int control : kFields) e.fields = e.fields && IsWindowEnabled(Item(dialog, control)) != FALSE;
  e.sharing = IsWindowEnabled(Item(dialog, 1581)) != FALSE;
  e.add = IsWindowEnabled(Item(dialog, 1602)) != FALSE;
  e.remove = IsWindowEnabled(Item(dialog, 1684)) != FALSE;
  e.default_button = IsWindowEnabled(Item(dialog, 1032)) != FALSE;
  return e;
}

plat::ui::Step SelectRow(int row) {
  // The row is captured by value because the step runs later, when SelectRow has already returned.
  return [row](HWND dialog) {
    EXPECT_TRUE(plat::ui::SelectListIndex(Item(dialog, 1681), row));
    // The selection's messages are handled here, so the next step sees the controls as they are
    // for the new row.
    plat::ui::PumpMessages();
  };
}

class WatermarkUser : public WatermarkDialog {
 protected:
  // Only the administrator flag differs from the default options, so a difference from the
  // administrator's tests comes from that right alone.
  vxtest::SheetStateFixture::Options SheetOptions() const override {
    vxtest::SheetStateFixture::Options options;
    options.administrator = false;
    return options;
  }
};

TEST_F(WatermarkUser, EditsOnlyPrivateRowsAndAddsPrivateOnes) {
  std::vector<Enables> seen;
  // The same step is used four times and adds one entry each time, so the index in seen is the
  // place of the look in the sequence below.
  const auto look = [&seen](HWND dialog) { seen.push_back(Read(dialog)); };
  bool new_row_shared = true;
  const INT_PTR result = Run({
      look,  // Draft: built in, shared
      SelectRow(1), look,  // Mine: private
      SelectRow(2), look,  // Copy: shared, made by a user
      [&](HWND dialog) {
        EXPECT_TRUE(plat::ui::Click(Item(dialog, 1602)));
        new_row_shared = plat::ui::IsChecked(Item(dialog, 1581));
        // The field is emptied before typing, so the result does not depend on the text New Add
        // put there or on the caret.
        SetWindowTextW(Item(dialog, 1677), u"");
        EXPECT_TRUE(plat::ui::Type(Item(dialog, 1677), u"Mine too"));
        SetWindowTextW(Item(dialog, 1678), u"");
        EXPECT_TRUE(plat::ui::Type(Item(dialog, 1678), u"NOT FOR SHARING"));
        vxtest::KeepPicture(dialog, "user_new_private_row");
      },
      look,
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(result, IDOK);
  ASSERT_EQ(seen.size(), 4u);
  // {fields, sharing, add, remove, default} per look.
  const Enables expected[] = {{false, false, true, false, true},
                              {true, false, true, true, true},
                              {false, false, true, false, true},
                              {true, false, true, true, true}};
  // Fields and Delete are open on private rows and closed on shared ones. The sharing box stays
  // closed even on the user's own rows, so this user cannot turn a private row into a shared one.
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].fields, expected[i].fields) << i;
    EXPECT_EQ(seen[i].sharing, expected[i].sharing) << i;
    EXPECT_EQ(seen[i].add, expected[i].add) << i;
    EXPECT_EQ(seen[i].remove, expected[i].remove) << i;
    EXPECT_EQ(seen[i].default_button, expected[i].default_button) << i;
  }
  EXPECT_FALSE(new_row_shared);
  const PageWork& work = sheet_->state()->Work;
  ASSERT_EQ(+work.nSharedWmkCount, 2);
  ASSERT_EQ(+work.nUserWmkCount, 2);
  EXPECT_EQ(Title(shared_[0]), u"Draft");
  EXPECT_EQ(Title(shared_[1]), u"Copy");
  EXPECT_EQ(Title(private_[0]), u"Mine");
  EXPECT_EQ(Title(private_[1]), u"Mine too");
  EXPECT_EQ(Text(private_[1]), u"NOT FOR SHARING");
  ASSERT_EQ(+work.nWmkDisplayCount, 4);
  // The new row goes to the end of the display order as private, so the flags end in 0 where the
  // administrator's new row gives 1.
  const LONG flags[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+order_[i].bShared, flags[i]) << i;
  EXPECT_EQ(BuiltInConstraintState().nSharedWatermarks, 2);
  EXPECT_EQ(BuiltInConstraintState().nPrivateWatermarks, 2);
}

TEST_F(WatermarkUser, TwentyPrivateRowsCloseNewAddWithItsStopIcon) {
  std::vector<std::pair<LONG, std::u16string>> rows = {{1, u"Draft"}};
  for (int i = 0; i < kMaxPrivateWatermarks; ++i) {
    // The letters run from "Own A" to "Own T" for twenty rows, which keeps the names distinct.
    const std::u16string name = u"Own " + std::u16string(1, char16_t(u'A' + i));
    private_[i] = Watermark(name);
    rows.emplace_back(0, name);
  }
  // The count and the display order are set by hand together with the rows, because the dialog's
  // list needs the three to agree: Draft and twenty private rows.
  sheet_->state()->Work.nUserWmkCount = kMaxPrivateWatermarks;
  SetOrder(rows);
  bool add = true, icon = false;
  std::u16string tip;
  Run({
      SelectRow(5),
      [&](HWND dialog) {
        // Row 5 is "Own E", a private row the user may edit, so New Add is closed because of the
        // number of rows and not because of the selected one.
        add = IsWindowEnabled(Item(dialog, 1602)) != FALSE;
        icon = IsWindowVisible(Item(dialog, 2217)) != FALSE;
        // The tooltip may be attached to the icon itself or to a child window of it, so both are
        // accepted.
        for (HWND tooltip : plat::ui::FindWindows(nullptr, u"tooltips_class32"))
          for (const auto& tool : plat::ui::Tools(tooltip))
            if (tool.window == Item(dialog, 2217) || GetParent(tool.window) == Item(dialog, 2217)) tip += tool.text;
        vxtest::KeepPicture(dialog, "user_twenty_private_rows");
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  EXPECT_FALSE(add);
  EXPECT_TRUE(icon);
  EXPECT_NE(tip.find(u"already 20 private watermarks"), std::u16string::npos);
  EXPECT_EQ(BuiltInConstraintState().nPrivateWatermarks, kMaxPrivateWatermarks);
}

class WatermarkReader : public WatermarkDialog {
 protected:
  vxtest::SheetStateFixture::Options SheetOptions() const override {
    vxtest::SheetStateFixture::Options options;
    options.administrator = false;
    // This goes beyond the plain user above: without permission to change, the user's own rows are
    // closed as well.
    options.may_change = 0;
    return options;
  }
};

TEST_F(WatermarkReader, WithoutChangePermissionOnlyOkCancelAndHelpStayOpen) {
  std::vector<int> open;
  Run({
      [&](HWND dialog) {
        // Walks the dialog's direct children. Hidden controls are passed over even when enabled,
        // since nobody can reach them.
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
          if (IsWindowEnabled(child) && IsWindowVisible(child)) open.push_back(GetDlgCtrlID(child));
      },
      plat::ui::ClickStep(IDCANCEL),
  });
  std::sort(open.begin(), open.end());
  // The owner-drawn pictures and swatch, the preview, the hint area and the
  // three buttons are not settings.
  for (int control : open)
    EXPECT_TRUE(control == IDOK || control == IDCANCEL || control == 9 || control == 1693 || control == 1439 ||
                control == 1440 || control == 1451 || control == 1015 || control == 1016 ||
                (control >= 2217 && control <= 2219))
        << control;
  // The loop above would also pass with an empty list, so OK is looked for by name.
  EXPECT_NE(std::find(open.begin(), open.end(), IDOK), open.end());
}

}  // namespace
