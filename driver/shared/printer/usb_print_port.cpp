// IsUsbPrintPort: the port is named by the device key of a USB printer.
#include <cstring>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/setupapi.h>
#include <plat/text.h>
#include <vx/printer_connection.h>

namespace vx {
namespace {

constexpr DWORD kValueNameChars = 260;
// A limit in bytes, not characters: 520 bytes are 260 wide units.
constexpr DWORD kPortNameBytes = 520;

bool IsNt5OrLater() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
}

// The device's enumerator name is "USBPRINT"; the property buffer grows as
// the call asks.
bool IsUsbPrintDevice(HDEVINFO set, SP_DEVINFO_DATA* device, std::vector<BYTE>* buffer) {
  // The buffer is shared by all devices, so it starts empty, grows when a property needs more room
  // and is then usually large enough for the next device.
  for (;;) {
    DWORD required = 0;
    if (SetupDiGetDeviceRegistryPropertyW(set, device, SPDRP_ENUMERATOR_NAME, nullptr, buffer->data(),
                                          DWORD(buffer->size()), &required)) {
      // The extra zero unit ends the text even if the property has no NUL, and the mask drops an
      // odd last byte.
      std::vector<WCHAR> text(buffer->size() / sizeof(WCHAR) + 1, 0);
      std::memcpy(text.data(), buffer->data(), buffer->size() & ~size_t(1));
      return lstrcmpiW(text.data(), u"USBPRINT") == 0;
    }
    // Without the size comparison, a call that asks for no more than it was given would repeat
    // forever.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || required <= buffer->size()) return false;
    buffer->assign(required, 0);
  }
}

// The device key holds "PortName" equal to `port`.
bool KeyNamesPort(HKEY key, LPCWSTR port) {
  for (DWORD index = 0;; ++index) {
    WCHAR name[kValueNameChars] = {};
    // Both sizes are set anew on each turn because the call overwrites them with the lengths it
    // found. The data array has one unit more than the call is told, so the text stays terminated.
    DWORD name_chars = kValueNameChars;
    WCHAR data[kPortNameBytes / sizeof(WCHAR) + 1] = {};
    DWORD size = kPortNameBytes;
    DWORD type = 0;
    if (RegEnumValueW(key, index, name, &name_chars, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) !=
        ERROR_SUCCESS)
      return false;
    if (type == REG_SZ && lstrcmpiW(name, u"PortName") == 0 && lstrcmpiW(data, port) == 0) return true;
  }
}

}  // namespace

BOOL IsUsbPrintPort(LPCWSTR port) {
  if (port == nullptr || !IsNt5OrLater()) return FALSE;
  // All classes are listed without restricting the set to present devices, so a printer that is
  // unplugged can still match its port.
  HDEVINFO set = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES);
  if (set == INVALID_HANDLE_VALUE) return FALSE;
  std::vector<BYTE> buffer;
  BOOL found = FALSE;
  SP_DEVINFO_DATA device{};
  // The size must be set before the enumeration, which rejects a structure without it.
  device.cbSize = sizeof device;
  for (DWORD index = 0; !found && SetupDiEnumDeviceInfo(set, index, &device); ++index) {
    if (!IsUsbPrintDevice(set, &device, &buffer)) continue;
    HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    // This call reports failure as INVALID_HANDLE_VALUE, not null; such a device is skipped and
    // the search goes on.
    if (key == reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE)) continue;
    found = KeyNamesPort(key, port);
    RegCloseKey(key);
  }
  SetupDiDestroyDeviceInfoList(set);
  return found;
}

}  // namespace vx
