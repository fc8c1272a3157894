// Steps a UI-driver script runs in a dialog as a person would: type into an
// edit (its whole text replaced), click a control, turn the sheet to a tab,
// choose the row of an owner-drawn combo by its value; and an edit's text
// read back as ANSI.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/option_entry.h>

namespace vxtest {

inline plat::ui::Step TypeStep(int edit, std::u16string text) {
  return [edit, text](HWND dialog) {
    HWND box = GetDlgItem(dialog, edit);
    EXPECT_TRUE(plat::ui::Focus(box));
    SendMessageW(box, EM_SETSEL, 0, -1);
    EXPECT_TRUE(plat::ui::Type(box, text)) << edit;
  };
}

inline plat::ui::Step ClickItem(int control) {
  return [control](HWND dialog) { EXPECT_TRUE(plat::ui::Click(GetDlgItem(dialog, control))) << control; };
}

// A step that turns the property sheet of the current page to tab `tab`.
inline plat::ui::Step SwitchTabStep(int tab) {
  return [tab](HWND page) { EXPECT_TRUE(plat::ui::SwitchPage(GetParent(page), tab)) << tab; };
}

inline std::string EditText(HWND edit) {
  char text[300] = {};
  GetWindowTextA(edit, text, int(sizeof text));
  return text;
}

// A step that chooses the row carrying `value` in an owner-drawn combo of the
// page whose items hold their option rows.
inline plat::ui::Step ChooseRowWithValue(int combo, LONG value) {
  return [combo, value](HWND page) {
    HWND box = GetDlgItem(page, combo);
    for (LRESULT i = 0; i < SendMessageW(box, CB_GETCOUNT, 0, 0); ++i) {
      const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(box, CB_GETITEMDATA, WPARAM(i), 0));
      if (row != nullptr && row->nValue == value) {
        EXPECT_TRUE(plat::ui::SelectComboIndex(box, int(i)));
        return;
      }
    }
    ADD_FAILURE() << "no row " << value << " in " << combo;
  };
}

}  // namespace vxtest
