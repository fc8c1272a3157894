// Printer handles live in the platform's handle table as their own kind, so
// a stale or made-up value is refused. CloseHandle does not close them:
// ClosePrinter does.
#include <plat/handles.h>

#include "printer_handles.h"

namespace plat::spool {
namespace {
const HandleKind kPrinterKind{"printer", nullptr};
}  // namespace

HANDLE AddHandle(std::unique_ptr<PrinterHandle> handle) {
  return RegisterHandle(kPrinterKind, std::shared_ptr<PrinterHandle>(std::move(handle)));
}

std::shared_ptr<PrinterHandle> FindPrinterHandle(HANDLE handle, bool printer_only) {
  auto found = FindHandleAs<PrinterHandle>(handle, kPrinterKind);
  if (!found || (printer_only && (found->server || !found->xcv_port.empty()))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found;
}

std::shared_ptr<PrinterHandle> RemoveHandle(HANDLE handle) {
  return std::static_pointer_cast<PrinterHandle>(ReleaseHandle(handle, kPrinterKind));
}

bool CheckAdminister(const PrinterHandle& handle) {
  DWORD right = handle.server ? SERVER_ACCESS_ADMINISTER : PRINTER_ACCESS_ADMINISTER;
  if (handle.access & right) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace plat::spool
