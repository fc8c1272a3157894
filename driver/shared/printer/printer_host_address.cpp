// The device's host address from its printer's port: the port's roads in
// their order, the first that finds an address ends the lookup.
#include "vx/printer_host_address.h"

#include <vector>

#include <plat/error.h>
#include <plat/winspool.h>
#include <vx/printer_names.h>

#include "address_output.h"

namespace vx {

// Only a null or empty name sets the last error here; other failures leave whatever the calls
// before them set.
BOOL GetPrinterHostAddress(LPCWSTR printer_name, LPSTR out, DWORD capacity, DWORD* size) {
  if (printer_name == nullptr || printer_name[0] == u'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HANDLE printer = nullptr;
  if (!OpenPrinterW(printer_name, &printer, nullptr)) return FALSE;
  const std::vector<BYTE> block = GetPrinterInfoBlock(printer, 5);
  ClosePrinter(printer);
  if (block.size() < sizeof(PRINTER_INFO_5W)) return FALSE;
  const auto* info = reinterpret_cast<const PRINTER_INFO_5W*>(block.data());
  // The port name points into the block, so the block must outlive this call.
  return Port_ResolveAddress(printer_name, info->pPortName, out, capacity, size);
}

BOOL Port_ResolveAddress(LPCWSTR printer_name, LPCWSTR port, LPSTR out, DWORD capacity, DWORD* size) {
  if (port == nullptr) return FALSE;
  if (address::IsNtAtLeast(5)) {
    const std::unique_ptr<WCHAR[]> xcv_name = BuildXcvPortName(port);
    // Failing to build the channel's name ends the lookup, whereas a channel that gives no address
    // falls through to the roads below.
    if (!xcv_name) return FALSE;
    if (GetXcvPortAddress(xcv_name.get(), out, capacity, size)) return TRUE;
  }
  // The registry is asked before the port's own name is parsed, and the second call runs only if
  // the first finds nothing.
  return GetMonitorPortAddress(printer_name, port, out, capacity, size) ||
         GetNetworkPortHost(printer_name, port, out, capacity, size);
}

}  // namespace vx
