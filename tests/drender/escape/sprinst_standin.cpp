// Stand-ins of the settings-transfer exports: each keeps the names it was
// given and answers a result code made of their lengths; the error text of
// a code is "result <code>". StandIn_LastTransfer tells a test what the last
// call received while the test holds the module loaded.
#include <cstdio>
#include <cstring>
#include <string>

#include <vx/export.h>
#include <vx/private_escapes.h>

namespace {

std::string g_last;  // "<export>|<printer>|<file>"
char g_text[64];

DWORD Record(const char* name, LPCSTR printer, LPCSTR file) {
  g_last = std::string(name) + "|" + printer + "|" + file;
  return DWORD(std::strlen(printer) * 10000 + std::strlen(file));
}

}  // namespace

VX_EXPORT DWORD SPRINST_SettingExport(LPCSTR printer, LPCSTR file) { return Record("export", printer, file); }
VX_EXPORT DWORD SPRINST_SettingImport(LPCSTR printer, LPCSTR file) { return Record("import", printer, file); }
VX_EXPORT DWORD SPRINST_PersonalInfoImport(LPCSTR printer, LPCSTR file) {
  return Record("personal", printer, file);
}
VX_EXPORT DWORD SPRINST_DefaultSetting(LPCSTR printer, LPCSTR file) { return Record("default", printer, file); }
VX_EXPORT LPCSTR SPRINST_GetErrorMsg(DWORD result) {
  std::snprintf(g_text, sizeof g_text, "result %u", unsigned(result));
  return g_text;
}
VX_EXPORT const char* StandIn_LastTransfer() { return g_last.c_str(); }
