// The port monitor's own answer through the port's transceive channel: a
// Standard TCP/IP port's "IPAddress", else the host of its WSD device.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/printer_host_address.h>

#include "address_output.h"

namespace vx {
namespace {

constexpr DWORD kWsdHostChars = 260;
constexpr DWORD kSubkeyChars = 260;

// A transceive handle, closed when it goes.
struct XcvHandle {
  HANDLE handle = nullptr;
  ~XcvHandle() {
    if (handle != nullptr) ClosePrinter(handle);
  }
};

// A transceive datum as wide text terminated within its buffer; empty when
// the port has none, it is larger than the bound or it cannot be read.
std::vector<WCHAR> ReadXcvText(address::XcvDataFn xcv_data, HANDLE xcv, LPCWSTR name) {
  DWORD needed = 0, status = 0;
  if (!xcv_data(xcv, name, nullptr, 0, nullptr, 0, &needed, &status) || needed == 0 ||
      needed > address::kMaxReadBytes)
    return {};
  std::vector<WCHAR> text(needed / sizeof(WCHAR) + 2, 0);
  if (!xcv_data(xcv, name, nullptr, 0, reinterpret_cast<LPBYTE>(text.data()), needed, &needed, &status)) return {};
  text.back() = 0;
  return text;
}

// A text value of at most the bound, terminated within its buffer; false
// when it is missing, larger or cannot be read.
bool ReadText(HKEY key, LPCWSTR name, std::u16string* out) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS || size > address::kMaxReadBytes)
    return false;
  std::vector<WCHAR> text(size / sizeof(WCHAR) + 2, 0);
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
    return false;
  text.back() = 0;
  *out = text.data();
  return true;
}

bool ContainsUuid(const std::u16string& name) {
  std::u16string lower = name;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return lower.find(u"uuid:") != std::u16string::npos;
}

bool IsWsdPrintDevice(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return lower == u"wsdprintdevice";
}

// The host of the first WSD print device below the device's "UMB" key.
BOOL HostOfDeviceKey(HKEY umb, LPWSTR out, DWORD capacity) {
  for (DWORD index = 0;; ++index) {
    WCHAR name[kSubkeyChars + 1] = {};
    DWORD chars = kSubkeyChars;
    if (RegEnumKeyExW(umb, index, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return FALSE;
    if (!ContainsUuid(name)) continue;
    HKEY device = nullptr;
    if (RegOpenKeyExW(umb, name, 0, KEY_READ, &device) != ERROR_SUCCESS) return FALSE;
    std::u16string kind, location;
    const bool read = ReadText(device, u"Class", &kind) && ReadText(device, u"LocationInformation", &location);
    RegCloseKey(device);
    if (!read) return FALSE;
    if (IsWsdPrintDevice(kind) && !location.empty() && GetHostFromUrl(location.c_str(), out, capacity)) return TRUE;
  }
}

}  // namespace

std::unique_ptr<WCHAR[]> BuildXcvPortName(LPCWSTR port) {
  const std::u16string name = u",XcvPort " + std::u16string(port != nullptr ? port : u"");
  std::unique_ptr<WCHAR[]> text(new (std::nothrow) WCHAR[name.size() + 1]());
  if (text) std::memcpy(text.get(), name.c_str(), name.size() * sizeof(WCHAR));
  return text;
}

BOOL GetXcvPortAddress(LPCWSTR xcv_name, LPSTR out, DWORD capacity, DWORD* size) {
  XcvHandle xcv;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
  if (!OpenPrinterW(xcv_name, &xcv.handle, &defaults) && !OpenPrinterW(xcv_name, &xcv.handle, nullptr)) return FALSE;
  const address::SystemLibrary winspool(u"WINSPOOL.DRV");
  const auto xcv_data = BoundExport<address::XcvDataFn>(winspool.handle(), "XcvDataW");
  if (xcv_data == nullptr) return FALSE;
  DWORD needed = 0, status = 0;
  std::vector<WCHAR> text;
  if (!xcv_data(xcv.handle, u"IPAddress", nullptr, 0, nullptr, 0, &needed, &status)) return FALSE;
  if (needed != 0) {
    text = ReadXcvText(xcv_data, xcv.handle, u"IPAddress");
    if (text.empty()) return FALSE;
  } else {
    text.assign(kWsdHostChars, 0);
    if (!GetWsdDeviceHost(xcv.handle, text.data(), kWsdHostChars)) return FALSE;
  }
  return address::PutWideAddress(text.data(), out, capacity, size);
}

BOOL GetWsdDeviceHost(HANDLE xcv, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0 || !address::IsNtAtLeast(6)) return FALSE;
  std::vector<WCHAR> device_id;
  {
    const address::SystemLibrary winspool(u"WINSPOOL.DRV");
    const auto xcv_data = BoundExport<address::XcvDataFn>(winspool.handle(), "XcvDataW");
    if (xcv_data == nullptr) return FALSE;
    device_id = ReadXcvText(xcv_data, xcv, u"DeviceID");
  }
  if (device_id.empty() || device_id[0] == 0) return FALSE;
  const std::u16string path = u"SYSTEM\\CurrentControlSet\\Enum\\" + std::u16string(device_id.data()) + u"\\UMB";
  HKEY umb = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &umb) != ERROR_SUCCESS) return FALSE;
  const BOOL found = HostOfDeviceKey(umb, out, capacity);
  RegCloseKey(umb);
  return found;
}

}  // namespace vx
