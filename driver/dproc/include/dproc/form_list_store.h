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
// Ends a save that wrote "Form1" to "Form<written>": the count, and the
// values of a longer list saved before deleted.
BOOL FinishFormValues(HKEY key, DWORD old_count, DWORD written);

// Hands each stored "Form<n>" text, read into `text` of `units` units, to
// `take`, up to "FormCount" or the first missing value; values that do not
// fit or are not text are passed over.
template <class Take>
void ForEachFormValue(HKEY key, LPWSTR text, DWORD units, Take take) {
  const DWORD count = ReadFormCount(key);
  for (DWORD n = 1; n <= count; ++n) {
    const FormValue read = ReadFormValue(key, n, text, units);
    if (read == FormValue::kMissing) break;
    if (read == FormValue::kRead) take(text);
  }
}

}  // namespace vx::dproc
