// The device's host address from its printer's port. No port query is built
// yet, so no printer has an address.
#include "vx/printer_host_address.h"

#include "plat/error.h"

namespace vx {

BOOL GetPrinterHostAddress(LPCWSTR printer_name, LPSTR out, DWORD capacity, DWORD* needed) {
  if (needed != nullptr) *needed = 0;
  if (out != nullptr && capacity > 0) out[0] = '\0';
  if (printer_name == nullptr || printer_name[0] == u'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SetLastError(ERROR_NOT_FOUND);
  return FALSE;
}

}  // namespace vx
