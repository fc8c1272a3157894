// The registry values both form lists share: the per-user key of the
// printer, "FormCount" and the numbered "Form<n>" texts.
#pragma once

#include <plat/registry.h>
#include <plat/types.h>

namespace vx::dproc {

// kSkipped: a value that does not fit the buffer or is not text.
enum class FormValue { kRead, kMissing, kSkipped };

// The list's key below the calling user's hive; null when it cannot be
// opened (or, with `create`, made).
HKEY OpenFormListKey(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, bool create);
// "FormCount"; 0 when it is missing or cannot be read.
DWORD ReadFormCount(HKEY key);
BOOL WriteFormCount(HKEY key, DWORD count);
// "Form<number>" into `units` units (terminator included), terminated here
// whether the stored text is or not.
FormValue ReadFormValue(HKEY key, DWORD number, LPWSTR text, DWORD units);
// REG_SZ with its terminator.
BOOL WriteFormValue(HKEY key, DWORD number, LPCWSTR text);
// Deletes "Form<first>" up to "Form<last>"; a stored count beyond the
// values present ends at the first missing one.
void DeleteFormValues(HKEY key, DWORD first, DWORD last);

}  // namespace vx::dproc
