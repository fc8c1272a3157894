// Helpers of a login at the device before printing: the device's address
// for a login, a login with the stored credentials that shows nothing, and
// the kind of the device's encryption setting.
#pragma once

#include <plat/types.h>
#include <vx/devoption.h>

struct OEMDEV;

namespace vx {

inline constexpr DWORD kLoginHostBytes = 260;
inline constexpr DWORD kLoginErrorBytes = 260;

// By the DevOption's address mode: 0, the address found from the printer's
// port; 2, the typed address in the ANSI code page; otherwise empty. `out`
// (260 bytes) is cleared first and receives at most 259 bytes.
void GetPrinterPortHostA(HANDLE printer, const DevOption* devoption, LPSTR out, DWORD capacity);

// A login with the stored credentials of `oemdev` through VORMEX_U's
// DLAPI_Hidden_StartupAndConnect, without the middle-server flag: 0 when it
// succeeded, else the session's result with its error detail in `error`
// (260 bytes, cleared first, at most 259 bytes); 1 without a host, without
// the exports or without a session. The session is always ended.
DWORD CheckHiddenLogin(HMODULE ui_module, HANDLE printer, LPCSTR host, const OEMDEV* oemdev, LPSTR error);

// The kind of an encryption setting's text, case ignored: "FactoryDefault" 1,
// "UserDefined" 2, "Unidentified" 3; anything else and null 0.
WORD GetEncryptionSettingKind(LPCSTR text);

}  // namespace vx
