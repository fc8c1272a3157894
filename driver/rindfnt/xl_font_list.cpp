// InitXLFontData, TermXLFontData, GetXLFontCount and GetXLFontData.
#include <cstring>
#include <new>

#include <vx/export.h>

#include "xl_font_list.h"

namespace vx::rindfnt {

// Builds the list of enabled font families from the module's resources and hands it out by
// position. InitXLFontData reads the enable list, walks the font resources and decodes the first
// resource of each group of four; the getters then read only the finished g_list. TermXLFontData
// drops both lists, so the next initialisation reads the data file again.
HINSTANCE g_module = nullptr;

namespace {

constexpr int kAnsiType = 258;    // font description blocks
constexpr int kMetricsType = 259; // font metrics for the graphics engine
constexpr DWORD kFaceNameOffsetAt = 39, kCharSetAt = 19;
constexpr DWORD kIfiOffsetAt = 8, kIfiFamilyAt = 8, kIfiCharSetAt = 72, kIfiMinSize = 216;

std::vector<XLFontListEntry> g_list;
std::vector<XLUserDeviceFont> g_enable;
bool g_enable_held = false;

DWORD ReadU32(const BYTE* p) { DWORD v; std::memcpy(&v, p, 4); return v; }

HRSRC FindFont(int type, int id) {
  return FindResourceW(g_module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
}

// The locked data of resource (type, id) and its size; null when it cannot be had.
const BYTE* LockFont(int type, int id, DWORD& size) {
  HRSRC found = FindFont(type, id);
  HGLOBAL loaded = found ? LoadResource(g_module, found) : nullptr;
  size = found ? SizeofResource(g_module, found) : 0;
  return loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
}

// The entry of a type-258 block: ANSI face name and its character set byte.
bool FromDescription(const BYTE* data, DWORD size, XLFontListEntry& entry, bool& enabled) {
  // The 43 bytes demanded here also cover the character set byte at 19.
  if (size < kFaceNameOffsetAt + 4) return false;
  const DWORD at = ReadU32(data + kFaceNameOffsetAt);
  if (at >= size) return false;
  const size_t length = strnlen(reinterpret_cast<const char*>(data + at), size - at);
  CHAR name[32] = {};
  // The comparison copy stops at 31 characters plus terminator, as the names in the enable list
  // do; the listed name may fill 32.
  std::memcpy(name, data + at, length < 31 ? length : 31);
  std::memcpy(entry.name, data + at, length < 32 ? length : 32);
  entry.wKind = data[kCharSetAt];
  enabled = IsFontEnabled(g_enable, name);
  return true;
}

// The entry of a type-259 block: UTF-16 family name of its IFIMETRICS.
bool FromMetrics(const BYTE* data, DWORD size, XLFontListEntry& entry, bool& enabled) {
  if (size < kIfiOffsetAt + 4) return false;
  const DWORD ifi_at = ReadU32(data + kIfiOffsetAt);
  // Testing the offset first keeps the subtraction from wrapping; the 216-byte minimum covers the
  // fixed fields read below.
  if (ifi_at > size || size - ifi_at < kIfiMinSize) return false;
  const BYTE* ifi = data + ifi_at;
  const DWORD ifi_size = ReadU32(ifi);
  ULONGLONG family_at;
  std::memcpy(&family_at, ifi + kIfiFamilyAt, 8);
  // The 64-bit offset is compared before it is narrowed to a DWORD for the loop.
  if (ifi_size > size - ifi_at || family_at >= ifi_size) return false;
  const BYTE charset = ifi[kIfiCharSetAt];
  std::u16string family;
  for (DWORD at = static_cast<DWORD>(family_at); at + 2 <= ifi_size; at += 2) {
    WCHAR c;
    std::memcpy(&c, ifi + at, 2);
    if (c == 0) break;
    // Character set 2 is the symbol set: masking turns 0xF041 into 0x0041, so the name can match
    // its ANSI form in the enable list.
    family.push_back(charset == 2 ? static_cast<WCHAR>(c & 0x0FFF) : c);
  }
  const size_t bytes = 2 * family.size() < 64 ? 2 * family.size() : 64;
  std::memcpy(entry.name, family.data(), bytes);
  entry.wKind = charset;
  CHAR ansi[33] = {};
  WideCharToMultiByte(CP_ACP, 0, family.c_str(), static_cast<int>(family.size()), ansi, 32, nullptr, nullptr);
  enabled = IsFontEnabled(g_enable, ansi);
  return true;
}

}  // namespace
}  // namespace vx::rindfnt

using namespace vx::rindfnt;

namespace {

// Clearing the old list first means that every FALSE leaves an empty list, not a stale one.
BOOL BuildList(int flag) {
  g_list.clear();
  if (!ReadEnableList(g_enable, g_enable_held)) return FALSE;
  const int type = flag ? kAnsiType : kMetricsType;
  // Ends at the first absent id. With ids 1 to 8 it is 9, and 9 / 4 gives two families, at ids 1
  // and 5; ids 1 to 7 also give two, ids 1 to 6 only one.
  int missing = 1;
  while (FindFont(type, missing)) ++missing;
  std::vector<XLFontListEntry> list;
  const size_t capacity = static_cast<size_t>(missing / 4);
  list.reserve(capacity);
  for (int family = 1; static_cast<size_t>(family) <= capacity; ++family) {
    const int id = 4 * (family - 1) + 1;
    if (!FindFont(type, id)) break;
    DWORD size = 0;
    const BYTE* data = LockFont(type, id, size);
    XLFontListEntry entry{};
    bool enabled = true;
    if (!data || !(flag ? FromDescription(data, size, entry, enabled) : FromMetrics(data, size, entry, enabled))) {
      return FALSE;
    }
    // Numbered before the filter, so disabling family 2 of three leaves entries numbered 1 and 3.
    entry.wFontIndex = static_cast<WORD>(family);
    if (enabled) list.push_back(entry);
  }
  g_list = std::move(list);
  return TRUE;
}

}  // namespace

VX_EXPORT BOOL InitXLFontData(int flag) {
  // Keeps an allocation failure from crossing the exported interface; an enable list already held
  // stays held.
  try {
    return BuildList(flag);
  } catch (const std::bad_alloc&) {
    g_list.clear();
    return FALSE;
  }
}

VX_EXPORT void TermXLFontData() {
  g_list.clear();
  g_list.shrink_to_fit();
  g_enable.clear();
  g_enable.shrink_to_fit();
  g_enable_held = false;
}

VX_EXPORT WORD GetXLFontCount() { return static_cast<WORD>(g_list.size()); }

// The index is the 0-based position in the filtered list, not the family number returned through
// font_index. Null outputs are skipped, and the name is cut to name_bytes without adding a
// terminator.
VX_EXPORT BOOL GetXLFontData(WORD index, WORD* font_index, LPVOID name, WORD name_bytes, WORD* kind) {
  if (index >= g_list.size()) return FALSE;
  const XLFontListEntry& entry = g_list[index];
  if (font_index) *font_index = entry.wFontIndex;
  if (name && name_bytes) std::memcpy(name, entry.name, name_bytes < 64 ? name_bytes : 64);
  if (kind) *kind = entry.wKind;
  return TRUE;
}
