// The User Setting dialog (template 131) the Basic page opens from its
// "User Setting..." button, and by itself when the output method
// "SecuredJob" is chosen without a stored password: the job-name choice, the
// secure-print password and the Windows user name. lParam of WM_INITDIALOG
// is the page context; the page work area's flags 0x08 (opened for
// "SecuredJob") or 0x10 (opened for another method) lock the job name.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

inline constexpr WORD kUserSettingDialogId = 131;

INT_PTR CALLBACK UserSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Its string set "Dlg_UserSetting".
DlgDispString* UserSettingStrings();

}  // namespace vx::dproc
