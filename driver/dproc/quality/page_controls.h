// Small steps both Quality pages take on their controls and settings: the
// model's switches, showing and disabling groups of controls, check boxes,
// the rows of a list and a field copied from the defaults.
#pragma once

#include <cstring>
#include <initializer_list>

#include <plat/winuser.h>
#include <vx/device_model.h>

#include <dproc/page_helpers.h>

namespace vx::dproc {

inline bool ModelSwitch(LONG DeviceModel::*feature) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*feature != 0;
}

inline void ShowControls(HWND page, std::initializer_list<int> controls, bool show) {
  for (int control : controls) ShowDlgItem(page, control, show ? TRUE : FALSE);
}

inline void DisableControls(HWND page, std::initializer_list<int> controls) {
  for (int control : controls) EnableWindow(GetDlgItem(page, control), FALSE);
}

inline LRESULT ComboCount(HWND page, int control) {
  return SendMessageW(GetDlgItem(page, control), CB_GETCOUNT, 0, 0);
}

inline void CheckBox(HWND page, int control, BYTE field) {
  CheckDlgButton(page, control, field != 0 ? BST_CHECKED : BST_UNCHECKED);
}

inline BYTE BoxChecked(HWND page, int control) { return IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0; }

// Copies `field` from the defaults; TRUE when it changed.
template <typename T>
bool TakeDefault(T& field, const T& from) {
  const bool differs = std::memcmp(&field, &from, sizeof(T)) != 0;
  field = from;
  return differs;
}

// 1007 opens a dialog for "Color_Custom", and for "Color_ICM" while the
// host's option word is clear.
inline bool SettingButtonUsable(const PageContext* context, BYTE match) {
  const LONG* option = GetPageHostOption(context);
  return match == 8 || (match == 7 && (option == nullptr || *option == 0));
}

inline bool IsCommand(WPARAM wparam, int control, UINT code) { return wparam == MAKEWPARAM(control, code); }

}  // namespace vx::dproc
