// What the Initialize page and its three dialogs share: the page's tooltip
// window and the common steps of the dialogs.
#pragma once

#include <cstddef>

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

#include <vx/page_context.h>

namespace vx::dproc {

HWND& InitializeTooltip();

// A user dialog of the page: its template, string set, help tables and the
// controls disabled without change permission.
struct UserDialogDescription {
  WORD wTemplate;
  DlgDispString* pStrings;
  const DWORD* pHelp;          // control, context pairs ending at 0
  DWORD dwHelpButton;          // context of the Help button
  const int* pLocked;
  size_t nLocked;
};

// The common part of a dialog's procedure: TRUE when the message ends there
// with *result (VORMEX_D's hook, help, the hint icon). At WM_INITDIALOG the
// strings, the tooltip, the stop-icon rectangles, the constraint pass, the
// hints and the backup of the live settings.
BOOL UserDialogPreProc(const UserDialogDescription& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                       INT_PTR* result);
// The dialog's tooltip window (one dialog is open at a time).
HWND UserDialogTooltip();
// The permission rule: the locked controls disabled when the sheet may not
// change settings.
void UserDialogLock(const UserDialogDescription& d, HWND dialog, const PageContext* context);
// Cancel and Help, common to the three: TRUE when `control` was one of them.
BOOL UserDialogButton(const UserDialogDescription& d, HWND dialog, int control);

}  // namespace vx::dproc
