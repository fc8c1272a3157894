// Registry values: set, query, delete, enumerate.
#include <cstring>

#include "registry_keys.h"

namespace plat::reg {
namespace {

// Implements the value functions on reg_values, where a row is found by the key's folded path and
// the value's folded name, and a null name means the same as an empty one. Each call checks its
// arguments, opens one session, and has Check confirm the handle, its rights and the key's
// existence. Writers also pass CheckWritable and must reach Commit, or the session's end undoes
// their work. Readers hand data out through CopyData, which follows the size protocol.
std::u16string_view ValueName(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Hands out data by the registry's size protocol: with `data` null the size is
// reported; a buffer too small gives ERROR_MORE_DATA and the size needed.
LONG CopyData(const std::vector<BYTE>& value, LPBYTE data, LPDWORD size) {
  DWORD needed = static_cast<DWORD>(value.size());
  if (!data) {
    // Both pointers may be null when the caller only wants to know whether the value exists or
    // what type it has.
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  // `size` is not null here: the callers refuse a data buffer that comes without one.
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  // An empty vector's data() may be null, which memcpy must not be given even for 0 bytes.
  if (needed) std::memcpy(data, value.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace plat::reg

using namespace plat;

extern "C" LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  std::u16string_view value_name = reg::ValueName(name);
  if (reserved || value_name.size() > VX_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  // Null data with size 0 is allowed and stores an empty value, which BindBlob keeps apart from
  // NULL.
  if (!data && size) return ERROR_NOACCESS;
  store::Session session(store::Session::Mode::Write);
  reg::KeyPath path;
  if (LONG status = reg::Check(session, key, KEY_SET_VALUE, path); status != ERROR_SUCCESS) return status;
  if (LONG status = reg::CheckWritable(path); status != ERROR_SUCCESS) return status;
  reg::CreatePath(session, path);  // a root that exists implicitly gets its row
  // Setting "path" over an existing "Path" updates that row and takes the new spelling. The row
  // keeps its id, so the value keeps its place in RegEnumValueW's order.
  store::Stmt(session,
              "INSERT INTO reg_values (path_key, name_key, name, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(path_key, name_key) DO UPDATE SET name = ?3, type = ?4, data = ?5")
      .Bind(1, path.key)
      .Bind(2, store::FoldCase(value_name))
      .Bind(3, value_name)
      .Bind(4, static_cast<std::int64_t>(type))
      .BindBlob(5, data, size)
      .Run();
  // The results of the statements above are not looked at, because a failed one marks the session
  // and makes Commit return false.
  return session.Commit() ? ERROR_SUCCESS : static_cast<LONG>(session.error());
}

extern "C" LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                 LPDWORD size) {
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  std::u16string_view value_name = reg::ValueName(name);
  if (value_name.size() > VX_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Read);
  reg::KeyPath path;
  if (LONG status = reg::Check(session, key, KEY_QUERY_VALUE, path); status != ERROR_SUCCESS) return status;
  // Matching on name_key makes the lookup ignore case, as both sides went through FoldCase.
  store::Stmt query(session, "SELECT type, data FROM reg_values WHERE path_key = ?1 AND name_key = ?2");
  query.Bind(1, path.key).Bind(2, store::FoldCase(value_name));
  if (!query.Step()) return session.ok() ? ERROR_FILE_NOT_FOUND : static_cast<LONG>(session.error());
  // Written before the data is copied, so the caller learns the type even when the buffer turns
  // out too small.
  if (type) *type = static_cast<DWORD>(query.Int(0));
  return reg::CopyData(query.Blob(1), data, size);
}

extern "C" LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  std::u16string_view value_name = reg::ValueName(name);
  if (value_name.size() > VX_REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Write);
  reg::KeyPath path;
  if (LONG status = reg::Check(session, key, KEY_SET_VALUE, path); status != ERROR_SUCCESS) return status;
  // Needed besides the handle's rights: a key opened with KEY_SET_VALUE may still belong to
  // another user.
  if (LONG status = reg::CheckWritable(path); status != ERROR_SUCCESS) return status;
  store::Stmt(session, "DELETE FROM reg_values WHERE path_key = ?1 AND name_key = ?2")
      .Bind(1, path.key)
      .Bind(2, store::FoldCase(value_name))
      .Run();
  // No deleted row means the value was not there, unless the statement failed. Returning without
  // Commit loses nothing, as the session's rollback has no change to undo.
  if (session.Changes() == 0) return session.ok() ? ERROR_FILE_NOT_FOUND : static_cast<LONG>(session.error());
  return session.Commit() ? ERROR_SUCCESS : static_cast<LONG>(session.error());
}

extern "C" LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_chars, LPDWORD reserved,
                              LPDWORD type, LPBYTE data, LPDWORD size) {
  if (!name || !name_chars || reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Read);
  reg::KeyPath path;
  if (LONG status = reg::Check(session, key, KEY_QUERY_VALUE, path); status != ERROR_SUCCESS) return status;
  // Ordered by id, not by name. The index is a row offset in this call's snapshot, so deleting
  // value 0 makes the former value 1 the new value 0; a caller that deletes while counting up
  // skips values.
  store::Stmt query(session, "SELECT name, type, data FROM reg_values WHERE path_key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
  query.Bind(1, path.key).Bind(2, static_cast<std::int64_t>(index));
  if (!query.Step()) return session.ok() ? ERROR_NO_MORE_ITEMS : static_cast<LONG>(session.error());
  std::u16string value_name = query.Wide(0);
  // The name is checked before anything is written, so on this return all of the caller's buffers
  // and sizes are unchanged.
  if (value_name.size() + 1 > *name_chars) return ERROR_MORE_DATA;
  std::memcpy(name, value_name.c_str(), (value_name.size() + 1) * sizeof(WCHAR));
  *name_chars = static_cast<DWORD>(value_name.size());
  if (type) *type = static_cast<DWORD>(query.Int(1));
  // ERROR_MORE_DATA from here concerns the data alone: the name, its length and the type are
  // already filled in, and *size holds the bytes needed.
  return reg::CopyData(query.Blob(2), data, size);
}
