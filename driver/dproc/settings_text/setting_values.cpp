// Raw values and integers: the lookup of the first key line of the first
// section of a name, the update that rebuilds one line in place or appends
// it, and signed decimal integers.
#include <charconv>
#include <climits>
#include <cstring>

#include <plat/error.h>
#include <plat/memory.h>

#include <dproc/setting_file.h>

#include "setting_index.h"

namespace vx::dproc {
namespace {

DWORD Length(LPCWSTR text) {
  DWORD length = 0;
  while (text[length] != 0) ++length;
  return length;
}

BOOL InvalidParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// Needs a capacity of at least 1, since capacity - 1 would wrap at 0. It writes no terminator: the
// caller must have zeroed the buffer. With capacity 4 and length 10, three units are copied and
// the fourth stays zero.
void CopyCut(LPWSTR buffer, DWORD capacity, LPCWSTR text, DWORD length) {
  if (length > capacity - 1) length = capacity - 1;
  std::memcpy(buffer, text, SIZE_T(length) * sizeof(WCHAR));
}

// Puts `line` where `old_line` was and frees the old record.
void ReplaceLine(SettingFile* document, SettingSection* section, SettingLine* old_line, SettingLine* line) {
  line->pPrev = old_line->pPrev;
  line->pNext = old_line->pNext;
  if (line->pPrev != nullptr) line->pPrev->pNext = line;
  else section->pFirstLine = line;
  if (line->pNext != nullptr) line->pNext->pPrev = line;
  else section->pLastLine = line;
  // The index compares the old line's key with the new one, so this call must come before the old
  // record is freed. It either points the slot at the new line or drops the whole index.
  SettingIndex_LineReplaced(document, section, old_line, line);
  HeapFree(GetProcessHeap(), 0, old_line);
}

// _wtoi: leading white space, an optional sign, decimal digits up to the
// first other character; out of range values stop at the 32-bit limits.
LONG ParseDecimal(LPCWSTR text) {
  while (*text == u' ' || (*text >= u'\t' && *text <= u'\r')) ++text;
  bool negative = false;
  // Only one sign is taken, so "+-5" stops at the minus and gives 0.
  if (*text == u'+' || *text == u'-') negative = *text++ == u'-';
  long long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    value = value * 10 + (*text - u'0');
    // Stopping at 2147483648 after each digit keeps a long run of digits from overflowing. That is
    // one above INT_MAX, so "-2147483648" still comes out exact, while "2147483648" is cut to
    // INT_MAX below.
    if (value > 1ll + INT_MAX) value = 1ll + INT_MAX;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<LONG>(value);
}

}  // namespace

// A missing section, a missing key and an empty value all give the default and TRUE, so the caller
// cannot tell them apart. A value too long for the buffer is cut without an error.
BOOL SettingFile_GetRaw(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR default_text,
                        LPWSTR buffer, DWORD capacity) {
  if (document == nullptr || section == nullptr || key == nullptr || buffer == nullptr || capacity == 0 ||
      section[0] == 0 || key[0] == 0)
    return InvalidParameter();
  // This supplies the terminator CopyCut leaves out. The names and the default are read
  // afterwards, so they must not overlap the buffer.
  std::memset(buffer, 0, SIZE_T(capacity) * sizeof(WCHAR));
  const SettingLine* line = nullptr;
  if (SettingSection* s = SettingIndex_FindSection(document, section, Length(section)))
    line = SettingIndex_FindKey(document, s, key, Length(key));
  if (line != nullptr && line->cchValue != 0) CopyCut(buffer, capacity, line->pszValue, line->cchValue);
  else if (default_text != nullptr) CopyCut(buffer, capacity, default_text, Length(default_text));
  return TRUE;
}

BOOL SettingFile_SetRaw(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  if (document == nullptr || section == nullptr || key == nullptr || value == nullptr || section[0] == 0 ||
      key[0] == 0 || value[0] == 0)
    return InvalidParameter();
  const DWORD section_length = Length(section), key_length = Length(key), value_length = Length(value);
  SettingSection* s = SettingIndex_FindSection(document, section, section_length);
  if (s == nullptr && (s = SettingFile_AddSection(document, section, section_length)) == nullptr) return FALSE;

  const SIZE_T units = SIZE_T(key_length) + 1 + value_length;
  // Keeps the cast to DWORD below lossless.
  if (units > 0xFFFFFFFE) return InvalidParameter();
  auto* text = static_cast<LPWSTR>(HeapAlloc(GetProcessHeap(), 0, units * sizeof(WCHAR)));
  if (text == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::memcpy(text, key, SIZE_T(key_length) * sizeof(WCHAR));
  text[key_length] = u'=';
  std::memcpy(text + key_length + 1, value, SIZE_T(value_length) * sizeof(WCHAR));
  SettingLine* line = SettingFile_NewLine(text, static_cast<DWORD>(units));
  HeapFree(GetProcessHeap(), 0, text);
  if (line == nullptr) return FALSE;

  // Looked up only once the new line exists, so a failed allocation leaves the old line in place.
  // Among duplicate keys the first is replaced, the same one GetRaw reads.
  if (SettingLine* old_line = SettingIndex_FindKey(document, s, key, key_length))
    ReplaceLine(document, s, old_line, line);
  else
    SettingFile_AppendLine(document, s, line);
  return TRUE;
}

BOOL SettingFile_SetInt(SettingFile* document, LPCWSTR section, LPCWSTR key, LONG value) {
  // The longest value, "-2147483648", takes 11 characters. to_chars adds no terminator; the zeroed
  // text array provides it.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  WCHAR text[16] = {};
  for (char* c = digits; c != end; ++c) text[c - digits] = static_cast<WCHAR>(*c);
  return SettingFile_SetRaw(document, section, key, text);
}

BOOL SettingFile_GetInt(SettingFile* document, LPCWSTR section, LPCWSTR key, LONG* value) {
  if (value == nullptr) return InvalidParameter();
  WCHAR text[64];
  // A missing or empty value reads as 0 through the default, and so does text that does not start
  // with a number; "12abc" gives 12.
  if (!SettingFile_GetRaw(document, section, key, u"0", text, 64)) return FALSE;
  *value = ParseDecimal(text);
  return TRUE;
}

}  // namespace vx::dproc
