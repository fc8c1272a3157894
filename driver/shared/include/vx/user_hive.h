// The calling user's registry hive as the driver reaches it, inside the
// spooler as in a dialog: the user of the thread's token (an impersonating
// thread), else of the process token, under HKEY_USERS\<SID text>;
// HKEY_CURRENT_USER when no token can be read. The renderer and the settings
// modules compile in this one copy.
#pragma once

#include <string>

#include <plat/registry.h>
#include <plat/security.h>

// The SID text of the token's user: ERROR_SUCCESS; ERROR_INSUFFICIENT_BUFFER
// with the size needed (characters with the NUL) in *chars when `buffer` is
// null or too small; ERROR_INVALID_PARAMETER without `chars`; another error
// code of a failing call.
DWORD GetTokenSidString(HANDLE token, LPWSTR buffer, LPDWORD chars);

// The system's text form of `sid` in a LocalAlloc block the caller frees;
// TRUE, or FALSE with the last error set. The last error is 0 on success.
BOOL ConvertSidToStringWithSystemLibrary(PSID sid, LPWSTR* text);

// The driver's own text form of `sid`, used when the system's fails:
// "S-1-", the identifier authority (twelve hexadecimal digits after "0x"
// when one of its two top bytes is set, else decimal), then "-%lu" per
// sub-authority.
std::u16string FormatSidText(PSID sid);

// Opens (create 0) or creates (create non-zero) `path` in the calling user's
// hive with KEY_ALL_ACCESS. `reserved` is not used. A null path is the empty
// path (the hive's root).
LONG OpenUserRegKey(LPCWSTR reserved, BOOL create, LPCWSTR path, PHKEY key);

// The same for the user of a job: the hive is the calling thread's, which the
// spooler sets to the job's owner; the printer and job do not change it.
LONG OpenJobUserRegKey(HANDLE printer, DWORD job_id, BOOL create, LPCWSTR path, PHKEY key);
