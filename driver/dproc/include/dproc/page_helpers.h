// Small helpers that the property pages and dialogs of VORMEX_U share:
// default settings, printer and system facts, the per-user Excel job
// setting, message and help calls, showing and enabling controls, owner-drawn
// items and the device address.
#pragma once

#include <initializer_list>

#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>
#include <vx/page_services.h>

namespace vx::dproc {

// ---- Printer and system facts --------------------------------------------------
BOOL IsRawOnlyPrinter(HANDLE printer);
// TRUE when the printer is not installed on this machine (no key of its own
// under the local Printers branch).
BOOL IsPrinterConnection(HANDLE printer);
// The per-user "ExcelJobCtrl" of the printer, else the model's default. The
// key always takes the registry vendor name; `vendor` is not used.
LONG ReadExcelJobCtrl(HANDLE printer, LPCWSTR vendor);

// ---- Messages and help ------------------------------------------------------------
// A warning box with the texts at these character positions of the
// "MessageStr" table; FALSE when either text is empty. `style` is not used.
BOOL ShowTableMessage(HWND window, DWORD caption_position, DWORD text_position, UINT style);
// The question of "ChgMessageStr": caption 0, text 1 and then the entries,
// "\n" pairs turned into line breaks; Yes or No.
int AskChangeQuestion(HWND owner, std::initializer_list<DWORD> entries);

// ---- Showing and enabling -------------------------------------------------------------
void FocusDlgItem(HWND dialog, int control);
void ShowDlgItem(HWND dialog, int control, BOOL show);
void ShowWindowEnable(HWND window, BOOL show);
// Enabling shows and enables a window only when it was visible; a hidden
// window stays hidden and is disabled. Disabling only disables.
void EnableVisibleWindow(HWND window, BOOL enable);
// Without change permission the `controls` are disabled; with it nothing
// changes.
void DisableWithoutPermission(HWND dialog, const PageContext* context, const int* controls, size_t count);
template <size_t N>
void DisableWithoutPermission(HWND dialog, const PageContext* context, const int (&controls)[N]) {
  DisableWithoutPermission(dialog, context, controls, N);
}

// ---- Owner-drawn items ------------------------------------------------------------------
// Where a row with pictures before its text puts them: the first picture
// kRowPictureGap pixels in from the row's left edge, the text as far after
// the pictures (`pictures` pixels wide, with the gaps between them). Fixed
// pixels, not dialog base units: the system font's width has nothing to do
// with the room a combo box's field leaves its text before the arrow.
inline constexpr LONG kRowPictureGap = 2;
LONG RowPictureLeft(const RECT& row);
LONG RowTextLeft(const RECT& row, LONG pictures);
void DrawItemMaskedBitmapText(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG row, LPCWSTR text, LONG size,
                              LONG source_width);
void DrawItemBitmap32Text(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG row, LPCWSTR text,
                          UINT overlay_image, UINT overlay_mask);

// ---- Device address and page lists ----------------------------------------------------
inline constexpr DWORD kDeviceAddressCapacity = 63;
// By the device options' address choice: 0 the host address of the printer's
// port (cleared when there is none), 2 the address the user typed; at most
// 62 characters and a NUL. Any other choice leaves `address` as it is.
void GetDeviceAddress(HWND window, HANDLE printer, const DevOption* options, LPSTR address);
void InitDeviceAddress(HWND window, const PageContext* page);
// TRUE when the device option selected in list 1078 is "DevUserAuthentication"
// or "DevAccountTrack".
BOOL IsAuthOptionSelected(HWND dialog);
// The item data of the current row of the custom-paper list 1547, or null.
LPVOID GetSelectedCustomPaper(HWND dialog);

}  // namespace vx::dproc
