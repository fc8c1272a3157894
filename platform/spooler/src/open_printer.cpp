// Opening and closing printers, with the access rule: administer access is
// granted only to the root's administrators.
#include <plat/security.h>
#include <plat/store.h>

#include "job_files.h"
#include "port_row.h"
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

constexpr std::u16string_view kXcvPortPrefix = u",XcvPort ";

// The port of a transceive name; empty when the name is not one.
std::u16string_view XcvPortOf(std::u16string_view local) {
  if (local.size() <= kXcvPortPrefix.size() || local.substr(0, kXcvPortPrefix.size()) != kXcvPortPrefix) return {};
  return local.substr(kXcvPortPrefix.size());
}

// An installed port, or a port a printer names (a local port).
bool PortExists(store::Session& session, std::u16string_view port) {
  PortRow row;
  if (LoadPort(session, port, row)) return true;
  store::Stmt query(session, "SELECT 1 FROM printers WHERE port = ?1 COLLATE NOCASE");
  query.Bind(1, port);
  return query.Step();
}

// Finds what `name` opens into `handle`; an error code when nothing.
DWORD Locate(LPCWSTR name, PrinterHandle& handle) {
  handle.server = !name;
  if (!name) return ERROR_SUCCESS;
  std::u16string_view local = LocalName(name);
  const std::u16string_view port = XcvPortOf(local);
  if (port.empty() && (local.empty() || local.size() > kMaxPrinterName)) return ERROR_INVALID_PRINTER_NAME;
  if (port.size() > kMaxPortName) return ERROR_INVALID_PRINTER_NAME;
  store::Session session(store::Session::Mode::Read);
  if (!session.ok()) return session.error();
  if (!port.empty()) {
    if (!PortExists(session, port)) return ERROR_INVALID_PRINTER_NAME;
    handle.xcv_port = port;
    return ERROR_SUCCESS;
  }
  handle.printer_id = FindPrinter(session, local);
  return handle.printer_id ? ERROR_SUCCESS : ERROR_INVALID_PRINTER_NAME;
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
  if (const DWORD problem = spool::Locate(name, *handle); problem != ERROR_SUCCESS) {
    SetLastError(problem);
    return FALSE;
  }
  DWORD access = spool::MapAccess(defaults ? defaults->DesiredAccess : 0, handle->server || !handle->xcv_port.empty());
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
