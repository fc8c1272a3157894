// What the dialogs of VORMEX_U and VORMEX_D both compile in around the page
// context: the default settings a Default button starts from, the "Mono"
// driver rule, the system version, help from the help file beside the
// module and the owner-drawn combo and list items. Each module links its
// own instance; help files are found beside the module that answers
// ThisModuleInstance.
#pragma once

#include <vector>

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx {

// The instance handle of the module this code is linked into; each module
// defines it from its own start-up state.
HINSTANCE ThisModuleInstance();

// ---- Default settings -------------------------------------------------------
// TRUE when the printer data value "DefaultOEMDEV" exists with exactly 10,584
// bytes; copied to `record` when one is given.
BOOL ReadDefaultOEMDEV(HANDLE printer, OEMDEV* record);
// TRUE when the printer data value `name` holds exactly one record (10,584
// bytes) that is this module's; it is then copied to `record` with its
// credentials and printer handle slot cleared. `record` is left as it was
// otherwise.
BOOL ReadStoredModuleOemDev(HANDLE printer, LPCWSTR name, OEMDEV* record);
// TRUE when a stored default record is this module's: its size words,
// signature, version, model code and language name equal the module
// default's.
BOOL IsModuleOemDev(const OEMDEV& record);
// Clears what one user typed and must not reach others: the enciphered
// passwords with their counts, the middle-server values and the printer
// handle slot; the checksum is recomputed.
void ClearOemDevCredentials(OEMDEV* record);
// Puts the user locale's default paper and units into the module default
// record, so that every later copy carries them.
void SetDefaultOEMDEVPaper(const DeviceModel* model);
// TRUE when the driver name of the printer (its handle, or opened by name
// when the handle is null) ends in "Mono", case counting.
BOOL IsMonoDriverName(HANDLE printer, LPCWSTR printer_name);
// Sets grey printing (nColorMode 1) in `record` when the printer's driver
// name ends in "Mono"; nothing without a printer handle.
void ApplyMonoDriverRule(OEMDEV* record, HANDLE printer);
// Moves the keyboard focus to the Default button (1032) unless it has it.
void FocusDefaultButton(HWND dialog);
inline constexpr int IDC_DEFAULT_BUTTON = 1032;

// PRINTER_INFO_2 of the printer; empty when it cannot be asked.
std::vector<BYTE> ReadPrinterInfo2(HANDLE printer);

// ---- System version and help ------------------------------------------------
// 0 NT 4.0, 1 NT 5.0, 2 NT 5.1, 3 NT 5.2, 4 later NT 5 and NT 6 or later, -1 else.
LONG GetOsVersionClass();
BOOL IsNtVersion6OrLater();
// Help for a window from the help file beside the module.
BOOL ShowDriverHelp(HWND window, UINT command, DWORD_PTR data);
// A dialog's WM_HELP and WM_CONTEXTMENU answered from its control/help pairs
// (`table`); TRUE for those two messages, FALSE for any other.
BOOL AnswerHelpMessage(UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR table);
inline BOOL AnswerHelpMessage(UINT message, WPARAM wparam, LPARAM lparam, const DWORD* table) {
  return AnswerHelpMessage(message, wparam, lparam, reinterpret_cast<DWORD_PTR>(table));
}

// ---- Owner-drawn items ------------------------------------------------------
// The item's background: highlight when selected, window colour otherwise;
// a disabled item of a combo takes the inactive caption or button face.
void DrawItemBackground(const DRAWITEMSTRUCT* item);
void DrawItemFocus(const DRAWITEMSTRUCT* item);
void DrawItemIconText(const DRAWITEMSTRUCT* item, UINT icon, LPCWSTR text);
BOOL DrawItemIconText2(const DRAWITEMSTRUCT* item, UINT icon, LPCWSTR text);
// The frame of an owner-drawn row: an item id of -1 draws the focus
// rectangle only; otherwise the background and `draw()` when the row is
// drawn or selected, then the focus rectangle when the focus changes or the
// row has it in the focused window.
template <typename Draw>
void DrawOwnerDrawnRow(const DRAWITEMSTRUCT* item, Draw draw) {
  if (item == nullptr) return;
  if (item->itemID == UINT(-1)) {
    DrawItemFocus(item);
    return;
  }
  if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    draw();
  }
  if ((item->itemAction & ODA_FOCUS) != 0 || ((item->itemState & ODS_FOCUS) != 0 && GetFocus() == item->hwndItem))
    DrawItemFocus(item);
}
// ---- Owner-drawn report lists ------------------------------------------------
// The gap in pixels a cell's text keeps from its column's edges.
inline constexpr int kReportCellGap = 3;
// The text of column `column` of row `row` of a report list view, cut to
// `units` units with the terminator; empty when the row has none.
void ReportCellText(HWND list, int row, int column, LPWSTR text, int units);
// `text` in `cell`, a gap in from its left and right edges and centred on
// the font's height, ended with an ellipsis when it does not fit; the caller
// sets the font, colour and background mode.
void DrawReportCellText(HDC dc, const RECT& cell, LPCWSTR text);
// Sets the first `columns` columns of a report list view as wide as the
// widest of their title (within the header's margins) and the texts the
// list holds (with the gaps and `extra[k]` pixels, an icon; may be null),
// measured in the list's font. The last column takes what the list's client
// width leaves; columns wider than the list keep their width, and the list
// scrolls across.
void FitReportColumns(HWND list, int columns, const int* extra);
// The sheet that shows a tray's paper direction (a TrayMediaEntry's
// PaperDir), drawn transparently at (x, y) from `list`'s small image list,
// which holds the portrait sheet at 0 and the landscape sheet at 1: portrait
// for 1, landscape for 2, and nothing for any other direction (unknown or
// not reported), which neither sheet would show truly, or without images.
void DrawPaperDirIcon(HWND list, HDC dc, int x, int y, LONG direction);
// The paint step of a report list whose rows are drawn whole: the band of
// the update region is widened to the list's client width, so that a row
// always repaints whole, before `previous` (or the default procedure)
// paints it.
LRESULT PaintWholeRows(WNDPROC previous, HWND list, UINT message, WPARAM wparam, LPARAM lparam);

// A combo item whose item data is the address of an OptionEntry row: the
// background and the row's display name, after the row's icon when the
// constraint engine has marked the row; then the focus rectangle. An item id
// of -1 draws the focus rectangle only; an item without a row draws no text.
void Quality_DrawOptionItem(const DRAWITEMSTRUCT* item);

}  // namespace vx
