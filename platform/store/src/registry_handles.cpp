// The table of open registry keys and the resolution of key paths.
#include <plat/security.h>

#include <mutex>
#include <unordered_map>

#include "registry_keys.h"

namespace plat::reg {
namespace {

// Turns registry handles into stored paths and answers whether a path exists, may be written or
// must be created. A handle is the address of a heap entry listed in a table under its own mutex;
// predefined keys have no entry and are translated on each call. Operations usually resolve a
// handle, append a sub-key, then run Check inside a store session before touching rows. Paths keep
// the caller's spelling, while lookups use the folded form beside it.
struct OpenKey {
  KeyPath path;
};

// Guards g_keys and the entries it points to. It may be taken while a session holds the store's
// lock, and nothing here takes that lock while holding this one.
std::mutex g_mutex;
std::unordered_map<HKEY, OpenKey*> g_keys;

KeyPath Root(std::u16string path) {
  KeyPath out;
  out.key = store::FoldCase(path);
  out.path = std::move(path);
  return out;
}

// These keys count as existing even without a row in reg_keys. The SID path is folded because
// path.key is.
bool IsImplicit(const KeyPath& path) {
  return path.key == u"MACHINE" || path.key == u"USER" ||
         path.key == store::FoldCase(u"USER\\" + CurrentUserSidText());
}

}  // namespace

bool Resolve(HKEY handle, KeyPath& out) {
  if (handle == HKEY_LOCAL_MACHINE) {
    // Root leaves access at its default, KEY_ALL_ACCESS, so predefined keys pass the access test
    // in Check.
    out = Root(u"MACHINE");
  } else if (handle == HKEY_USERS) {
    out = Root(u"USER");
  } else if (handle == HKEY_CURRENT_USER) {
    out = Root(u"USER\\" + CurrentUserSidText());
  } else if (handle == HKEY_CLASSES_ROOT) {
    out = Root(u"MACHINE\\SOFTWARE\\Classes");
  } else {
    std::lock_guard lock(g_mutex);
    auto it = g_keys.find(handle);
    if (it == g_keys.end()) return false;
    // Copied under the lock, because another thread may close the handle and free the entry right
    // after.
    out = it->second->path;
  }
  return true;
}

LONG Append(const KeyPath& base, LPCWSTR sub_key, KeyPath& out) {
  out = base;
  // No sub-key means the base key itself, with its access carried over.
  if (!sub_key || !*sub_key) return ERROR_SUCCESS;
  std::u16string_view rest(sub_key);
  if (rest.front() == u'\\') return ERROR_BAD_PATHNAME;
  while (!rest.empty()) {
    size_t cut = rest.find(u'\\');
    std::u16string_view name = rest.substr(0, cut);
    // "A\\B" leaves an empty name on the second pass and is refused. A single trailing backslash
    // is accepted: for "A\" the rest is empty after "A" and the loop ends.
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (name.size() > VX_REG_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
    out.path += u'\\';
    out.path += name;
    rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
  }
  // Folded once at the end; on an error return `out` holds a partial path with the old key and
  // must not be used.
  out.key = store::FoldCase(out.path);
  return ERROR_SUCCESS;
}

HKEY NewHandle(const KeyPath& path, REGSAM access) {
  auto* key = new OpenKey{path};
  // Replaces the access copied along from the base key with what this opening was granted.
  key->path.access = access;
  auto handle = reinterpret_cast<HKEY>(key);
  std::lock_guard lock(g_mutex);
  g_keys[handle] = key;
  return handle;
}

bool CloseHandle(HKEY handle) {
  OpenKey* key = nullptr;
  {
    std::lock_guard lock(g_mutex);
    auto it = g_keys.find(handle);
    if (it == g_keys.end()) return false;
    key = it->second;
    // Erased under the lock, so when two threads close the same handle only one gets the entry to
    // delete.
    g_keys.erase(it);
  }
  delete key;
  return true;
}

bool Exists(store::Session& session, const KeyPath& path) {
  if (IsImplicit(path)) return true;
  store::Stmt query(session, "SELECT 1 FROM reg_keys WHERE path_key = ?1");
  query.Bind(1, path.key);
  return query.Step();
}

bool CreatePath(store::Session& session, const KeyPath& path) {
  bool created = false;
  // Inserts each prefix, parents first: "MACHINE\SOFTWARE\App" is cut at 7, at 16 and then at
  // npos, which takes the whole path.
  for (size_t cut = path.path.find(u'\\'); ; cut = path.path.find(u'\\', cut + 1)) {
    std::u16string prefix = path.path.substr(0, cut);
    store::Stmt insert(session, "INSERT OR IGNORE INTO reg_keys (path_key, path) VALUES (?1, ?2)");
    insert.Bind(1, store::FoldCase(prefix)).Bind(2, prefix).Run();
    // Overwritten on each pass, so the last value tells about the key itself and not its parents;
    // an ignored insert changes 0 rows.
    created = session.Changes() > 0;
    if (cut == std::u16string::npos) break;
  }
  return created && !IsImplicit(path);
}

LONG Check(store::Session& session, HKEY handle, REGSAM needed, KeyPath& out) {
  if (!Resolve(handle, out)) return ERROR_INVALID_HANDLE;
  // With `needed` 0 this passes for any open key, which leaves the access decision to the caller.
  if ((out.access & needed) != needed) return ERROR_ACCESS_DENIED;
  if (!session.ok()) return static_cast<LONG>(session.error());
  if (!Exists(session, out)) return ERROR_KEY_DELETED;
  return ERROR_SUCCESS;
}

LONG CheckWritable(const KeyPath& path) {
  std::u16string_view key(path.key);
  if (key.substr(0, 5) != u"USER\\") return ERROR_SUCCESS;
  // For "USER\S-1-5-7\SOFTWARE" the next backslash is at 12, so 7 characters from 5 give
  // "S-1-5-7". Without a further backslash the count is huge and substr stops at the end.
  std::u16string_view sid = key.substr(5, key.find(u'\\', 5) - 5);
  std::u16string own = CurrentUserSidText();
  if (sid == store::FoldCase(own) || store::IsAdministrator(own)) return ERROR_SUCCESS;
  return ERROR_ACCESS_DENIED;
}

}  // namespace plat::reg
