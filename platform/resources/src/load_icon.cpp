// LoadIconW, LoadCursorW and LoadImageW: icon and cursor groups, and the system
// icons and cursors. Icons are shared records that live as long as the process.
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "dib.h"
#include "res_image.h"

namespace {

// Turns an icon or cursor request into a shared IconRecord whose address is the handle. LoadGroup
// reads the group resource, PickMember chooses one image id from it, and the image found under
// that id is decoded once and cached. A request without an instance and with an ordinal name gets
// a system record instead. Lock guards both the cache and the set of handed-out addresses that
// IconOf checks.
constexpr int kDefaultIconSize = 32;

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
// The address of the image bytes can serve as the key because parsed images are never freed, so no
// other image can take over an address.
std::map<const void*, std::unique_ptr<plat::IconRecord>>& Icons() {
  static std::map<const void*, std::unique_ptr<plat::IconRecord>> icons;
  return icons;
}

// Every icon and cursor record handed out, system ones included.
std::set<const void*>& Known() {
  static std::set<const void*> known;
  return known;
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The system's icons (IDI_*) and cursors (IDC_*), without pixels.
HICON SystemIcon(WORD id, bool cursor) {
  static const WORD icon_ids[] = {32512, 32513, 32514, 32515, 32516, 32517};
  static const WORD cursor_ids[] = {32512, 32513, 32514, 32515, 32516, 32640, 32642, 32643,
                                    32644, 32645, 32646, 32648, 32649, 32650, 32651};
  static plat::IconRecord icons[std::size(icon_ids)];
  static plat::IconRecord cursors[std::size(cursor_ids)];
  // The records stand at the same positions as the ids, so one id gives the same handle on each
  // call.
  const WORD* ids = cursor ? cursor_ids : icon_ids;
  const size_t count = cursor ? std::size(cursor_ids) : std::size(icon_ids);
  plat::IconRecord* records = cursor ? cursors : icons;
  for (size_t i = 0; i < count; ++i) {
    if (ids[i] != id) continue;
    std::lock_guard<std::mutex> hold(Lock());
    records[i] = plat::IconRecord{32, 32, {}, 4, cursor, id, nullptr, 0};
    Known().insert(&records[i]);
    return reinterpret_cast<HICON>(&records[i]);
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

// The id of the group member closest to `size` pixels wide (deepest on a tie).
WORD PickMember(const BYTE* group, DWORD group_size, bool cursor, int size) {
  if (group_size < 6 || Word(group + 2) != (cursor ? 2 : 1)) return 0;
  const WORD count = Word(group + 4);
  // A group has a 6-byte header and 14 bytes per member, so three members need 48 bytes. Answer 0
  // means no usable member.
  if (group_size < 6u + 14u * count) return 0;
  WORD best = 0;
  int best_distance = 1 << 30, best_depth = -1;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* e = group + 6 + 14 * i;
    // An icon's width is one byte, in which 0 stands for 256; a cursor's is a WORD.
    int width = cursor ? Word(e) : (e[0] ? e[0] : 256);
    int depth = Word(e + 6);
    int distance = std::abs(width - size);
    // For size 32, members 16 and 48 pixels wide are both 16 away: the deeper one wins, and at
    // equal depth the earlier one stays.
    if (distance < best_distance || (distance == best_distance && depth > best_depth)) {
      best = Word(e + 12);
      best_distance = distance;
      best_depth = depth;
    }
  }
  return best;
}

HICON LoadGroup(HINSTANCE instance, LPCWSTR name, bool cursor, int size) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!instance && IS_INTRESOURCE(name)) return SystemIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)), cursor);
  HRSRC group = FindResourceW(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!group) return nullptr;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, group)));
  WORD member = PickMember(data, SizeofResource(instance, group), cursor, size ? size : kDefaultIconSize);
  HRSRC image = member ? FindResourceW(instance, MAKEINTRESOURCEW(member), cursor ? RT_CURSOR : RT_ICON) : nullptr;
  if (!image) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const BYTE* bits = static_cast<const BYTE*>(LockResource(LoadResource(instance, image)));
  DWORD bits_size = SizeofResource(instance, image);
  // Held from the search to the insert, so that two threads cannot both decode the same image and
  // add two records.
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Icons().find(bits);
  if (found != Icons().end()) return reinterpret_cast<HICON>(found->second.get());
  auto record = std::make_unique<plat::IconRecord>();
  const DWORD skip = cursor ? 4 : 0;  // a cursor image starts with its hotspot
  plat::BitmapRecord dib;
  // The size test comes first because the unsigned subtraction would wrap for an image shorter
  // than its hotspot.
  if (bits_size < skip || !plat::res::DecodeDib(bits + skip, bits_size - skip, 2, dib)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  *record = plat::IconRecord{dib.width, dib.height, {}, dib.bitsPerPixel, cursor, 0, bits, bits_size};
  if (cursor) record->hotspot = POINT{Word(bits), Word(bits + 2)};
  record->groupId = IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  HICON handle = reinterpret_cast<HICON>(record.get());
  Known().insert(record.get());
  Icons().emplace(bits, std::move(record));
  return handle;
}

}  // namespace

extern "C" {

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) { return LoadGroup(instance, name, false, 0); }

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) { return LoadGroup(instance, name, true, 0); }

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  if (flags & LR_LOADFROMFILE) {
    SetLastError(ERROR_INVALID_PARAMETER);  // images come from modules only here
    return nullptr;
  }
  switch (type) {
    case IMAGE_BITMAP: return LoadBitmapW(instance, name);
    // Only the width takes part in the choice; 0 falls back to 32, and the record keeps the size
    // of the stored image.
    case IMAGE_ICON: return LoadGroup(instance, name, false, cx);
    case IMAGE_CURSOR: return LoadGroup(instance, name, true, cx);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

}  // extern "C"

namespace plat {

// The handle is looked up as a bare address and read as a record only once it is known, so a
// foreign value gives null.
const IconRecord* IconOf(HICON icon) {
  std::lock_guard<std::mutex> hold(Lock());
  return Known().count(icon) ? reinterpret_cast<const IconRecord*>(icon) : nullptr;
}

}  // namespace plat
