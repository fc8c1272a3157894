// Texts in a settings document: written between double quotes with line
// feed, carriage return, double quote, apostrophe and backslash escaped, so a
// value is one line and never empty; read back with the escapes resolved.
// ANSI texts go through the ANSI code page.
#include <cstring>

#include <plat/codepage.h>
#include <plat/error.h>
#include <plat/memory.h>

#include <dproc/setting_file.h>

namespace vx::dproc {
namespace {

// What a text reader sees of a value.
constexpr DWORD kTextReadUnits = 1024;

BOOL InvalidParameter() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

LPVOID HeapBlock(SIZE_T bytes) {
  LPVOID block = HeapAlloc(GetProcessHeap(), 0, bytes);
  if (block == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return block;
}

void FreeKeepingError(LPVOID block) {
  const DWORD error = GetLastError();
  HeapFree(GetProcessHeap(), 0, block);
  SetLastError(error);
}

// The escape letter of a character, or 0 when it is written as it is.
WCHAR EscapeOf(WCHAR c) {
  switch (c) {
    case u'\n': return u'n';
    case u'\r': return u'r';
    case u'"': return u'"';
    case u'\'': return u'\'';
    case u'\\': return u'\\';
    default: return 0;
  }
}

// The character an escape letter stands for, or 0 for none.
WCHAR Unescaped(WCHAR c) {
  switch (c) {
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u'"': return u'"';
    case u'\'': return u'\'';
    case u'\\': return u'\\';
    default: return 0;
  }
}

}  // namespace

BOOL SettingFile_SetStringN(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR text, DWORD length) {
  if (text == nullptr) return InvalidParameter();
  DWORD count = 0;
  while (count < length && text[count] != 0) ++count;
  auto* value = static_cast<LPWSTR>(HeapBlock((SIZE_T(count) * 2 + 3) * sizeof(WCHAR)));
  if (value == nullptr) return FALSE;
  SIZE_T at = 0;
  value[at++] = u'"';
  for (DWORD i = 0; i < count; ++i) {
    if (const WCHAR letter = EscapeOf(text[i])) {
      value[at++] = u'\\';
      value[at++] = letter;
    } else {
      value[at++] = text[i];
    }
  }
  value[at++] = u'"';
  value[at] = 0;
  const BOOL ok = SettingFile_SetRaw(document, section, key, value);
  FreeKeepingError(value);
  return ok;
}

BOOL SettingFile_SetString(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCWSTR text) {
  return SettingFile_SetStringN(document, section, key, text, 0xFFFFFFFF);
}

BOOL SettingFile_SetStringAN(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCSTR text, DWORD length) {
  if (text == nullptr) return InvalidParameter();
  DWORD count = 0;
  while (count < length && text[count] != 0) ++count;
  if (count == 0) return SettingFile_SetStringN(document, section, key, u"", 0);
  if (count > 0x3FFFFFFF) return InvalidParameter();
  const int units = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(count), nullptr, 0);
  if (units <= 0) return FALSE;
  auto* wide = static_cast<LPWSTR>(HeapBlock(SIZE_T(units) * sizeof(WCHAR)));
  if (wide == nullptr) return FALSE;
  BOOL ok = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(count), wide, units) == units;
  if (ok) ok = SettingFile_SetStringN(document, section, key, wide, DWORD(units));
  FreeKeepingError(wide);
  return ok;
}

BOOL SettingFile_SetStringA(SettingFile* document, LPCWSTR section, LPCWSTR key, LPCSTR text) {
  return SettingFile_SetStringAN(document, section, key, text, 0xFFFFFFFF);
}

BOOL SettingFile_GetString(SettingFile* document, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return InvalidParameter();
  WCHAR raw[kTextReadUnits];
  if (!SettingFile_GetRaw(document, section, key, u"", raw, kTextReadUnits)) return FALSE;
  DWORD length = 0;
  while (raw[length] != 0) ++length;
  if (length == 0) return TRUE;  // missing or empty: the buffer stays as it was

  LPCWSTR from = raw;
  if (raw[0] == u'"') {
    ++from;
    if (length > 1 && raw[length - 1] == u'"') --length;
    --length;
  }
  std::memset(buffer, 0, SIZE_T(capacity) * sizeof(WCHAR));
  DWORD out = 0;
  for (DWORD i = 0; i < length && out < capacity - 1; ++i) {
    if (from[i] != u'\\') {
      buffer[out++] = from[i];
    } else if (i + 1 < length) {
      // An unknown escape drops both characters; one at the very end is dropped.
      if (const WCHAR c = Unescaped(from[++i])) buffer[out++] = c;
    }
  }
  return TRUE;
}

BOOL SettingFile_GetStringA(SettingFile* document, LPCWSTR section, LPCWSTR key, LPSTR buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0 || capacity > 0x7FFFFFFF) return InvalidParameter();
  WCHAR text[kTextReadUnits] = {};
  if (!SettingFile_GetString(document, section, key, text, kTextReadUnits)) return FALSE;
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, static_cast<int>(capacity), nullptr, nullptr) > 0)
    return TRUE;
  // A text that does not fit leaves nothing of itself behind.
  const DWORD error = GetLastError();
  std::memset(buffer, 0, capacity);
  SetLastError(error);
  return FALSE;
}

}  // namespace vx::dproc
