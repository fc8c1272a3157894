// The printer sheet's Configure page (templates 102, 156 and 177): the
// device options of the model with a drop-down of their choices, the paper
// loaded in the input trays, the encryption passphrase and the device's web
// page; the device queries that fill them; and the Acquisition Setting
// dialog that decides when and where the device is asked.
#pragma once

#include <plat/winuser.h>
#include <vx/device_lists.h>
#include <vx/dlg_disp_string.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kConfigurePageId = 102;
inline constexpr WORD kAcquisitionDialogId = 154;

enum ConfigureControl : LONG {
  kOptionList = 1078,
  kChoiceCombo = 1081,
  kMediaTypeListView = 1844,
  kMediaTypeButton = 1847,
  kRefreshButton = 1062,
  kAcquisitionButton = 1858,
  kEncryptionKeyBox = 2187,
  kEncryptionKeyEdit = 2188,
  kWebUtilityCombo = 1841,
  kStartUpButton = 1842,
};

INT_PTR CALLBACK PrnDeviceOptionProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AcquisitionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets of section "Property_10" and "Dlg_AcquisitionSetting".
DlgDispString* ConfigurePageStrings();
DlgDispString* AcquisitionStrings();
// The web utility rows of combo 1841 ("WebConnection" 0), named from the
// section "Orvanta".
OptionEntry* WebUtilityRows();

// ---- Device options -------------------------------------------------------------
// Rows of the model's option list that `DevOption` has a choice slot for.
DWORD DeviceOptionRowCount(const DeviceOptionRow* list);
// Choices of a row (its list ends at an empty keyword).
DWORD DeviceOptionChoiceCount(const DeviceOptionRow& row);
// The choice `value` of row `row` becomes its Option entry; a change of an
// "OpInTray" row carries to the other trays: enabling tray n enables the
// trays below it, disabling it disables the trays above.
void StoreDeviceOptionChoice(DevOption* options, const DeviceOptionRow* list, DWORD row, LONG value);
// List 1078 (one item per row with more than one choice, its selection kept)
// and combo 1081 (the choices of the selected row).
void FillDeviceOptionList(HWND page, const DevOption* options);
void FillChoiceCombo(HWND page, const DevOption* options);
// The row index held by the selected item of 1078, or -1.
LONG SelectedDeviceOptionRow(HWND page);

// "http://<address>/" for an address of host-name or IP-literal characters;
// FALSE (nothing written) for any other text.
BOOL BuildDeviceWebAddress(LPCSTR address, LPWSTR out, DWORD capacity);

}  // namespace vx::dproc
