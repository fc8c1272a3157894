// Path of a data file beside the module that reads it.
#include <vx/vpd_version.h>

bool VpdDataFilePath(HMODULE module, LPCWSTR name, LPWSTR out, DWORD capacity) {
  if (name == nullptr || out == nullptr || capacity == 0) return false;
  WCHAR own[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(module, own, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  DWORD directory = 0;  // drive and directory: up to and with the last backslash
  for (DWORD i = 0; i < length; ++i) {
    if (own[i] == u'\\') directory = i + 1;
  }
  DWORD name_length = 0;
  while (name[name_length] != 0) ++name_length;
  const DWORD limit = capacity < MAX_PATH ? capacity : MAX_PATH;
  if (directory + name_length + 1 > limit) return false;
  for (DWORD i = 0; i < directory; ++i) out[i] = own[i];
  for (DWORD i = 0; i <= name_length; ++i) out[directory + i] = name[i];
  return true;
}
