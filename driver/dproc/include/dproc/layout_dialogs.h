// The setting dialogs the Layout page opens: Style Setting (template 116:
// the N-up kind, the page order, the border lines and the poster paste
// lines, with the paper view as preview), Booklet Setting (134: the
// opening direction of a booklet the driver imposes and its border line),
// Binding Margin Setting (117), Image Shift Setting (135) and Print
// Position (163). Each edits the page's live settings and puts the backup
// back on Cancel.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/option_entry.h>

namespace vx::dproc {

INT_PTR CALLBACK NupStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK BookletStyleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Binding Margin Setting (117): the front and back margins in mm or inch.
INT_PTR CALLBACK BindingMarginDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Image Shift Setting (135): the four shifts in 0.1 mm or 0.01 inch.
INT_PTR CALLBACK ImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Print Position (163): top edge, centre or back edge.
INT_PTR CALLBACK PrintPositionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets "Dlg_SetNupStyle", "Dlg_SetBookletStyle" and "Dlg_SetBindShift".
DlgDispString* NupStyleStrings();
DlgDispString* BookletStyleStrings();
DlgDispString* BindingMarginStrings();
// "Dlg_PrintPosition" and "Dlg_SetImgShiftPrn".
DlgDispString* PrintPositionStrings();
DlgDispString* ImageShiftStrings();

// The page orders of a layout class (GetNupLayoutClass): 0 and -1 the
// two-up orders of a portrait sheet (values 0, 1), 1 those of a landscape
// sheet (2, 3), 2 the orders of four-up and more (4 to 7). 144-byte rows.
OptionEntry* PageOrderRows(LONG layout_class);
// The opening directions of a portrait (1, 2) or a landscape document (3, 4).
OptionEntry* BookletOrderRows(bool portrait);

}  // namespace vx::dproc
