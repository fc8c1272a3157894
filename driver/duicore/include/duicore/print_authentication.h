// The start of a document's credential steps: the user's stored credentials
// handed to the renderer, the authentication before printing (a dialog, a
// login at the device, or a refused job), the device's passphrase, and the
// job's authentication values stored per user for the renderer to read back
// before the job header. Each step works on its own copy of the renderer's
// PDEV and sends nothing when it gets none.
#pragma once

#include <plat/registry.h>
#include <plat/types.h>
#include <vx/auth_popup_record.h>
#include <vx/devoption.h>
#include <vx/job_user_auth.h>
#include <vx/oemdev.h>

namespace vx::duicore {

// Results of AuthenticateAndSendDevMode and AuthenticateBeforePrint.
inline constexpr LONG kAuthPrint = 1;
inline constexpr LONG kAuthCancel = 2;
inline constexpr LONG kAuthNoPdev = -1;
inline constexpr LONG kAuthNoUiModule = 5;

// The popup record of the authentication dialogs (vx/auth_popup_record.h).
using vx::AuthPopupRecord;
using vx::PopupAuthDlgFn;

// The kinds DLAPI_GetAuthType reports.
inline constexpr WORD kDeviceAuthMiddleServer = 4;

// Start of document, steps 4 to 7.
void SendStoredCredentials(HANDLE printer, HDC dc);
LONG AuthenticateAndSendDevMode(HANDLE printer, HDC dc);
void SendDevicePassphrase(HANDLE printer, HDC dc);
LONG SaveJobUserAuth(HANDLE printer, HDC dc);

// Whether the job may be printed (1) or is cancelled (2): by the model's
// switches and the DevOption's authentication choices, a dialog of
// `ui_module` and a silent login at the device.
LONG AuthenticateBeforePrint(DevOption* devoption, HMODULE ui_module, HANDLE printer, OEMDEV* oemdev);
// The device's authentication kind through a session of `ui_module`; TRUE
// when the device answered.
BOOL GetDeviceAuthType(HMODULE ui_module, HANDLE printer, LPCSTR host, WORD* type);

// ---- The job's authentication values ------------------------------------------
inline constexpr DWORD kJobUserAuthBytes = kUserAuthValueBytes;
inline constexpr DWORD kJobMiddleServerBytes = kUserAuthMiddleServerBytes;
// "UserAuth" built from the job's settings record.
void BuildJobUserAuth(const OEMDEV& oemdev, BYTE (&value)[kJobUserAuthBytes]);
// Writes "UserAuth", "UserAuth_MiddleServer" (when `middle_server` is given),
// "UserAuthSet" (1 when one of the two was written) and "DriverJobId" into
// `key` through `set`; the status of the last write.
using RegSetValueFn = LONG (*)(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG WriteJobUserAuth(HKEY key, const BYTE (&user_auth)[kJobUserAuthBytes], const BYTE* middle_server,
                      const CHAR* job_id, RegSetValueFn set);

}  // namespace vx::duicore
