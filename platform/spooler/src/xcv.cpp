// XcvDataW: the questions a port's transceive channel answers, from the port
// as it was installed.
#include <plat/winspool.h>

#include <cstring>

#include "port_row.h"
#include "printer_handles.h"

namespace plat::spool {
namespace {

bool Is(LPCWSTR name, std::u16string_view wanted) {
  return store::FoldCase(name) == store::FoldCase(wanted);
}

// The datum `data_name` of the port; empty when its monitor has none.
std::u16string Datum(const PortRow& port, LPCWSTR data_name) {
  // The datum's name and the port's monitor must both match: "IPAddress" asked of a WSD port falls
  // through to the empty answer, which XcvDataW reports as not supported.
  if (Is(data_name, u"IPAddress") && Is(port.monitor.c_str(), u"Standard TCP/IP Port")) return port.host;
  if (Is(data_name, u"DeviceID") && Is(port.monitor.c_str(), u"WSD Port")) return port.device_id;
  return {};
}

}  // namespace
}  // namespace plat::spool

using namespace plat;

// Failures come back in two ways. FALSE with the last error means the question could not be put: a
// bad handle, a null argument or a store that did not open. Otherwise the result is TRUE and
// *status tells how the question was answered, so callers must check both.
extern "C" BOOL XcvDataW(HANDLE xcv, LPCWSTR data_name, LPBYTE, DWORD, LPBYTE output, DWORD output_size,
                         LPDWORD needed, LPDWORD status) {
  std::shared_ptr<spool::PrinterHandle> handle = spool::FindPrinterHandle(xcv, false);
  if (!handle) return FALSE;
  // Only a handle opened on a port carries a port name; a printer's handle is refused here.
  if (handle->xcv_port.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (data_name == nullptr || needed == nullptr || status == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  spool::PortRow port;
  {
    store::Session session(store::Session::Mode::Read);
    if (!session.ok()) {
      SetLastError(session.error());
      return FALSE;
    }
    // A port without a stored row is taken as a local port, for which Datum has no answer.
    if (!spool::LoadPort(session, handle->xcv_port, port)) port = {handle->xcv_port, u"Local Port", {}, {}};
  }
  const std::u16string datum = spool::Datum(port, data_name);
  *needed = 0;
  if (datum.empty()) {
    *status = ERROR_NOT_SUPPORTED;
    return TRUE;
  }
  // Counted in bytes with the terminating null: a host of 8 characters needs 18.
  const DWORD size = DWORD((datum.size() + 1) * sizeof(WCHAR));
  *needed = size;
  // *needed is already set, so a caller can ask with a null buffer, allocate and call again.
  if (output == nullptr || output_size < size) {
    *status = ERROR_INSUFFICIENT_BUFFER;
    return TRUE;
  }
  std::memcpy(output, datum.c_str(), size);
  *status = ERROR_SUCCESS;
  return TRUE;
}
