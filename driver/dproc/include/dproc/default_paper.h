// The locale's default paper keyword: "Letter" for the user country codes 1
// and 2, "A4" for any other, and empty when the model's paper list lacks it.
#pragma once

#include <vx/device_model.h>

namespace vx::dproc {

inline constexpr DWORD kPaperKeywordCapacity = 32;

void GetDefaultPaperKeyword(const DeviceModel* model, LONG country, CHAR (&keyword)[kPaperKeywordCapacity]);

}  // namespace vx::dproc

namespace vx::dproc {

// What the exports Prc_GetDefaultInPaperKey and GetCompanyName answer. The
// first returns the keyword's length plus 1 and, given a buffer and a
// capacity, copies the keyword ending the buffer with a NUL at capacity - 1.
// The second clears the buffer and copies at most capacity - 1 characters
// of the registry vendor name.
DWORD GetDefaultInPaperKey(LPSTR buffer, DWORD capacity);
void GetCompanyName(LPWSTR buffer, DWORD capacity);

}  // namespace vx::dproc
