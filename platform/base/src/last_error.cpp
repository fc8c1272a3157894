// The last error of each thread.
#include <plat/error.h>

namespace {
thread_local DWORD g_last_error = ERROR_SUCCESS;
}

extern "C" void SetLastError(DWORD code) { g_last_error = code; }
extern "C" DWORD GetLastError() { return g_last_error; }
