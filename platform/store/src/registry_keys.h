// Open registry keys of this process and the paths they stand for.
#pragma once

#include <string>

#include <plat/registry.h>
#include <plat/store.h>

namespace plat::reg {

// A key path as the store keeps it: "MACHINE\..." or "USER\<SID>\...", with
// its case-folded lookup form.
struct KeyPath {
  std::u16string path;
  std::u16string key;
  REGSAM access = KEY_ALL_ACCESS;
};

// The path of an open or predefined key; false for an unknown handle.
bool Resolve(HKEY handle, KeyPath& out);
// Appends a relative sub-key path to `base`. Leading or doubled backslashes
// give ERROR_BAD_PATHNAME, a name over 255 characters ERROR_INVALID_PARAMETER.
LONG Append(const KeyPath& base, LPCWSTR sub_key, KeyPath& out);
HKEY NewHandle(const KeyPath& path, REGSAM access);
bool CloseHandle(HKEY handle);

// Whether the key exists (the roots and the current user's hive always do).
bool Exists(store::Session& session, const KeyPath& path);
// Creates the key and its missing parents; true when the key was new.
bool CreatePath(store::Session& session, const KeyPath& path);
// The status for an operation on an open key: ERROR_INVALID_HANDLE,
// ERROR_ACCESS_DENIED when `needed` is not granted, ERROR_KEY_DELETED.
LONG Check(store::Session& session, HKEY handle, REGSAM needed, KeyPath& out);

// ERROR_ACCESS_DENIED when `path` lies in another user's key below
// HKEY_USERS and the acting user is not one of the root's administrators.
LONG CheckWritable(const KeyPath& path);

}  // namespace plat::reg
