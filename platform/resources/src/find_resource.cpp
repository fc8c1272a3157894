// FindResourceW and friends over a module's embedded resources.
#include "res_image.h"

using plat::res::Entry;

namespace {

// Finds resources in a module's parsed image and hands them out without copying. An HRSRC is the
// address of an Entry in that image, and an HGLOBAL is the address of the entry's bytes. Both find
// calls go through FindIn; LoadResource and SizeofResource check the handle through EntryOf before
// they read the entry. The images live as long as the process, so these pointers need no release.
HRSRC FindIn(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, bool exact) {
  if (!type || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const plat::res::Image* image = plat::res::ImageOfModule(module);
  if (!image) return nullptr;
  plat::res::ResId type_id = plat::res::IdFromArgument(type);
  const Entry* entry = plat::res::Find(*image, type_id, plat::res::IdFromArgument(name), language, exact);
  if (entry) return reinterpret_cast<HRSRC>(const_cast<Entry*>(entry));
  bool type_known = false;
  // Tells a missing name from a missing type; the index is keyed by type and name together, so the
  // type alone needs a scan of the entries.
  for (const Entry& e : image->entries) type_known = type_known || e.type == type_id;
  SetLastError(type_known ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

const Entry* EntryOf(HRSRC resource) {
  if (!resource || !plat::res::IsEntry(resource)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<const Entry*>(resource);
}

}  // namespace

extern "C" {

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  return FindIn(module, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), false);
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  // A neutral language allows the fallback order of Find; 1033, for example, matches only an entry
  // of 1033.
  return FindIn(module, type, name, language, language != MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  const Entry* entry = EntryOf(resource);
  return entry ? const_cast<BYTE*>(entry->data) : nullptr;
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  const Entry* entry = EntryOf(resource);
  return entry ? entry->size : 0;
}

// FALSE is this call's success value.
BOOL FreeResource(HGLOBAL data) { return FALSE; }

BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW proc, LONG_PTR param) {
  if (!type || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const plat::res::Image* image = plat::res::ImageOfModule(module);
  if (!image) return FALSE;
  const plat::res::ResId type_id = plat::res::IdFromArgument(type);
  std::vector<const plat::res::ResId*> names;
  for (const Entry& e : image->entries) {
    if (!(e.type == type_id)) continue;
    // A name stored in three languages is reported once.
    bool seen = false;
    for (const plat::res::ResId* n : names) seen = seen || *n == e.name;
    if (!seen) names.push_back(&e.name);
  }
  if (names.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  for (const plat::res::ResId* n : names) {
    LPWSTR name = n->ordinal ? MAKEINTRESOURCEW(n->id) : const_cast<LPWSTR>(n->name.c_str());
    // A callback that answers false ends the listing, which still counts as success.
    if (!proc(module, type, name, param)) break;
  }
  return TRUE;
}

}  // extern "C"
