// The system version class and help from the help file beside the module.
#include <plat/kernel.h>
#include <plat/shellapi.h>

#include <vx/page_services.h>

namespace vx {
namespace {

// Sorts the running system into version classes and picks the help viewer by them: WinHelp with
// the HLP file below major version 6, HTML Help with the CHM file from 6 on. AnswerHelpMessage
// turns the two help messages into ShowDriverHelp calls. A failed version read counts as the older
// kind of system.
bool ReadVersion(OSVERSIONINFOW* version) {
  *version = {};
  version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  return GetVersionExW(version) != FALSE;
}

// The module's own path with its file name replaced by `file`.
bool HelpFilePath(LPCWSTR file, WCHAR (&path)[MAX_PATH]) {
  const DWORD length = GetModuleFileNameW(ThisModuleInstance(), path, MAX_PATH);
  // A path that was cut comes back with length MAX_PATH, so that value is a failure too.
  if (length == 0 || length >= MAX_PATH) return false;
  DWORD name = length;
  while (name > 0 && path[name - 1] != u'\\') --name;
  DWORD i = 0;
  for (; file[i] != 0 && name + i + 1 < MAX_PATH; ++i) path[name + i] = file[i];
  path[name + i] = 0;
  // The loop also stops when the buffer is full; a name not copied to its end gives false.
  return file[i] == 0;
}

}  // namespace

LONG GetOsVersionClass() {
  OSVERSIONINFOW v;
  if (!ReadVersion(&v) || v.dwPlatformId != VER_PLATFORM_WIN32_NT) return -1;
  if (v.dwMajorVersion == 4) return 0;
  // 5.0 gives 1, 5.1 gives 2 and 5.2 gives 3; a higher minor version shares class 4 with major
  // version 6 and later.
  if (v.dwMajorVersion == 5) return v.dwMinorVersion <= 2 ? LONG(v.dwMinorVersion) + 1 : 4;
  return v.dwMajorVersion > 5 ? 4 : -1;
}

BOOL IsNtVersion6OrLater() {
  OSVERSIONINFOW v;
  return ReadVersion(&v) && v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion > 5;
}

BOOL ShowDriverHelp(HWND window, UINT command, DWORD_PTR data) {
  WCHAR path[MAX_PATH];
  if (!IsNtVersion6OrLater()) {
    if (!HelpFilePath(u"VORMEX__.HLP", path)) return FALSE;
    return WinHelpW(window, path, command, data);
  }
  // HTML Help has its own number for opening a topic by context id; commands other than that one
  // end in FALSE.
  if (command == HELP_CONTEXT) command = HH_HELP_CONTEXT;
  if (command != HH_HELP_CONTEXT || !HelpFilePath(u"VORMEX__.CHM", path)) return FALSE;
  return HtmlHelpW(window, path, command, data) != nullptr;
}

BOOL AnswerHelpMessage(UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR table) {
  if (message == WM_HELP) {
    if (const auto* info = reinterpret_cast<const HELPINFO*>(lparam))
      ShowDriverHelp(reinterpret_cast<HWND>(info->hItemHandle), HELP_WM_HELP, table);
    return TRUE;
  }
  if (message != WM_CONTEXTMENU) return FALSE;
  ShowDriverHelp(reinterpret_cast<HWND>(wparam), HELP_CONTEXTMENU, table);
  return TRUE;
}

}  // namespace vx
