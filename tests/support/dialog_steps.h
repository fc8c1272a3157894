// Steps a UI-driver script runs in a dialog as a person would: type into an
// edit (its whole text replaced), click a control; and an edit's text read
// back as ANSI.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/ui_driver.h>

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

inline std::string EditText(HWND edit) {
  char text[300] = {};
  GetWindowTextA(edit, text, int(sizeof text));
  return text;
}

}  // namespace vxtest
