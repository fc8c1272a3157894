// The folder the form file dialog starts in: the user's last one, else the
// root of the drive that holds the Windows folder.
#include <cstring>

#include <plat/kernel.h>
#include <plat/text.h>

#include <dproc/form_lists.h>

#include <dproc/form_list_store.h>

namespace vx::dproc {
namespace {

constexpr DWORD kFolderUnits = MAX_PATH;
constexpr char16_t kFolderValue[] = u"FormInitialDir";

// The stored folder when it fits 259 characters and a terminator.
bool ReadStoredFolder(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, LPWSTR folder) {
  HKEY key = OpenFormListKey(vendor, printer_name, driver_name, false);
  if (key == nullptr) return false;
  WCHAR stored[kFolderUnits + 1] = {};
  DWORD type = 0, size = kFolderUnits * sizeof(WCHAR);
  const bool read = RegQueryValueExW(key, kFolderValue, nullptr, &type, reinterpret_cast<LPBYTE>(stored), &size) ==
                    ERROR_SUCCESS;
  RegCloseKey(key);
  if (!read || lstrlenW(stored) >= int(kFolderUnits)) return false;
  lstrcpyW(folder, stored);
  return true;
}

}  // namespace

void GetFormInitialDir(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, LPWSTR folder) {
  if (folder == nullptr) return;
  std::memset(folder, 0, kFolderUnits * sizeof(WCHAR));
  if (ReadStoredFolder(vendor, printer_name, driver_name, folder)) return;
  WCHAR windows[kFolderUnits] = {};
  GetWindowsDirectoryW(windows, kFolderUnits);
  lstrcpynW(folder, windows, 4);
}

void SetFormInitialDir(LPCWSTR vendor, LPCWSTR printer_name, LPCWSTR driver_name, LPCWSTR folder) {
  if (folder == nullptr) return;
  HKEY key = OpenFormListKey(vendor, printer_name, driver_name, true);
  if (key == nullptr) return;
  RegSetValueExW(key, kFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                 static_cast<DWORD>((lstrlenW(folder) + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
}

}  // namespace vx::dproc
