// The dialogs the buttons of the shipped document sheet's pages open, as a
// person opens them, for the tests that read what those dialogs show: the
// sheet's tabs and the templates they show, the steps that choose a row of a
// page's list, and the openers of the dialogs whose controls feature rows
// bind (choice_pages_test.cpp, page_state_job_test.cpp).
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <plat/commctrl.h>
#include <plat/ui_driver.h>
#include <vx/device_model.h>
#include <vx/option_entry.h>

#include <dproc/dialog_services.h>

namespace pagedialogs {

// The tabs of the shipped document sheet and the templates they show.
inline const std::pair<int, LONG> kTabs[] = {{0, 100}, {1, 101}, {2, 110}, {3, 112}, {4, 190}, {5, 2531}, {6, 187}};
inline constexpr int kBasicTab = 0, kLayoutTab = 1, kStampTab = 4, kQualityTab = 5;

// The value of the row an item of a combo or list box carries (rows may lie
// at odd addresses).
inline LONG ItemValue(LRESULT data) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(data) + offsetof(OptionHead, nValue), sizeof value);
  return value;
}

// A step that chooses, in the page's combo or list box `control`, the first
// row whose value `wanted` accepts, when it holds one.
inline plat::ui::Step Choose(int control, bool combo, std::function<bool(LONG)> wanted) {
  return [=](HWND page) {
    HWND box = GetDlgItem(page, control);
    for (LRESULT i = 0; i < SendMessageW(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0); ++i) {
      if (!wanted(ItemValue(SendMessageW(box, combo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0)))) continue;
      EXPECT_TRUE(combo ? plat::ui::SelectComboIndex(box, int(i)) : plat::ui::SelectListIndex(box, int(i)));
      return;
    }
  };
}

inline plat::ui::Step ChooseValue(int control, bool combo, LONG value) {
  return Choose(control, combo, [value](LONG v) { return v == value; });
}

// What a dialog shows its controls on: the templates whose controls it
// holds (none: its own), the tab control whose tabs show them in turn (0:
// none), and the choices in it after which it is read again.
struct Inside {
  std::vector<LONG> templates;
  int tab_control = 0;
  std::vector<plat::ui::Step> views;
};

// A dialog a button of a page opens: the page's tab, the check box of the
// page the button waits on (0: none), the button (0: none), the dialog's
// template, what the person chooses on the page first (none when empty),
// what the dialog shows its controls on, and, for a dialog that the button
// does not open itself (a choice on the page or a button of the button's
// dialog opens it, or nothing on the page), the step that opens it.
struct Opener {
  int tab, check, button;
  LONG dialog;
  plat::ui::Step prepare;
  Inside inside = {};
  plat::ui::Step open = {};
};

// The templates whose fields the dialog of `opener` shows.
inline std::vector<LONG> Shows(const Opener& opener) {
  return opener.inside.templates.empty() ? std::vector<LONG>{opener.dialog} : opener.inside.templates;
}

// The Layout page's N-up list set to its first poster kind, when it lists
// one: the N-up style dialog shows the poster's paste margin then.
inline const plat::ui::Step kChoosePoster = Choose(1025, true, [](LONG nup) { return nup >= 7 && nup <= 9; });

// The dialogs of the shipped sheet's pages whose controls feature rows bind,
// on `model` (the stamp page opens the overlay information dialog of form
// files or of the printer's forms, and the Quality page the colour setting
// dialog of the model's type, as the model says); a field is shown when one
// opening of its dialog shows it. The booklet comes last on the Layout page:
// it greys the binding shift.
inline std::vector<Opener> SheetDialogs(const DeviceModel& model) {
  const LONG overlay_info = model.nSoftOverlayDlg != 0 ? 119 : 195;
  const LONG colour_setting = vx::dproc::ColorSettingTemplate(model.nDlgColorSettingType, TRUE);
  return {
      {kBasicTab, 0, 1898, 164, {}},               // Auto Paper Setting: the automatic tray's media
      {kBasicTab, 0, 1287, 130, {}},               // Paper Setting: the media of each tray
      {kStampTab, 1208, 1255, 111, {}},            // Watermark, Edit / NewAdd: the watermark editor
      {kStampTab, 0, 1279, overlay_info, {}},      // Overlay Information
      {kLayoutTab, 1779, 1124, 116, {}},           // N-up, Style Setting: the borders of an N-up
      {kLayoutTab, 1779, 1124, 116, kChoosePoster},  // and the paste margin of a poster
      {kLayoutTab, 1288, 1052, 117, ChooseValue(1286, true, 2)},  // Binding Shift: 2-sided, Margin Setting
      {kLayoutTab, 1291, 1212, 135, {}},           // Image Shift, Shift Setting
      {kLayoutTab, 0, 1204, 163, {}},              // Print Position Setting
      {kLayoutTab, 0, 1128, 134, ChooseValue(1286, true, 3)},  // Double Sides: booklet, Booklet Setting
      {kQualityTab, 0, 1301, 121, {}},             // Font Setting
      {kQualityTab, 0, 1007, 129, ChooseValue(1028, false, 7)},             // Color Matching: ICM, Setting
      {kQualityTab, 0, 1007, colour_setting, ChooseValue(1028, false, 8)},  // and Custom, Setting
  };
}

}  // namespace pagedialogs
