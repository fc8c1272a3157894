// Facts about the running system: the platform version GetVersionExW answers
// (a setting, 6.1 build 7601 on the NT platform unless changed), the system
// folder and the process and thread ids.
#include <unistd.h>

#include <mutex>
#include <string_view>

#include <plat/error.h>
#include <plat/kernel.h>

namespace {

struct OsVersion {
  DWORD major = 6;
  DWORD minor = 1;
  DWORD build = 7601;
  DWORD platform = VER_PLATFORM_WIN32_NT;
};

std::mutex g_version_mutex;
OsVersion g_version;

}  // namespace

namespace plat {
void SetOsVersion(DWORD major, DWORD minor, DWORD build, DWORD platform_id) {
  std::lock_guard lock(g_version_mutex);
  g_version = OsVersion{major, minor, build, platform_id};
}
}  // namespace plat

// The caller states the record's size first; a wrong size is refused.
extern "C" BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  OsVersion version;
  {
    std::lock_guard lock(g_version_mutex);
    version = g_version;
  }
  info->dwMajorVersion = version.major;
  info->dwMinorVersion = version.minor;
  info->dwBuildNumber = version.build;
  info->dwPlatformId = version.platform;
  info->szCSDVersion[0] = u'\0';
  return TRUE;
}

namespace {
// A folder of the platform root copied out with the real platform's size rule.
UINT CopyFolder(std::u16string_view folder, LPWSTR buffer, UINT size) {
  if (buffer == nullptr || size <= folder.size()) return UINT(folder.size() + 1);
  folder.copy(buffer, folder.size());
  buffer[folder.size()] = u'\0';
  return UINT(folder.size());
}
}  // namespace

extern "C" UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) {
  return CopyFolder(u"C:\\Windows\\System32", buffer, size);
}

extern "C" UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) { return CopyFolder(u"C:\\Windows", buffer, size); }

extern "C" HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }
extern "C" HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }
extern "C" DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

extern "C" DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
