// The authentication popups of VORMEX_U, bound by name by the printer
// interface before a job prints. They are VORMEX_U's only: the printer
// interface's tests build a VORMEX_U of their own that scripts these names.
#include <vx/export.h>

#include <dproc/auth_dialogs.h>

VX_EXPORT LONG Popup_UserAuthenticDlg(vx::AuthPopupRecord* record) { return vx::dproc::PopupUserAuthenticDlg(record); }
VX_EXPORT LONG Popup_MiddleServerAuthenticDlg(vx::AuthPopupRecord* record) {
  return vx::dproc::PopupMiddleServerAuthenticDlg(record);
}
