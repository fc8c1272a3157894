// The generic combo steps of the colour dialogs on a real combo of the
// platform: fill from a choice table, select by value with and without a
// matching item, and the store of a combo without a selection.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>

#include <ddproc/choice_combo.h>

#include "template_builder.h"

namespace {

using namespace vx::ddproc;

constexpr int kCombo = 1354, kDialogId = 910;

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

OptionEntry Row(const char* keyword, LONG value, const char16_t* name) {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  std::strncpy(row.head.szKeyword, keyword, sizeof(row.head.szKeyword) - 1);
  row.head.nValue = value;
  for (int i = 0; name[i] != 0 && i < 47; ++i) row.szDisplay[i] = name[i];
  return row;
}

class ChoiceCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    vxtest::TemplateBuilder t;
    t.Item(vxtest::TemplateBuilder::kComboBox, kCombo, CBS_DROPDOWNLIST | WS_VSCROLL, u"", 4, 4, 100, 80);
    plat::ui::RegisterTemplate(nullptr, kDialogId, t.Bytes());
    dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialogId), nullptr, Plain, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    combo_ = GetDlgItem(dialog_, kCombo);
    table_ = {Row("Img_Vivid", 0, u"Vivid"), Row("Img_Photographic", 1, u"Photographic"),
              Row("Img_Match", 3, u"Match"), Row("", 0, u"")};
  }
  void TearDown() override { plat::ui::Reset(); }
  HWND dialog_ = nullptr;
  HWND combo_ = nullptr;
  std::vector<OptionEntry> table_;
};

TEST_F(ChoiceCombo, FillsInTableOrderWithValuesAsItemData) {
  SendMessageW(combo_, CB_ADDSTRING, 0, LPARAM(u"stale"));
  FillChoiceCombo(combo_, table_.data());
  EXPECT_EQ(plat::ui::Items(combo_), (std::vector<std::u16string>{u"Vivid", u"Photographic", u"Match"}));
  EXPECT_EQ(SendMessageW(combo_, CB_GETITEMDATA, 2, 0), 3);
}

TEST_F(ChoiceCombo, SelectsByValueOrLeavesNoSelection) {
  FillChoiceCombo(combo_, table_.data());
  EXPECT_TRUE(SelectComboByValue(combo_, 3));
  EXPECT_EQ(plat::ui::Selection(combo_), 2);
  EXPECT_FALSE(SelectComboByValue(combo_, 2));
  EXPECT_EQ(plat::ui::Selection(combo_), -1);
  // Byte fields compare unsigned: 255 is not the -1 of a signed read.
  EXPECT_EQ(FieldValue(BYTE(255)), 255);
  EXPECT_EQ(FieldValue(SHORT(-1)), -1);
}

TEST_F(ChoiceCombo, StoreCutsToTheFieldAndKeepsItWithoutASelection) {
  FillChoiceCombo(combo_, table_.data());
  BYTE byte_field = 7;
  SHORT short_field = 9;
  ASSERT_TRUE(plat::ui::SelectComboIndex(combo_, 1));
  StoreComboValue(combo_, &byte_field);
  StoreComboValue(combo_, &short_field);
  EXPECT_EQ(byte_field, 1);
  EXPECT_EQ(short_field, 1);
  SelectComboByValue(combo_, 42);  // no item carries it
  StoreComboValue(combo_, &byte_field);
  StoreComboValue(combo_, &short_field);
  EXPECT_EQ(byte_field, 1);
  EXPECT_EQ(short_field, 1);
}

}  // namespace
