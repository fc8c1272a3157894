// The common steps of the small dialogs that the stamp detail dialogs and the
// copy-protect colour rows open: they keep a copy of the settings of their own, because their openers use
// the page's backup for their own Cancel.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

// One dialog's own backup and tooltip window (one of each per process).
struct OwnBackup {
  OEMDEV settings{};
  HWND tooltip = nullptr;
};

// Called first by the procedure: TRUE when VORMEX_D's hook handled the
// message with *result. At WM_INITDIALOG (lParam the page context) the
// context is kept, "Property_0" and `strings` applied, the tool windows made
// again with a tooltip window of the dialog's own, and the live settings
// copied into `backup`.
BOOL OwnBackupPreProc(WORD hook_id, const DlgDispString* strings, OwnBackup& backup, HWND dialog, UINT message,
                      WPARAM wparam, LPARAM lparam, INT_PTR* result);
// Cancel: `backup` copied back over the live settings, then IDCANCEL.
void OwnBackupCancel(HWND dialog, const OwnBackup& backup);
// A refused OK: the focus to `control` and the dialog stays.
void RefuseAt(HWND dialog, int control);

}  // namespace vx::dproc
