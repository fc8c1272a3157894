// The authentication dialogs: Authentication / Department Setting (2171)
// with its Authentication Server Setting (2178), opened by the Basic page
// (page mode, lParam its page context) or before printing through the popup
// export (popup mode, lParam the printer interface's record, no owner).
#pragma once

#include <plat/winuser.h>
#include <vx/auth_popup_record.h>
#include <vx/dlg_disp_string.h>

#include <dproc/dev_header_footer.h>

namespace vx::dproc {

inline constexpr WORD kUserAuthenticDialogId = 2171;
inline constexpr WORD kAuthServerDialogId = 2178;

INT_PTR CALLBACK UserAuthenticDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AuthServerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Runs 2171 in popup mode, centred on the desktop: 1 OK, 2 Cancel.
LONG PopupUserAuthenticDlg(AuthPopupRecord* record);

// The server rows of 2178 ("Server01" to "Server20", marked rows of 145
// bytes and the end row), the text target of "ServerSetting".
MarkedOptionEntry* AuthServerRows();

// The string sets "Dlg_AuthenticationSetting", "Dlg_AuthenticationSVSetting"
// and "Dlg_InterimAuthenticSetting".
DlgDispString* AuthenticationStrings();
DlgDispString* AuthServerStrings();
DlgDispString* InterimAuthenticStrings();

// The middle-server form dialog, built from the form cached for the printer
// and answered into the settings' middle-server record: 1 when confirmed
// (then "ResetFlag" is 1), else 2. Without a cache message 423 is shown.
INT_PTR RunMiddleServerAuthDlg(HWND owner, OEMDEV* settings, DevOption* options, HANDLE printer);
INT_PTR CALLBACK MiddleServerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The same without owner for the printer interface: 1 or 2.
LONG PopupMiddleServerAuthenticDlg(AuthPopupRecord* record);

}  // namespace vx::dproc
