// The printer sheet's Settings page and the two dialogs it and the Configure
// page open: Custom Paper Setting (the printer's named paper sizes, stored as
// printer data "CustomPaperData" and registered as spooler forms) and
// Consumables (the supply levels the device reports over SNMP).
#pragma once

#include <plat/winuser.h>
#include <vx/custom_paper.h>
#include <vx/dlg_disp_string.h>
#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kSettingsPageId = 107;
inline constexpr WORD kCustomPaperDialogId = 115;
inline constexpr WORD kConsumablesDialogId = 152;

// The Settings page (templates 107 and 157).
INT_PTR CALLBACK PrnSettingsProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The dialogs; the creation parameter is the opening page's context.
INT_PTR CALLBACK CustomPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ConsumablesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets, filled at start-up from the device description's sections
// "Property_11", "Dlg_CustomPaper" and "Dlg_Consumables" (the last also
// holds the status texts under "ConsumEmpty" ... "ConsumReady").
DlgDispString* SettingsPageStrings();
DlgDispString* CustomPaperStrings();
DlgDispString* ConsumablesStrings();

// ---- Sizes of the Custom Paper Setting dialog --------------------------------------
// Display formats (the length units of dproc/edit_fields.h): whole mm,
// tenths of mm, hundredths of inch, thousandths of inch.
LONG CustomPaperFormat(WORD unit, BOOL fine);
// Limits in 0.1 mm.
struct PaperSizeLimits {
  LONG nMin;
  LONG nMax;
};
// A stored size (0.001 mm) in the format's step, rounded to nearest.
LONG CustomPaperShown(LONG stored, LONG format);
// The same as an edit shows it: inch values at or beyond a limit show the
// limit rounded inward.
LONG CustomPaperEditValue(LONG stored, LONG format, const PaperSizeLimits& limits);
// A value in the format's step as the edit writes it ("210", "210.4", "8.27",
// "8.268").
void FormatCustomPaperValue(LONG shown, LONG format, LPWSTR out, DWORD capacity);
// Typed text to the stored size; an empty text counts as "0".
LONG CustomPaperTypedToStored(LPCWSTR text, LONG format, const PaperSizeLimits& limits);
// The limits in the format's step, inch limits rounded inward.
PaperSizeLimits CustomPaperLimitsShown(const PaperSizeLimits& limits, LONG format);
// The list row of an entry: name, tab, size in parentheses.
void CustomPaperRowText(const CustomPaperEntry& entry, BOOL fine, LPWSTR out, DWORD capacity);
// The first of 512 ... 522 that none of `used` takes, or 0.
SHORT FirstFreePaperCode(const SHORT* used, int count);

// The spooler forms brought in line after OK: the forms named by `before`
// deleted, one user form added per entry of `after`.
void SyncCustomPaperForms(HANDLE printer, const CustomPaperData& before, const CustomPaperData& after);

}  // namespace vx::dproc
