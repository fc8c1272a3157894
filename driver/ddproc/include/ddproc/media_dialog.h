// The media-type setting dialogs (templates 155, 165 and 166): a list of the
// model's input trays with the paper loaded in each (list view 1844), and
// one combo per media attribute of the selected tray. Every accepted choice
// goes at once into the tray's TrayMediaEntry of the page's DevOption; OK
// keeps them, Cancel puts back what the dialog found. The three templates
// differ only in their combos.
//
// The list shows at most ten trays, one per TrayMediaEntry; a model's later
// trays are left out, and a tray name is cut to 31 characters. The item data
// of a row is the index of its record; a row whose data is no listed tray's
// index reads and writes no record.
#pragma once

#include <plat/winuser.h>

#include <vx/devoption.h>
#include <vx/page_context.h>

namespace vx::ddproc {

inline constexpr int IDC_MEDIA_LIST = 1844;
inline constexpr int IDC_MEDIA_GROUP = 1845;
inline constexpr int IDC_MEDIA_SIZE = 1860, IDC_MEDIA_DIRECTION = 1862, IDC_MEDIA_TYPE = 1003,
                     IDC_MEDIA_WEIGHT = 1086, IDC_MEDIA_COLOUR = 1091, IDC_MEDIA_OPENING = 1094;
inline constexpr int IDC_MEDIA_WEIGHT_LABEL = 1084, IDC_MEDIA_COLOUR_LABEL = 1089, IDC_MEDIA_OPENING_LABEL = 1097;
inline constexpr WORD kMediaDialogId = 155;  // the id the hints are collected under
inline constexpr DWORD kMediaDialogHelp = 7300;
inline constexpr int kMediaItemHeight = 16;
inline constexpr int kMediaRowTextCapacity = 32;  // 31 characters and the terminator

// ---- The dialogs ----------------------------------------------------------
INT_PTR CALLBACK MediaTypeSetting155Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MediaTypeSetting165Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MediaTypeSetting166Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// ---- The list -------------------------------------------------------------
// Inserts the columns of list 1844: Tray, Size, Orientation and Type, then
// Weight, Colour and Hole as the model's dialog type and switches show them.
void MediaDlg_InitColumns(HWND dialog);
// Rebuilds the rows, one per tray of the model other than the automatic
// tray, and rewrites the tray keyword and value of each listed record.
void MediaDlg_FillRows(HWND dialog, const vx::PageContext* page);
// The item data of list item `item`: the index of its record.
LONG MediaDlg_GetRowIndex(HWND dialog, int item);
// The record of list item `item`, or null when its data is no listed tray's
// index or the page has no DevOption.
TrayMediaEntry* MediaDlg_RecordOf(HWND dialog, int item);
// Cells per row as the last row build left them: 4 and the shown optional
// columns, 0 without rows.
LONG MediaDlg_ColumnCount();
// The owner-draw of one row of list 1844.
void MediaDlg_DrawListItem(HWND dialog, const DRAWITEMSTRUCT* item);

// The window procedure that subclasses list 1844 of template 155, 165 or
// 166: each repaints a band of the list across its whole width before its
// list's previous procedure paints; null for another template.
WNDPROC MediaListPaintProcOf(WORD template_id);

// ---- The combos -----------------------------------------------------------
// Fill: the choices of the combo's media-type list, each item's data the
// address of its row. Select: the choice whose value is the selected row's
// field, or none. Store: the chosen value into the selected row's field;
// FALSE when the combo has no choice.
void MediaDlg_FillCombo(HWND dialog, int combo);
void MediaDlg_SelectCombo(HWND dialog, int combo);
BOOL MediaDlg_StoreCombo(HWND dialog, int combo);
// The field a combo edits, widened (16-bit fields signed, the pre-punched
// byte unsigned); 0 for another control.
LONG MediaDlg_ReadField(const TrayMediaEntry& record, int combo);
void MediaDlg_WriteField(TrayMediaEntry* record, int combo, LONG value);

}  // namespace vx::ddproc
