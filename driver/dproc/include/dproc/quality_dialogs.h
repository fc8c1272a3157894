// The sub-dialogs of the Quality pages: Font Setting (template 121: the
// download mode, the substitution switch and the table pairing TrueType
// families with VORMEX_F's device fonts), Color Adjustment (197: monochrome
// brightness and contrast, the density row hidden) and ICM setting (129: the
// ICM method and intent). Each edits the page's live settings and puts the
// backup back on Cancel.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

INT_PTR CALLBACK FontSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ColorAdjustT1DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK IcmSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets "Dlg_FontSetting", "Dlg_ColorAdjust_T1" and "Dlg_ICM".
DlgDispString* FontSettingStrings();
DlgDispString* ColorAdjustT1Strings();
DlgDispString* IcmSettingStrings();

// The device font list of the Font Setting dialog, rebuilt at each opening
// from the font module at `path`: at most 50 items, ended by the count read
// or an item with an empty name. The number of items.
inline constexpr int kDeviceFontItems = 50;
struct DeviceFontItem {
  WCHAR szName[32];  // terminated; a 32-unit name is cut to 31
  BYTE byId;         // low byte of the resource id
  BYTE byReserved;
};
LONG LoadDeviceFontList(LPCWSTR path);
DeviceFontItem* DeviceFontList();
LONG DeviceFontCount();

}  // namespace vx::dproc
