// "FormCount" and "Form<n>" below the printer's per-user key.
#include <cstring>
#include <string>

#include <plat/text.h>
#include <vx/user_hive.h>

#include <dproc/user_registry.h>

#include <dproc/form_list_store.h>

namespace vx::dproc {
namespace {

// Stores a list of texts as a count and values numbered from 1 under one registry key. A save
// reads the old count, writes its texts one by one and ends with FinishFormValues, which stores
// the new count and deletes what the longer old list left behind. The caller closes the key that
// OpenFormListKey returns.
constexpr char16_t kCountValue[] = u"FormCount";

std::u16string ValueName(DWORD number) {
  WCHAR name[24] = {};
  _snwprintf(name, 24, u"Form%u", number);
  return name;
}

}  // namespace

HKEY OpenFormListKey(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, bool create) {
  HKEY key = nullptr;
  const std::u16string path = UserPrinterKeyPath(vendor, printer_name, driver_name);
  return OpenUserRegKey(nullptr, create ? TRUE : FALSE, path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr;
}

DWORD ReadFormCount(HKEY key) {
  DWORD count = 0, type = 0, size = sizeof count;
  if (RegQueryValueExW(key, kCountValue, nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size) != ERROR_SUCCESS)
    return 0;
  return count;
}

BOOL WriteFormCount(HKEY key, DWORD count) {
  return RegSetValueExW(key, kCountValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count) ==
         ERROR_SUCCESS;
}

FormValue ReadFormValue(HKEY key, DWORD number, LPWSTR text, DWORD units) {
  std::memset(text, 0, units * sizeof(WCHAR));
  DWORD type = 0, size = units * sizeof(WCHAR);
  const LONG status = RegQueryValueExW(key, ValueName(number).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
  // Too long a text is told apart from a missing one; the buffer content is not to be used in
  // either case.
  if (status == ERROR_MORE_DATA) return FormValue::kSkipped;
  if (status != ERROR_SUCCESS) return FormValue::kMissing;
  const DWORD stored = size / sizeof(WCHAR);
  // A text filling the buffer has room for its terminator only when it
  // brought one.
  if (stored == units && text[units - 1] != 0) return FormValue::kSkipped;
  // Also clears the half character that an odd byte count leaves: 7 bytes count as 3 characters,
  // and the fourth is set to 0.
  if (stored < units) text[stored] = 0;
  return type == REG_SZ ? FormValue::kRead : FormValue::kSkipped;
}

BOOL WriteFormValue(HKEY key, DWORD number, LPCWSTR text) {
  const DWORD bytes = static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, ValueName(number).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) ==
         ERROR_SUCCESS;
}

void DeleteFormValues(HKEY key, DWORD first, DWORD last) {
  // The test against `first` ends the loop when `n` wraps to 0 after the largest DWORD; it relies
  // on `first` being at least 1.
  for (DWORD n = first; n >= first && n <= last; ++n)
    if (RegDeleteValueW(key, ValueName(n).c_str()) != ERROR_SUCCESS) return;
}

BOOL FinishFormValues(HKEY key, DWORD old_count, DWORD written) {
  // The count goes first, so values that cannot be deleted afterwards already lie beyond it. With
  // 5 old and 3 new texts it becomes 3, then Form4 and Form5 are deleted; a failed deletion still
  // returns TRUE.
  if (!WriteFormCount(key, written)) return FALSE;
  if (old_count > written) DeleteFormValues(key, written + 1, old_count);
  return TRUE;
}

}  // namespace vx::dproc
