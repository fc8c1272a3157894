// The one transfer of a field between a record and a settings document that
// every section serializer runs, driven by its key rows (SettingKeyRow of
// dproc/settings_sections.h), and the bookkeeping of a run of keys that goes
// on after a failed key and reports the last failure.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include <dproc/settings_sections.h>

// A key row for `field` of `Type` under the text key `key`.
#define VX_SETTING_ROW(Type, key, width, capacity, gate, field)                                            \
  ::vx::dproc::SettingKeyRow {                                                                              \
    key, WORD(offsetof(Type, field)), width, WORD(capacity), gate,                                          \
        WORD(sizeof(std::declval<Type&>().field)),                                                          \
        std::is_signed_v<std::remove_cvref_t<decltype(std::declval<Type&>().field)>>                        \
  }

namespace vx::dproc {

// The longest key a row pattern gives, with its number, and the widest text.
inline constexpr DWORD kSettingKeyUnits = 96;
inline constexpr WORD kSettingWideMax = 520;

// TRUE when each row's width and capacity take exactly its field's bytes
// and, with `check_sign`, its integer width has the field's signedness.
constexpr bool SettingRowsFit(const SettingKeyRow* rows, size_t count, bool check_sign) {
  for (size_t i = 0; i < count; ++i) {
    const SettingKeyRow& r = rows[i];
    WORD bytes = 0;
    bool is_signed = false, integer = true;
    switch (r.width) {
      case kWidthU1: bytes = 1; break;
      case kWidthS1: bytes = 1, is_signed = true; break;
      case kWidthU2: bytes = 2; break;
      case kWidthS2: bytes = 2, is_signed = true; break;
      case kWidthS4: bytes = 4, is_signed = true; break;
      case kWidthAnsi: bytes = r.capacity, integer = false; break;
      case kWidthWide: bytes = WORD(r.capacity * 2), integer = false; break;
    }
    if (bytes != r.fieldSize || (!integer && (r.capacity == 0 || r.capacity > kSettingWideMax))) return false;
    if (check_sign && integer && is_signed != r.fieldSigned) return false;
  }
  return true;
}

// `pattern` with its "%d" or "%u" replaced by `number`.
void FormatSettingKey(const char* pattern, DWORD number, WCHAR (&key)[kSettingKeyUnits]);

// Writes (`write` non-zero) or reads one field of the record at `base`.
// Integers are written widened by the width's signedness and read as 32
// bits that must fit the field's width (else FALSE with ERROR_INVALID_DATA
// and the field unchanged); texts go through the quoted form, ANSI ones
// through the ANSI code page.
BOOL XferSettingField(BOOL write, SettingFile* document, LPCWSTR section, LPCWSTR key, BYTE* base,
                      const SettingKeyRow& row);

// A run of keys: every key is tried; the run fails when any failed, with
// the last failure's error.
class XferRun {
 public:
  void Take(BOOL result);
  // Ends the serializer with FALSE and the error at once.
  void Fail(DWORD error);
  BOOL Finish() const;
  BOOL ok() const { return ok_; }

 private:
  BOOL ok_ = TRUE;
  DWORD error_ = 0;
};

// Every row of `rows` for the record at `base`, the keys numbered `number`
// (0: the patterns have no number).
void XferSettingRows(XferRun& run, BOOL write, SettingFile* document, LPCWSTR section, BYTE* base,
                     const SettingKeyRow* rows, size_t count, DWORD number);

}  // namespace vx::dproc
