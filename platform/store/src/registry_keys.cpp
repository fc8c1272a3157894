// Registry keys: create, open, close, delete, enumerate.
#include <cstring>

#include "registry_keys.h"

namespace plat::reg {
namespace {

// Implements the key functions on top of reg_keys, where each key is one row and its place in the
// tree is held by its folded path alone. The functions that take a sub-key resolve the handle and
// build the path before opening a session, then Check the handle again inside it, so existence
// tests and changes see one state. Children are found as a range of paths. New handles get their
// access bits from the request with generic rights translated.
REGSAM MapAccess(REGSAM access) {
  REGSAM out = access & 0x0000FFFF;
  out |= access & 0x00FF0000;
  // Generic bits lie outside the two masks above and are replaced by registry rights:
  // GENERIC_WRITE alone becomes KEY_WRITE.
  if (access & (GENERIC_READ | GENERIC_EXECUTE)) out |= KEY_READ;
  if (access & GENERIC_WRITE) out |= KEY_WRITE;
  if (access & (GENERIC_ALL | MAXIMUM_ALLOWED)) out |= KEY_ALL_ACCESS;
  return out;
}

// Copies a name and its NUL into a buffer of `*chars` characters; on success
// *chars is the length without the NUL.
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD chars) {
  if (!buffer || !chars) return ERROR_INVALID_PARAMETER;
  // The stored length excludes the NUL, so a name of 8 characters needs *chars to be at least 9.
  // On failure *chars is left as it was.
  if (name.size() + 1 > *chars) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// For "MACHINE\SOFTWARE" the backslash is at 7 and the name starts at 8. Without a backslash npos
// + 1 wraps to 0 and the whole path is returned.
std::u16string LastName(const std::u16string& path) { return path.substr(path.rfind(u'\\') + 1); }

}  // namespace
}  // namespace plat::reg

using namespace plat;

