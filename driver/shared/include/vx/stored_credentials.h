// The credentials a user stores for a printer, written and read back: the per-user key
// "Software\<vendor>\<driver>\<printer>" with the subkeys "Authentication"
// (user type, name, password, server), "AccountTrack" (department name and
// password) and "SecurePrint" (secure-print password). The passwords are kept
// enciphered, as the settings record holds them; nothing here deciphers them.
// Stored values are outside input: each is read with its limit, a longer one
// is not read, and texts keep a terminator in their last unit.
#pragma once

#include <plat/registry.h>
#include <plat/types.h>
#include <vx/oemdev.h>
#include <vx/user_auth_info.h>

namespace vx {

inline constexpr DWORD kUserRegKeyPathChars = 260;

// "Software\<vendor>\<driver>\<printer>" with the printer's name as the
// spooler gives it (leading backslashes kept). FALSE when the handle or the
// buffer is missing, the driver name cannot be read, or the path does not fit
// its 260 characters (a cut path could name another printer's key).
BOOL BuildUserRegKeyPath(HANDLE printer, LPCWSTR vendor, LPWSTR path);
// The path with "\Authentication", "\AccountTrack" or "\SecurePrint", opened
// or created in the calling user's hive; the caller closes the key.
BOOL OpenAuthenticationKey(HANDLE printer, LPCWSTR vendor, HKEY* key);
BOOL OpenAccountTrackKey(HANDLE printer, LPCWSTR vendor, HKEY* key);
BOOL OpenSecurePrintKey(HANDLE printer, LPCWSTR vendor, HKEY* key);

// Readers: TRUE when the value was read; the out fields are untouched otherwise.
BOOL ReadUserType(HKEY key, BYTE* type);                        // low byte of "UserType"
BOOL ReadUserName(HKEY key, WCHAR (&name)[81]);                 // "UserName", at most 162 bytes
BOOL ReadUserPass(HKEY key, BYTE (&pass)[81], WORD* length);    // "UserPass"
BOOL ReadUserServerSetting(HKEY key, WORD* server);             // low 16 bits of "UserServerSetting"
BOOL ReadDepartmentName(HKEY key, CHAR (&name)[9]);             // "DepartmentName", 8-bit, 9 bytes
BOOL ReadDepartmentPass(HKEY key, BYTE (&pass)[73], WORD* length);
BOOL ReadSecurePrintPass(HKEY key, BYTE (&pass)[73], WORD* length);

// A zeroed record with server number 1, filled from the three keys; a missing
// key or value leaves its fields as they are.
void LoadUserAuthInfo(HANDLE printer, LPCWSTR vendor, UserAuthInfo* info);

// The credential fields of the settings record copied into `info` (the
// passwords enciphered as the record holds them); nothing when either is
// missing.
void BuildUserAuthInfo(UserAuthInfo* info, const OEMDEV* oemdev);
// Writers: TRUE when written; FALSE for a missing text.
BOOL WriteUserName(HKEY key, LPCWSTR name);         // "UserName", at most 80 characters
BOOL WriteDepartmentName(HKEY key, LPCSTR name);    // "DepartmentName", from the ANSI code page
// The four values of "\Authentication", each attempted; TRUE when all were
// written.
BOOL SaveUserAuthentication(HANDLE printer, LPCWSTR vendor, const UserAuthInfo* info);
// Every value of the three keys from the settings record, in the order of
// the keys; each is attempted (a key that cannot be opened fails its own
// values only) and the result is TRUE when all were written. A password is
// stored with its stored length, cut to its field.
BOOL SaveUserCredentials(HANDLE printer, LPCWSTR vendor, const OEMDEV* oemdev);

}  // namespace vx
