// The Other page of the document sheet (template and page id 187): the job
// control of spreadsheet and presentation hosts, e-mail notification with
// its address, the rect-out mode and the Version button. It runs on the
// document page frame (dproc/doc_page.h); VORMEX_U exports its procedure as
// Prc_DocOtherProc. Also the Version page (106) and the Version dialog (186)
// the button opens.
#pragma once

#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kOtherPageId = 187;
inline constexpr WORD kVersionPageId = 106;
inline constexpr WORD kVersionDialogId = 186;

INT_PTR OtherPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// Check box 1218 from the settings' e-mail notification.
void ShowEmailNotifyCheck(HWND window, const PageContext* context);
// TRUE when the hosting program's file is "explorer.exe" (case ignored).
BOOL IsHostExplorer();

// The Version page's procedure and the Version dialog's (lParam of
// WM_INITDIALOG the page context).
INT_PTR VersionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK VersionDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Driver name 1225, version line 1170 and block 2227 on the page's or the
// dialog's string set.
void VersionPage_SetTexts(HWND page);
void VersionDlg_SetTexts(HWND dialog);
// The dialog's paint: the logo, then 1225, 1170 and 2227 centred again.
void VersionDlg_OnPaint(HWND dialog);

}  // namespace vx::dproc
