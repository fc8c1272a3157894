// The Initialize page of the document sheet (template and page id 161): the
// job's user attestation, department administration with its access number
// and e-mail notification, on the document page frame (dproc/doc_page.h).
// VORMEX_U exports its procedure as Prc_DocInitializeProc; the printer
// interface's page table does not list it, so only a host that registers
// page 161 itself shows it. Also the three dialogs its buttons open:
// Attestation Setting (158), Department Setting (160) and Email Setting
// (159), each with lParam of WM_INITDIALOG the page context.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

#include <vx/page_context.h>

namespace vx::dproc {

inline constexpr WORD kInitializePageId = 161;
inline constexpr WORD kAttestationDialogId = 158;
inline constexpr WORD kEmailDialogId = 159;
inline constexpr WORD kDepartmentDialogId = 160;

INT_PTR InitializePageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AttestationDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK DeptSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK EmailSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The string sets the device description fills: "Property_13" of the page,
// "Dlg_UserAuthenticationSetting", "Dlg_AccountTrackSetting" and
// "Dlg_EmailAddressSetting" of the dialogs.
DlgDispString* InitializePageStrings();
DlgDispString* AttestationStrings();
DlgDispString* DepartmentStrings();
DlgDispString* EmailAddressStrings();

}  // namespace vx::dproc
