// The parts of the form file management dialog kept apart from its
// procedure: the rows of its two list views (each row's item data a private
// copy of a device form entry) and the question to the printer.
#pragma once

#include <plat/winuser.h>
#include <vx/page_context.h>

#include <dproc/form_lists.h>

namespace vx::dproc {

inline constexpr int kMgrAvailableList = 1563, kMgrDriverList = 1568;

// Inserts the three column titles into the list view, each as wide as its
// title, and makes the header not clickable.
void FormMgr_SetUpColumns(HWND list);
// Appends a row with a copy of `entry`; its index, or -1 when memory is
// short. With `select` the row is selected and scrolled into view.
int FormMgr_AppendRow(HWND list, const DevFormEntry& entry, bool select);
// The entry copy of row `row`, or null.
DevFormEntry* FormMgr_RowEntry(HWND list, int row);
// The selected row, or -1.
int FormMgr_SelectedRow(HWND list);
void FormMgr_SelectRow(HWND list, int row);
void FormMgr_ClearSelection(HWND list);
int FormMgr_RowCount(HWND list);
// The three columns as wide as their widest texts or titles, column 0 with
// the icon, within the list's width (FitReportColumns).
void FormMgr_FitColumns(HWND list);
// Sets column `column` of row `row` to `text`.
void FormMgr_SetCell(HWND list, int row, int column, LPCWSTR text);
// The row's background, icon, columns and focus rectangle.
void FormMgr_DrawRow(const DRAWITEMSTRUCT* item);
// LVN_DELETEITEM: the row's entry copy is freed.
void FormMgr_FreeRowEntry(const NMLISTVIEW* change);

// Asks the printer of the page which forms it holds and marks them in the
// sheet's list: forms it already holds get the on-device flag, the others
// are added with it. Nothing without an address, a matching model or an
// answer.
void FormMgr_QueryPrinter(const PageContext* page, DevFormList* list);

}  // namespace vx::dproc
