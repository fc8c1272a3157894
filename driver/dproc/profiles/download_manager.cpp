// Finding and starting the profile download manager.
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/winuser.h>
#include <plat/shellapi.h>
#include <plat/text.h>
#include <vx/colour_lists.h>

#include <dproc/common_helpers.h>
#include <dproc/download_manager.h>

namespace vx::dproc {
namespace {

constexpr char16_t kAppPaths[] = u"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr char16_t kDefaultProgram[] = u"VXPROFDL.EXE";
constexpr DWORD kProgramUnits = 257;
constexpr DWORD kWarningCaption = 8, kNotStartedText = 410;

// The program file name from the device description, or the default.
std::u16string ProgramFileName() {
  const CHAR* name = ModuleDeviceSettings().downloadManager;
  WCHAR wide[kProgramUnits] = {};
  const int length = static_cast<int>(strnlen(name, sizeof ModuleDeviceSettings().downloadManager));
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, name, length, wide, kProgramUnits - 1);
  return wide[0] != 0 ? std::u16string(wide) : std::u16string(kDefaultProgram);
}

}  // namespace

void GetDLManagerPath(LPWSTR path) {
  std::memset(path, 0, kDLManagerPathUnits * sizeof(WCHAR));
  const std::u16string program = ProgramFileName();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kAppPaths + program).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  WCHAR folder[kDLManagerPathUnits + 1] = {};
  DWORD type = 0, size = kDLManagerPathUnits * sizeof(WCHAR);
  const LONG status = RegQueryValueExW(key, u"Path", nullptr, &type, reinterpret_cast<LPBYTE>(folder), &size);
  RegCloseKey(key);
  // The value is outside input: read within the buffer and terminated.
  folder[kDLManagerPathUnits] = 0;
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || folder[0] == 0) return;
  std::u16string full(folder);
  if (full.back() != u'\\') full += u'\\';
  full += program;
  if (full.size() >= kDLManagerPathUnits) return;
  std::memcpy(path, full.c_str(), (full.size() + 1) * sizeof(WCHAR));
}

BOOL IsInstalledDLManager() {
  WCHAR path[kDLManagerPathUnits];
  GetDLManagerPath(path);
  // The path itself must name the file: no pattern of a search.
  if (path[0] == 0 || std::u16string_view(path).find_first_of(u"*?") != std::u16string_view::npos) return FALSE;
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL LaunchDLManager() {
  if (!IsInstalledDLManager()) return FALSE;
  WCHAR path[kDLManagerPathUnits];
  GetDLManagerPath(path);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // The path is the program, never a command line split at its blanks.
  if (!CreateProcessW(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return FALSE;
  if (info.hThread != nullptr) CloseHandle(info.hThread);
  if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  return TRUE;
}

BOOL LaunchDLManagerOrWarn(HWND dialog) {
  if (LaunchDLManager()) return TRUE;
  MsgBoxFmtInt(dialog, kWarningCaption, kNotStartedText, 0, MB_ICONWARNING, 0, 0);
  return FALSE;
}

}  // namespace vx::dproc
