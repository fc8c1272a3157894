// The common steps of the dialogs with a backup of their own; see
// own_backup_dialog.h.
#include <dproc/own_backup_dialog.h>

#include <cstring>

#include <vx/page_services.h>

#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/hints_tooltips.h>

namespace vx::dproc {
namespace {
}  // namespace

// Runs ahead of a dialog's own message handling: a device hook may answer the message outright,
// otherwise the common handling follows and WM_INITDIALOG prepares texts, tooltip and backup.
// OwnBackupCancel later writes that backup over the live settings, so the dialog must have been
// initialised through here first.
BOOL OwnBackupPreProc(WORD hook_id, const DlgDispString* strings, OwnBackup& backup, HWND dialog, UINT message,
                      WPARAM wparam, LPARAM lparam, INT_PTR* result) {
  if (INT_PTR answer = 0; DeviceDialogHook(hook_id, dialog, message, wparam, lparam, &answer)) {
    if (result != nullptr) *result = answer;
    return TRUE;
  }
  CommonDlgPreProc(dialog, message, wparam, lparam);
  if (message != WM_INITDIALOG) return FALSE;
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  if (strings != nullptr) ReplaceDlgDispString(dialog, strings);
  RecreateToolWnds(dialog);
  backup.tooltip = CreateToolTipWnd(dialog);
  // Without live settings the backup keeps what it held before the call.
  if (const OEMDEV* live = GetPageSettings(reinterpret_cast<const PageContext*>(lparam)))
    std::memcpy(&backup.settings, live, sizeof(OEMDEV));
  return FALSE;
}

// Edits may already stand in the live settings, so cancelling has to copy the whole block back
// before the dialog closes.
void OwnBackupCancel(HWND dialog, const OwnBackup& backup) {
  if (OEMDEV* live = GetPageSettings(GetPageContext(dialog))) std::memcpy(live, &backup.settings, sizeof(OEMDEV));
  EndDialog(dialog, IDCANCEL);
}

void RefuseAt(HWND dialog, int control) {
  // TRUE tells the dialog manager that the first argument is a window handle.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
  // The sender sees this result only if the dialog procedure then returns TRUE.
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
}

}  // namespace vx::dproc
