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

extern "C" UINT GetSystemDirectoryW(LPWSTR buffer, UINT size) {
  static constexpr std::u16string_view kSystemFolder = u"C:\\Windows\\System32";
  if (buffer == nullptr || size <= kSystemFolder.size()) return UINT(kSystemFolder.size() + 1);
  kSystemFolder.copy(buffer, kSystemFolder.size());
  buffer[kSystemFolder.size()] = u'\0';
  return UINT(kSystemFolder.size());
}

extern "C" HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }
extern "C" HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }
extern "C" DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

extern "C" DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