extern "C" LONG RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved, LPWSTR key_class, DWORD options,
                                REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  // Arguments and path syntax are checked before the write session, so a malformed call does not
  // wait for the database's write lock.
  if (!result) return ERROR_INVALID_PARAMETER;
  reg::KeyPath base, path;
  if (!reg::Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (LONG status = reg::Append(base, sub_key, path); status != ERROR_SUCCESS) return status;
  store::Session session(store::Session::Mode::Write);
  if (LONG status = reg::Check(session, key, 0, base); status != ERROR_SUCCESS) return status;
  bool exists = reg::Exists(session, path);
  // The right to create sub-keys is needed only when the key is missing; opening one that exists
  // does not ask for it.
  if (!exists && !(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  if (LONG status = exists ? ERROR_SUCCESS : reg::CheckWritable(path); status != ERROR_SUCCESS) return status;
  if (!exists) reg::CreatePath(session, path);
  // The handle is made after the commit, so a failed write leaves no open handle behind. This also
  // catches a failed insert in CreatePath, whose result is not looked at.
  if (!session.Commit()) return static_cast<LONG>(session.error());
  *result = reg::NewHandle(path, reg::MapAccess(access));
  if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

extern "C" LONG RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  reg::KeyPath base, path;
  if (!reg::Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (LONG status = reg::Append(base, sub_key, path); status != ERROR_SUCCESS) return status;
  store::Session session(store::Session::Mode::Read);
  // Tests the base key for existence too: a handle whose key was deleted meanwhile gives
  // ERROR_KEY_DELETED, not ERROR_FILE_NOT_FOUND.
  if (LONG status = reg::Check(session, key, 0, base); status != ERROR_SUCCESS) return status;
  if (!reg::Exists(session, path)) return ERROR_FILE_NOT_FOUND;
  *result = reg::NewHandle(path, reg::MapAccess(access));
  return ERROR_SUCCESS;
}

extern "C" LONG RegOpenKeyW(HKEY key, LPCWSTR sub_key, PHKEY result) {
  return RegOpenKeyExW(key, sub_key, 0, MAXIMUM_ALLOWED, result);
}

extern "C" LONG RegCloseKey(HKEY key) {
  reg::KeyPath path;
  // Tells an unknown handle from a predefined one: both are absent from the table, but only the
  // predefined one resolves.
  if (!reg::Resolve(key, path)) return ERROR_INVALID_HANDLE;
  reg::CloseHandle(key);  // predefined keys stay open
  return ERROR_SUCCESS;
}

// Deletes a key that has no sub-keys; a null or empty `sub_key` means the key of the handle
// itself. Handles still open on it stay in the table and get ERROR_KEY_DELETED from Check.
extern "C" LONG RegDeleteKeyW(HKEY key, LPCWSTR sub_key) {
  reg::KeyPath base, path;
  if (!reg::Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (LONG status = reg::Append(base, sub_key, path); status != ERROR_SUCCESS) return status;
  store::Session session(store::Session::Mode::Write);
  if (LONG status = reg::Check(session, key, 0, base); status != ERROR_SUCCESS) return status;
  if (path.key == u"MACHINE" || path.key == u"USER") return ERROR_ACCESS_DENIED;
  if (LONG status = reg::CheckWritable(path); status != ERROR_SUCCESS) return status;
  // Looks for the row itself and not through Exists, which would report the current user's key as
  // present even when it has no row to delete.
  store::Stmt find(session, "SELECT 1 FROM reg_keys WHERE path_key = ?1");
  if (!find.Bind(1, path.key).Step()) return ERROR_FILE_NOT_FOUND;
  // ']' is the character right after the backslash, so the range holds just the paths that begin
  // with the key and a backslash. For "MACHINE\APP" it takes "MACHINE\APP\X" but not
  // "MACHINE\APP2".
  store::Stmt children(session, "SELECT 1 FROM reg_keys WHERE path_key > ?1 || '\\' AND path_key < ?1 || ']'");
  if (children.Bind(1, path.key).Step()) return ERROR_ACCESS_DENIED;
  store::Stmt(session, "DELETE FROM reg_keys WHERE path_key = ?1").Bind(1, path.key).Run();
  return session.Commit() ? ERROR_SUCCESS : static_cast<LONG>(session.error());
}

extern "C" LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD name_chars, LPDWORD reserved,
                              LPWSTR key_class, LPDWORD class_chars, LPFILETIME last_write) {
  if (!name || !name_chars || reserved) return ERROR_INVALID_PARAMETER;
  store::Session session(store::Session::Mode::Read);
  reg::KeyPath path;
  if (LONG status = reg::Check(session, key, KEY_ENUMERATE_SUB_KEYS, path); status != ERROR_SUCCESS) return status;
  // The same range as for deletion, narrowed to direct children: for "MACHINE" (7 characters) the
  // child's name starts at position 9, and a further backslash from there on marks a deeper key.
  // Each call takes its own snapshot, so keys added or deleted between calls can shift the
  // indexes.
  store::Stmt query(session,
                    "SELECT path FROM reg_keys WHERE path_key > ?1 || '\\' AND path_key < ?1 || ']' "
                    "AND instr(substr(path_key, length(?1) + 2), '\\') = 0 ORDER BY path_key LIMIT 1 OFFSET ?2");
  query.Bind(1, path.key).Bind(2, static_cast<std::int64_t>(index));
  // No row means the end of the list only while the session is still ok; otherwise the query
  // failed.
  if (!query.Step()) return session.ok() ? ERROR_NO_MORE_ITEMS : static_cast<LONG>(session.error());
  if (LONG status = reg::CopyName(reg::LastName(query.Wide(0)), name, name_chars); status != ERROR_SUCCESS)
    return status;
  // No class is kept for keys, so callers that ask get an empty string and length 0.
  if (key_class && class_chars && *class_chars) key_class[0] = 0;
  if (class_chars) *class_chars = 0;
  if (last_write) *last_write = {};
  return ERROR_SUCCESS;
}
