// The host that a known TCP/IP port monitor keeps in the registry for a port.
#include <string>

#include <plat/error.h>
#include <plat/registry.h>
#include <vx/printer_host_address.h>

#include "address_output.h"

namespace vx {
namespace {

constexpr char16_t kMonitorsKey[] = u"System\\CurrentControlSet\\Control\\Print\\Monitors\\";
constexpr size_t kMaxKeyPathChars = 1023;
constexpr DWORD kMaxValueBytes = 512;

struct MonitorValue {
  const char16_t* key;
  const char16_t* value;
};
// In the order they are asked.
constexpr MonitorValue kMonitorValues[] = {
    {u"Standard TCP/IP Port\\Ports\\", u"IPAddress"},
    {u"ZVT Port\\Ports\\", u"IPAddress"},
    {u"Tavro Port\\Ports\\", u"IPAddress"},
    {u"LPR Port\\Ports\\", u"Server Name"},
    {u"Tavro Port+\\Ports\\", u"IPAddress"},
    {u"Digital Network Port\\Ports\\", u"TCP/IP Address"},
    {u"HP Standard TCP/IP Port\\Ports\\", u"IPAddress"},
};

// The monitor's value for the port, terminated within its buffer; false when
// the key or value is missing or the value is larger than its bound.
bool ReadMonitorValue(const MonitorValue& row, LPCWSTR port, WCHAR (&text)[kMaxValueBytes / sizeof(WCHAR) + 1]) {
  const std::u16string path = kMonitorsKey + std::u16string(row.key) + port;
  if (path.size() > kMaxKeyPathChars) return false;  // a cut path could name another port's key
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD size = kMaxValueBytes;
  const LONG status = RegQueryValueExW(key, row.value, nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
  RegCloseKey(key);
  text[kMaxValueBytes / sizeof(WCHAR)] = 0;
  if (status == ERROR_SUCCESS && size < kMaxValueBytes) text[size / sizeof(WCHAR)] = 0;
  return status == ERROR_SUCCESS;
}

}  // namespace

BOOL GetMonitorPortAddress(LPCWSTR, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size) {
  if (port == nullptr) return FALSE;
  for (const MonitorValue& row : kMonitorValues) {
    WCHAR text[kMaxValueBytes / sizeof(WCHAR) + 1] = {};
    // A value that is empty or converts to nothing is no address of this
    // monitor: the next one is asked.
    if (ReadMonitorValue(row, port, text) && address::PutWideAddress(text, out, capacity, size)) return TRUE;
  }
  return FALSE;
}

}  // namespace vx
