// One text of the device description, looked up on demand (the printer
// interface module reads its page titles this way).
#include <plat/error.h>
#include <vx/vpd_version.h>

#include <dproc/device_vpd.h>
#include <dproc/text_loaders.h>

namespace vx::dproc {

BOOL SetDispStringSingle(HINSTANCE module, LPCSTR section, LPCSTR key, LPWSTR output, DWORD capacity) {
  if (section == nullptr || key == nullptr || output == nullptr || capacity == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WCHAR path[MAX_PATH];
  if (!VpdDataFilePath(module, u"VORMEX_D.VPD", path, MAX_PATH)) return FALSE;
  VpdFile* file = VpdOpen(path, VPD_OPEN_FROM_FILE);
  if (file == nullptr) return FALSE;
  bool found = false;
  ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    if (found) return;
    CHAR item_key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, item_key);
    if (!VpdKeyEquals(item_key, key)) return;
    found = true;
    ReadDisplayText(file, item.dwDisplay, output, capacity);
  });
  VpdClose(file);
  return found ? TRUE : FALSE;
}

}  // namespace vx::dproc
