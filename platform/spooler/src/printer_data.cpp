// Printer data: named values of a printer with their type and exact size.
// Writing needs administer access to the printer.
#include <plat/registry.h>
#include <plat/store.h>

#include <algorithm>
#include <cstring>

#include "printer_handles.h"

namespace plat::spool {
namespace {

// The handle of a printer-data call and a value name that fits; an error
// code otherwise.
DWORD CheckCall(HANDLE printer, LPCWSTR name, std::shared_ptr<PrinterHandle>& handle) {
  // Server and transceive handles are refused because they carry no printer id to look values up
  // by. The shared pointer keeps the handle's state alive for the whole call, even if the handle
  // is closed meanwhile.
  handle = FindPrinterHandle(printer, true);
  if (!handle) return ERROR_INVALID_HANDLE;
  // The length is counted in UTF-16 units without the NUL. An empty name is accepted.
  if (!name || std::u16string_view(name).size() > VX_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  return ERROR_SUCCESS;
}

// All or nothing: a 10-byte value with a 4-byte buffer gives ERROR_MORE_DATA and copies no bytes.
DWORD Copy(const std::vector<BYTE>& value, LPBYTE data, DWORD size) {
  if (size < value.size()) return ERROR_MORE_DATA;
  // An empty value may come with a null buffer of size 0, and memcpy must not be given a null
  // pointer.
  if (!value.empty()) std::memcpy(data, value.data(), value.size());
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace plat::spool

using namespace plat;
using namespace plat::spool;

extern "C" DWORD GetPrinterDataW(HANDLE printer, LPCWSTR name, LPDWORD type, LPBYTE data, DWORD size,
                                 LPDWORD needed) {
  std::shared_ptr<PrinterHandle> handle;
  if (DWORD status = CheckCall(printer, name, handle); status != ERROR_SUCCESS) return status;
  // A null buffer is allowed only with size 0, which is how a caller asks for the size. Copy
  // relies on this check.
  if (!needed || (!data && size)) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Read);
  if (!session.ok()) return session.error();
  store::Stmt query(session, "SELECT type, data FROM printer_data WHERE printer = ?1 AND name_key = ?2");
  query.Bind(1, handle->printer_id).Bind(2, store::FoldCase(name));
  // No row can mean a missing value or a failed query; the session's state tells them apart.
  if (!query.Step()) return session.ok() ? ERROR_FILE_NOT_FOUND : session.error();
  std::vector<BYTE> value = query.Blob(1);
  // Type and size are reported before Copy runs, so a caller that gets ERROR_MORE_DATA still
  // learns both and can retry with a large enough buffer.
  if (type) *type = static_cast<DWORD>(query.Int(0));
  *needed = static_cast<DWORD>(value.size());
  return Copy(value, data, size);
}

extern "C" DWORD SetPrinterDataW(HANDLE printer, LPCWSTR name, DWORD type, LPBYTE data, DWORD size) {
  std::shared_ptr<PrinterHandle> handle;
  if (DWORD status = CheckCall(printer, name, handle); status != ERROR_SUCCESS) return status;
  // This tests the access granted when the handle was opened; the user's rights are not looked up
  // again.
  if (!CheckAdminister(*handle)) return ERROR_ACCESS_DENIED;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return session.error();
  std::u16string_view value_name(name);
  // The folded name is the conflict key, so setting "Tray" and then "TRAY" leaves one row, spelled
  // "TRAY" with the newer type and data. The update does not touch the row's id, so the value
  // keeps its place in EnumPrinterDataW.
  store::Stmt(session,
              "INSERT INTO printer_data (printer, name_key, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(printer, name_key) DO UPDATE SET name = ?3, type = ?4, data = ?5")
      .Bind(1, handle->printer_id)
      .Bind(2, store::FoldCase(value_name))
      .Bind(3, value_name)
      .Bind(4, static_cast<std::int64_t>(type))
      .BindBlob(5, data, size)
      .Run();
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

extern "C" DWORD DeletePrinterDataW(HANDLE printer, LPCWSTR name) {
  std::shared_ptr<PrinterHandle> handle;
  if (DWORD status = CheckCall(printer, name, handle); status != ERROR_SUCCESS) return status;
  if (!CheckAdminister(*handle)) return ERROR_ACCESS_DENIED;
  store::Session session(store::Session::Mode::Write);
  if (!session.ok()) return session.error();
  store::Stmt(session, "DELETE FROM printer_data WHERE printer = ?1 AND name_key = ?2")
      .Bind(1, handle->printer_id)
      .Bind(2, store::FoldCase(name))
      .Run();
  // Zero changed rows means either no such value or a failed statement. In both cases there is
  // nothing to commit.
  if (session.Changes() == 0) return session.ok() ? ERROR_FILE_NOT_FOUND : session.error();
  return session.Commit() ? ERROR_SUCCESS : session.error();
}

extern "C" DWORD EnumPrinterDataW(HANDLE printer, DWORD index, LPWSTR name, DWORD name_size, LPDWORD name_needed,
                                  LPDWORD type, LPBYTE data, DWORD data_size, LPDWORD data_needed) {
  std::shared_ptr<PrinterHandle> handle = FindPrinterHandle(printer, true);
  if (!handle) return ERROR_INVALID_HANDLE;
  if (!name_needed || !data_needed || (!name && name_size) || (!data && data_size)) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Read);
  if (!session.ok()) return session.error();
  // Both sizes must be zero for a sizing call. With only one zero, the call reads the value at
  // `index` and reports that value's own sizes.
  if (name_size == 0 && data_size == 0) {
    // The sizing call: the largest name (bytes, with its NUL) and data.
    store::Stmt sizes(session,
                      "SELECT count(*), max(length(data)) FROM printer_data WHERE printer = ?1");
    sizes.Bind(1, handle->printer_id).Step();
    // The count query gives a row even for a printer without values, so index 0 against a count of
    // 0 ends the enumeration here.
    if (sizes.Int(0) <= index) return ERROR_NO_MORE_ITEMS;
    // Names are measured as UTF-16 text, where a surrogate pair counts as two units. A longest
    // name of 9 units reports (9 + 1) * 2 = 20 bytes. The longest name and the largest data may
    // belong to different values.
    store::Stmt names(session, "SELECT name FROM printer_data WHERE printer = ?1");
    names.Bind(1, handle->printer_id);
    size_t longest = 0;
    while (names.Step()) longest = std::max(longest, names.Wide(0).size());
    *name_needed = static_cast<DWORD>((longest + 1) * sizeof(WCHAR));
    *data_needed = static_cast<DWORD>(sizes.Int(1));
    return ERROR_SUCCESS;
  }
  // Ordering by id keeps positions steady between calls. Deleting a value moves the later ones
  // down by one: after index 0 is deleted, the former index 1 is found at 0.
  store::Stmt query(session, "SELECT name, type, data FROM printer_data WHERE printer = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
  query.Bind(1, handle->printer_id).Bind(2, static_cast<std::int64_t>(index));
  if (!query.Step()) return session.ok() ? ERROR_NO_MORE_ITEMS : session.error();
  std::u16string value_name = query.Wide(0);
  std::vector<BYTE> value = query.Blob(2);
  DWORD name_bytes = static_cast<DWORD>((value_name.size() + 1) * sizeof(WCHAR));
  *name_needed = name_bytes;
  *data_needed = static_cast<DWORD>(value.size());
  // Both needed sizes are already set, and nothing is copied unless name and data both fit. Unlike
  // GetPrinterDataW, the type is not reported in this case.
  if (name_size < name_bytes || data_size < value.size()) return ERROR_MORE_DATA;
  // name_bytes counts the NUL that c_str() supplies, so the copied name is terminated.
  std::memcpy(name, value_name.c_str(), name_bytes);
  if (type) *type = static_cast<DWORD>(query.Int(1));
  return Copy(value, data, data_size);
}
