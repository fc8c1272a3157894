// Opening and closing printers, with the access rule: administer access is
// granted only to the root's administrators.
#include <plat/security.h>
#include <plat/store.h>

#include "job_files.h"
#include "printer_handles.h"
#include "printer_row.h"

namespace plat::spool {
namespace {

// The rights a request asks for, with the generic rights mapped.
DWORD MapAccess(DWORD desired, bool server) {
  if (desired == 0) return server ? SERVER_READ : PRINTER_ACCESS_USE;
  DWORD all = server ? SERVER_ALL_ACCESS : PRINTER_ALL_ACCESS;
  DWORD use = server ? SERVER_READ : PRINTER_READ;
  DWORD out = desired & 0x00FFFFFF;
  if (desired & (GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE)) out |= use;
  if (desired & GENERIC_ALL) out |= all;
  return out;
}

bool NeedsAdministrator(DWORD access) {
  return access & (SERVER_ACCESS_ADMINISTER | PRINTER_ACCESS_ADMINISTER | DELETE | WRITE_DAC | WRITE_OWNER);
}

}  // namespace
}  // namespace plat::spool

using namespace plat;

extern "C" BOOL OpenPrinterW(LPCWSTR name, LPHANDLE printer, PRINTER_DEFAULTSW* defaults) {
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  auto handle = std::make_unique<spool::PrinterHandle>();
  handle->server = !name;
  if (name) {
    std::u16string_view local = spool::LocalName(name);
    if (local.empty() || local.size() > spool::kMaxPrinterName) {
      SetLastError(ERROR_INVALID_PRINTER_NAME);
      return FALSE;
    }
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) {
      SetLastError(session.error());
      return FALSE;
    }
    handle->printer_id = spool::FindPrinter(session, local);
    if (!handle->printer_id) {
      SetLastError(ERROR_INVALID_PRINTER_NAME);
      return FALSE;
    }
  }
  DWORD access = spool::MapAccess(defaults ? defaults->DesiredAccess : 0, handle->server);
  if (spool::NeedsAdministrator(access) && !store::IsAdministrator(CurrentUserSidText())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  handle->access = access;
  *printer = spool::AddHandle(std::move(handle));
  return TRUE;
}

extern "C" BOOL ClosePrinter(HANDLE printer) {
  std::shared_ptr<spool::PrinterHandle> handle = spool::RemoveHandle(printer);
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A document never ended is not complete: it is dropped with its spool file.
  if (handle->job_id) spool::DropJob(*handle);
  return TRUE;
}
