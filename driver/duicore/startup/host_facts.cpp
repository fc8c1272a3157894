// Facts about the host process and the system for the DEVMODE and the pages.
#include <algorithm>
#include <cstring>
#include <vector>

#include <plat/resources.h>
#include <plat/text.h>
#include <plat/winspool.h>
#include <vx/printer_names.h>

#include <duicore/module.h>

namespace vx::duicore {

namespace {
// Counts the terminator, so at most 15 characters of the exe name are kept.
constexpr DWORD kHostNameChars = 16;
constexpr DWORD kPrinterNameChars = 260;
}  // namespace

// out must hold 260 characters, as the whole buffer is zeroed first. An empty name counts as
// failure even when the call succeeds.
BOOL ReadPrinterName(HANDLE printer, LPWSTR out) {
  std::fill_n(out, kPrinterNameChars, WCHAR{0});
  return GetPrinterNameByHandle(printer, out, kPrinterNameChars) && out[0] != 0;
}

void GetHostExeName(LPWSTR out) {
  std::fill_n(out, kHostNameChars, WCHAR{0});
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // Walks back to the last separator: "C:\app\print.exe" has length 16, start stops at 7 and 9
  // characters are copied. If the path can't be read, length is 0 and out stays empty.
  DWORD start = length;
  while (start > 0 && path[start - 1] != u'\\' && path[start - 1] != u'/') --start;
  // The cap leaves at least one zero from the fill as terminator.
  const DWORD count = std::min(length - start, kHostNameChars - 1);
  std::memcpy(out, path + start, count * sizeof(WCHAR));
}

// Gives the major product version, or 0 on any failure: 0x00100000 yields 16.
DWORD GetHostProductVersion() {
  WCHAR path[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return 0;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  if (size == 0) return 0;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path, handle, size, block.data())) return 0;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), u"\\", reinterpret_cast<LPVOID*>(&info), &length) || info == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO))
    return 0;
  return HIWORD(info->dwProductVersionMS);
}

// Maps 5.0 to 103, 5.1 to 104 and 5.2 to 105; major versions other than 4 and 5 give -1.
LONG GetVersionClass() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExW(&version)) return -1;
  if (version.dwMajorVersion == 4) {
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return 102;
    return version.dwMinorVersion == 0 ? 2 : 3;
  }
  if (version.dwMajorVersion == 5) {
    if (version.dwMinorVersion == 0) return 103;
    return version.dwMinorVersion == 2 ? 105 : 104;
  }
  return -1;
}

}  // namespace vx::duicore
