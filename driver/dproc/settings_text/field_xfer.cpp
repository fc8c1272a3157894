// One field between a record and a settings document, by its key row.
#include <cstring>

#include <plat/error.h>

#include "field_xfer.h"

namespace vx::dproc {
namespace {

// Moves one field at a time between a record and the settings text, with a key row giving its
// offset, width and capacity. XferSettingRows builds each key from its pattern, transfers the
// field and hands the result to XferRun, which remembers failures while the remaining rows go on.
// Integers are range-checked before being stored, and IntegerBytes gives the number of bytes they
// fill.
DWORD IntegerBytes(SettingWidth width) {
  return width == kWidthU1 || width == kWidthS1 ? 1 : width == kWidthS4 ? 4 : 2;
}

// TRUE when the field's width holds `value` as its own number.
bool Fits(LONG value, SettingWidth width) {
  switch (width) {
    case kWidthU1: return value >= 0 && value <= 0xFF;
    case kWidthS1: return value >= -0x80 && value <= 0x7F;
    case kWidthU2: return value >= 0 && value <= 0xFFFF;
    case kWidthS2: return value >= -0x8000 && value <= 0x7FFF;
    default: return true;
  }
}

}  // namespace

void FormatSettingKey(const char* pattern, DWORD number, WCHAR (&key)[kSettingKeyUnits]) {
  DWORD at = 0;
  bool numbered = false;
  // Keeps 11 places free at each step: ten digits for the largest DWORD, 4294967295, and the NUL.
  // A longer pattern is cut off.
  for (const char* p = pattern; *p != 0 && at + 11 < kSettingKeyUnits; ++p) {
    if (!numbered && p[0] == '%' && (p[1] == 'd' || p[1] == 'u')) {
      char digits[12];
      int n = 0;
      DWORD v = number;
      // Digits come out lowest first and are then copied backwards: 12 is collected as 2, 1 and
      // written as 12. The do loop gives 0 its one digit.
      do digits[n++] = char('0' + v % 10); while ((v /= 10) != 0);
      while (n > 0) key[at++] = static_cast<WCHAR>(digits[--n]);
      numbered = true;
      ++p;
    } else {
      key[at++] = static_cast<WCHAR>(static_cast<unsigned char>(*p));
    }
  }
  key[at] = 0;
}

BOOL XferSettingField(BOOL write, SettingFile* document, LPCWSTR section, LPCWSTR key, BYTE* base,
                      const SettingKeyRow& row) {
  BYTE* field = base + row.offset;
  switch (row.width) {
    case kWidthAnsi:
      return write ? SettingFile_SetStringAN(document, section, key, reinterpret_cast<LPCSTR>(field), row.capacity)
                   : SettingFile_GetStringA(document, section, key, reinterpret_cast<LPSTR>(field), row.capacity);
    case kWidthWide: {
      // Through an aligned copy: list records put wide fields at odd addresses.
      WCHAR text[kSettingWideMax];
      const SIZE_T bytes = SIZE_T(row.capacity) * sizeof(WCHAR);
      // The capacity must not exceed kSettingWideMax, the size of text. Copying the field in
      // before a read also means that characters SettingFile_GetString leaves alone go back
      // unchanged.
      std::memcpy(text, field, bytes);
      if (write) return SettingFile_SetStringN(document, section, key, text, row.capacity);
      if (!SettingFile_GetString(document, section, key, text, row.capacity)) return FALSE;
      std::memcpy(field, text, bytes);
      return TRUE;
    }
    default: {
      if (write) return SettingFile_SetInt(document, section, key, ReadSettingInteger(field, row.width));
      LONG value = 0;
      if (!SettingFile_GetInt(document, section, key, &value)) return FALSE;
      // Without this test the copy below would drop the high bytes: 300 in a kWidthU1 field would
      // become 44.
      if (!Fits(value, row.width)) {  // the text is not this field's: the field keeps its value
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
      }
      std::memcpy(field, &value, IntegerBytes(row.width));  // little-endian
      return TRUE;
    }
  }
}

// Must directly follow the call it judges, since it reads that call's last error. A later success
// does not clear a failure, and a later failure replaces the error.
void XferRun::Take(BOOL result) {
  if (result) return;
  ok_ = FALSE;
  error_ = GetLastError();
}

void XferRun::Fail(DWORD error) {
  ok_ = FALSE;
  error_ = error;
}

BOOL XferRun::Finish() const {
  if (!ok_) SetLastError(error_);
  return ok_;
}

void XferSettingRows(XferRun& run, BOOL write, SettingFile* document, LPCWSTR section, BYTE* base,
                     const SettingKeyRow* rows, size_t count, DWORD number) {
  WCHAR key[kSettingKeyUnits];
  for (size_t i = 0; i < count; ++i) {
    FormatSettingKey(rows[i].key, number, key);
    run.Take(XferSettingField(write, document, section, key, base, rows[i]));
  }
}

}  // namespace vx::dproc

namespace vx::dproc {

DWORD SettingWidthBytes(const SettingKeyRow& row) {
  switch (row.width) {
    case kWidthAnsi: return row.capacity;
    case kWidthWide: return DWORD(row.capacity) * 2;
    default: return IntegerBytes(row.width);
  }
}

}  // namespace vx::dproc
