// What the Initialize page and its three dialogs share: the page's tooltip
// window and the common steps of the dialogs.
#pragma once

#include <cstddef>

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

#include <vx/page_context.h>

namespace vx::dproc {

HWND& InitializeTooltip();

// A user dialog of the page: its template, string set and help tables, and
// the steps of its own: showing the settings at WM_INITDIALOG, the commands
// of its own controls (TRUE when handled), the Default button (1032) and OK.
struct UserDialogDescription {
  WORD wTemplate;
  DlgDispString* pStrings;
  const DWORD* pHelp;          // control, context pairs ending at 0
  DWORD dwHelpButton;          // context of the Help button
  void (*pInit)(HWND dialog, const PageContext* context);
  BOOL (*pCommand)(HWND dialog, const PageContext* context, int control, int code);
  void (*pDefault)(HWND dialog, const PageContext* context);
  void (*pOk)(HWND dialog, const PageContext* context);
};

// The procedure of a user dialog. Before the dialog's own steps: VORMEX_D's
// hook, help, the hint and stop icons, and at WM_INITDIALOG the strings, the
// tooltip, the stop-icon rectangles, the constraint pass, the hints and the
// backup of the live settings. Cancel and Help are common to the three.
INT_PTR UserDialogProc(const UserDialogDescription& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The dialog's tooltip window (one dialog is open at a time).
HWND UserDialogTooltip();

}  // namespace vx::dproc
