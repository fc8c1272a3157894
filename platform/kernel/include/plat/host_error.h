// Host errors in the platform's terms: the error code a host errno stands
// for, for the areas that call the host's file and process functions.
#pragma once

#include <plat/types.h>

namespace plat {
DWORD ErrorFromErrno(int host_errno);
// Sets the last error from `host_errno`; returns FALSE for `return` chains.
BOOL FailWithErrno(int host_errno);
}  // namespace plat
