// The device's network address: typed in DevOption, or from the printer's port.
#include <cstddef>
#include <cstring>

#include <plat/codepage.h>
#include <vx/printer_host_address.h>

#include <ddproc/printer_address.h>

namespace vx::ddproc {
namespace {

constexpr DWORD kTypedUnits = sizeof(DevOption::IPAddress) / sizeof(WCHAR);

// The typed text as far as its terminator, or the whole field without one.
DWORD TypedAddress(const DevOption* block, WCHAR (&text)[kTypedUnits]) {
  std::memcpy(text, reinterpret_cast<const BYTE*>(block) + offsetof(DevOption, IPAddress), sizeof(text));
  DWORD length = 0;
  while (length < kTypedUnits && text[length] != 0) ++length;
  return length;
}

}  // namespace

BOOL GetPrinterIPAddress(LPCWSTR printer, const DevOption* block, LPSTR out, DWORD capacity, DWORD* needed) {
  if (block == nullptr) return FALSE;
  if (block->CustomAcquisition == 0) return GetPrinterHostAddress(printer, out, capacity, needed);
  WCHAR text[kTypedUnits];
  const DWORD length = TypedAddress(block, text);
  if (length == 0) return FALSE;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, int(length), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return FALSE;
  const DWORD size = DWORD(bytes) + 1;
  if (out == nullptr || capacity < size) {
    if (needed != nullptr) *needed = size;
    return FALSE;
  }
  if (WideCharToMultiByte(CP_ACP, 0, text, int(length), out, bytes, nullptr, nullptr) != bytes) return FALSE;
  out[bytes] = '\0';
  return TRUE;
}

}  // namespace vx::ddproc
