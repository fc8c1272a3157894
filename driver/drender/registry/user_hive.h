// The calling user's registry hive as the renderer reaches it inside the
// spooler: the user of the thread's token (an impersonating thread), else of
// the process token, under HKEY_USERS\<SID text>; HKEY_CURRENT_USER when no
// token can be read.
#pragma once

#include <plat/registry.h>
#include <plat/security.h>

// The SID text of the token's user: ERROR_SUCCESS; ERROR_INSUFFICIENT_BUFFER
// with the size needed (characters with the NUL) in *chars when `buffer` is
// null or too small; another error code of a failing call.
DWORD GetTokenSidString(HANDLE token, LPWSTR buffer, LPDWORD chars);

// Opens (create 0) or creates (create non-zero) `path` in the calling user's
// hive with KEY_ALL_ACCESS. `reserved` is not used. A null path is the empty
// path (the hive's root).
LONG OpenUserRegKey(LPCWSTR reserved, BOOL create, LPCWSTR path, PHKEY key);

// The same for the user of a job: the hive is the calling thread's, which the
// spooler sets to the job's owner; the printer and job do not change it.
LONG OpenJobUserRegKey(HANDLE printer, DWORD job_id, BOOL create, LPCWSTR path, PHKEY key);
