// Whether the host process is the spreadsheet program.
#include <plat/kernel.h>
#include <vx/printer_names.h>

namespace vx {
namespace {

// Only the letters a to z of the text are folded, so the wanted string must be in capitals. Both
// must end together: a mere prefix does not match.
bool EqualsNoCase(const WCHAR* text, DWORD length, const char* wanted) {
  DWORD i = 0;
  for (; i < length && wanted[i] != 0; ++i) {
    WCHAR c = text[i];
    if (c >= u'a' && c <= u'z') c = WCHAR(c - u'a' + u'A');
    if (c != WCHAR(wanted[i])) return false;
  }
  return i == length && wanted[i] == 0;
}

}  // namespace

BOOL IsExcelHost() {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut, so the file name at its end may be incomplete.
  if (length == 0 || length >= MAX_PATH) return FALSE;
  DWORD name = length;
  while (name > 0 && path[name - 1] != u'\\' && path[name - 1] != u'/') --name;
  DWORD dot = length;
  while (dot > name && path[dot - 1] != u'.') --dot;
  if (dot == name) return FALSE;  // no extension
  // For "C:\excel.exe" the length is 12, name is 3 and dot goes from 9 to 8, leaving "excel" and
  // ".exe".
  --dot;                          // the dot itself
  return EqualsNoCase(path + name, dot - name, "EXCEL") && EqualsNoCase(path + dot, length - dot, ".EXE");
}

}  // namespace vx
