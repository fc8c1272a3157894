// The Font Setting dialog's pieces shared by its files: the control ids, the
// substitution list of TrueType families and their device fonts, and the
// enabling.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>
#include <vx/page_context.h>

#include <dproc/quality_dialogs.h>

namespace vx::dproc::font_setting {

inline constexpr WORD kDialogId = 121;
enum Control : int {
  kDownloadLabel = 1490, kDownload = 1491, kSubstitute = 1492, kTableGroup = 1493, kTrueTypeHeading = 1494,
  kPrinterHeading = 1495, kList = 1496, kEditGroup = 1497, kEditLabel = 1498, kTrueTypeName = 1499,
  kPrinterLabel = 1500, kPrinterFonts = 1283, kSeparator = 1069, kDefault = 1032, kHelp = 9,
};
inline constexpr int kMaxPairs = OEMDEV_SUBFONT_ENTRIES;

// TRUE under the printer interface's sheet (host form 0), where the
// substitution table is shown.
inline bool ShowsTable(const PageContext* context) { return IsSheetStateHost(context) != FALSE; }

// List 1496 refilled with the TrueType families of the dialog's DC, each
// row's item data the device font its stored pair names, or null.
void FillSubstList(HWND dialog, const OEMDEV& settings);
// 1499 and 1283 from the selected row of 1496.
void ShowRow(HWND dialog);
// 1283 enabled unless 27 rows are assigned and the selected one is not;
// without change permission the locked controls disabled.
void UpdateControls(HWND dialog, const PageContext* context);
// The table rebuilt from the rows of 1496, in list order.
void StoreTable(HWND dialog, OEMDEV* settings);
void DrawSubstRow(HWND dialog, const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc::font_setting
