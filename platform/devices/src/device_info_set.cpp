// Device lists: a snapshot of the printer devices on local ports.
#include <plat/error.h>
#include <plat/outside.h>
#include <plat/setupapi.h>
#include <plat/text.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr char16_t kEnumerator[] = u"USBPRINT";
constexpr char16_t kDescription[] = u"USB Printing Support";
// The port name goes between this trailing backslash and the leading one of kParameters.
constexpr char16_t kEnumKey[] = u"SYSTEM\\CurrentControlSet\\Enum\\USBPRINT\\";
constexpr char16_t kParameters[] = u"\\Device Parameters";

// A device is known by its index in ports, handed out as DevInst. The vector is not changed once
// the list is registered, so pointers into it hold until the list is destroyed.
struct DeviceInfoSet {
  std::vector<std::u16string> ports;
};

// Guards g_sets, not the contents of the lists in it.
std::mutex g_mutex;
std::unordered_set<DeviceInfoSet*> g_sets;

// Looks the handle up by address without dereferencing it, so null, INVALID_HANDLE_VALUE or a
// destroyed list simply gives null. The lock ends on return; the caller must keep the list alive
// while it uses the result.
DeviceInfoSet* Find(HDEVINFO handle) {
  std::lock_guard lock(g_mutex);
  auto* set = static_cast<DeviceInfoSet*>(handle);
  return g_sets.count(set) != 0 ? set : nullptr;
}

std::u16string DeviceKeyPath(const std::u16string& port) { return kEnumKey + port + kParameters; }

// Writes the device key of `port` so that it names its port.
void UpdateDeviceKey(const std::u16string& port) {
  // A failure here is not reported: the list is still made, and the device's key stays as it was.
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, DeviceKeyPath(port).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  // The size is in bytes and includes the NUL: "USB001" takes (6 + 1) * 2 = 14.
  RegSetValueExW(key, u"PortName", 0, REG_SZ, reinterpret_cast<const BYTE*>(port.c_str()),
                 DWORD((port.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

// The device of `data` in `set`, or null with the last error set.
const std::u16string* Device(HDEVINFO handle, PSP_DEVINFO_DATA data) {
  DeviceInfoSet* set = Find(handle);
  if (set == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // DevInst is only checked against the range of this list, so data must come from enumerating the
  // same list.
  if (data == nullptr || data->cbSize != sizeof(SP_DEVINFO_DATA) || data->DevInst >= set->ports.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return &set->ports[data->DevInst];
}

}  // namespace

extern "C" HDEVINFO SetupDiGetClassDevsW(const GUID* class_guid, LPCWSTR enumerator, HWND, DWORD flags) {
  if ((flags & DIGCF_DEVICEINTERFACE) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return INVALID_HANDLE_VALUE;
  }
  if (class_guid == nullptr && (flags & DIGCF_ALLCLASSES) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto* set = new DeviceInfoSet;
  // Printers on local ports are of the printer class; a list of another
  // class, or of another enumerator, is empty.
  const bool matches = (flags & DIGCF_ALLCLASSES) != 0 && (enumerator == nullptr || lstrcmpiW(enumerator, kEnumerator) == 0);
  // Without a match the list stays empty but valid: its first enumeration reports
  // ERROR_NO_MORE_ITEMS, and it still has to be destroyed.
  if (matches) set->ports = plat::outside::PortsWithDeviceFiles();
  for (const auto& port : set->ports) UpdateDeviceKey(port);
  std::lock_guard lock(g_mutex);
  // Registered last, so no other call can find the list before its ports and device keys are in
  // place.
  g_sets.insert(set);
  SetLastError(ERROR_SUCCESS);
  return set;
}

extern "C" BOOL SetupDiEnumDeviceInfo(HDEVINFO handle, DWORD index, PSP_DEVINFO_DATA data) {
  DeviceInfoSet* set = Find(handle);
  if (set == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The caller sets cbSize before the call; the other fields are filled in below.
  if (data == nullptr || data->cbSize != sizeof(SP_DEVINFO_DATA)) {
    SetLastError(ERROR_INVALID_USER_BUFFER);
    return FALSE;
  }
  if (index >= set->ports.size()) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  data->ClassGuid = GUID{};
  // This index is what later property and key calls use to find the port again.
  data->DevInst = index;
  data->Reserved = 0;
  return TRUE;
}

extern "C" BOOL SetupDiGetDeviceRegistryPropertyW(HDEVINFO handle, PSP_DEVINFO_DATA data, DWORD property, PDWORD type,
                                                  PBYTE buffer, DWORD size, PDWORD required) {
  // Only validates the device; the texts are the same for each one.
  if (Device(handle, data) == nullptr) return FALSE;
  LPCWSTR text = property == SPDRP_ENUMERATOR_NAME ? kEnumerator : property == SPDRP_DEVICEDESC ? kDescription : nullptr;
  if (text == nullptr) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  const DWORD bytes = DWORD((lstrlenW(text) + 1) * sizeof(char16_t));
  // Set before the buffer is checked, so a caller can pass a null buffer, read the size from the
  // failed call and try again. For "USBPRINT" it is (8 + 1) * 2 = 18 bytes.
  if (required != nullptr) *required = bytes;
  if (type != nullptr) *type = REG_SZ;
  if (buffer == nullptr || size < bytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text, bytes);
  return TRUE;
}

extern "C" HKEY SetupDiOpenDevRegKey(HDEVINFO handle, PSP_DEVINFO_DATA data, DWORD scope, DWORD, DWORD key_type,
                                     REGSAM access) {
  const std::u16string* port = Device(handle, data);
  // Failure is INVALID_HANDLE_VALUE here, not null, so callers must compare against that.
  if (port == nullptr) return reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE);
  if (scope != DICS_FLAG_GLOBAL || key_type != DIREG_DEV) {
    SetLastError(ERROR_INVALID_FLAGS);
    return reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE);
  }
  HKEY key = nullptr;
  const LONG error = RegOpenKeyExW(HKEY_LOCAL_MACHINE, DeviceKeyPath(*port).c_str(), 0, access, &key);
  if (error != ERROR_SUCCESS) {
    // The registry call returns its error code, which is passed on as the last error.
    SetLastError(DWORD(error));
    return reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE);
  }
  return key;
}

extern "C" BOOL SetupDiDestroyDeviceInfoList(HDEVINFO handle) {
  DeviceInfoSet* set = nullptr;
  {
    // Taking the list out under the lock lets just one of two concurrent calls delete it; the
    // other gets ERROR_INVALID_HANDLE.
    std::lock_guard lock(g_mutex);
    auto it = g_sets.find(static_cast<DeviceInfoSet*>(handle));
    if (it != g_sets.end()) {
      set = *it;
      g_sets.erase(it);
    }
  }
  if (set == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete set;
  return TRUE;
}
