// Answers of two exports of VORMEX_U that other modules bind by name.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

// What the exports Prc_GetDefaultInPaperKey and GetCompanyName answer. The
// first returns the keyword's length plus 1 and, given a buffer and a
// capacity, copies the keyword ending the buffer with a NUL at capacity - 1.
// The second clears the buffer and copies at most capacity - 1 characters
// of the registry vendor name.
DWORD GetDefaultInPaperKey(LPSTR buffer, DWORD capacity);
void GetCompanyName(LPWSTR buffer, DWORD capacity);

}  // namespace vx::dproc
