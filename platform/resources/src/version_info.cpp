// Version resources: GetFileVersionInfoSizeW, GetFileVersionInfoW, VerQueryValueW.
#include <cstring>
#include <string>

#include "module_path.h"

#include "res_image.h"

namespace {

// Reads version resources: two calls give the size and a copy of a file's version block, and
// VerQueryValueW then walks the block the caller holds. VersionEntry finds the resource in the
// file's image and sets the last error on failure. The block is a tree of nodes; ReadNode decodes
// one at a time, and the query goes down one level for each part of the path. The value it returns
// points into the caller's block, so it lives as long as that block.
const plat::res::Entry* VersionEntry(LPCWSTR file) {
  if (!file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const plat::res::Image* image = plat::res::ImageOfFile(plat::res::HostPathOf(file));
  if (!image) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const plat::res::Entry* entry = plat::res::Find(*image, {true, 16, {}}, {true, 1, {}}, 0, false);
  if (!entry) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return entry;
}

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
size_t Align4(size_t v) { return (v + 3) & ~size_t{3}; }

// One node of the version tree: {wLength, wValueLength, wType, szKey, value, children}.
struct Node {
  const BYTE* start;
  size_t length;
  std::u16string key;
  const BYTE* value;
  size_t value_bytes;
  bool text;
  size_t children;  // offset of the first child from start
};

bool ReadNode(const BYTE* start, size_t available, Node& node) {
  if (available < 6) return false;
  node.start = start;
  node.length = Word(start);
  if (node.length < 6 || node.length > available) return false;
  const WORD value_length = Word(start + 2);
  node.text = Word(start + 4) == 1;
  size_t pos = 6;
  node.key.clear();
  for (; pos + 2 <= node.length && Word(start + pos) != 0; pos += 2) node.key.push_back(Word(start + pos));
  // Steps over the key's zero and pads from the node's start: a key of 11 units ends at 28, so the
  // value begins at 32.
  pos = Align4(pos + 2);
  node.value = start + pos;
  // A text value is counted in UTF-16 units, a binary one in bytes.
  node.value_bytes = node.text ? value_length * 2u : value_length;
  if (pos + node.value_bytes > node.length) node.value_bytes = pos < node.length ? node.length - pos : 0;
  node.children = Align4(pos + node.value_bytes);
  return true;
}

bool SameKey(const std::u16string& a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace

extern "C" {

DWORD GetFileVersionInfoSizeW(LPCWSTR file, LPDWORD handle) {
  if (handle) *handle = 0;
  const plat::res::Entry* entry = VersionEntry(file);
  return entry ? entry->size : 0;
}

BOOL GetFileVersionInfoW(LPCWSTR file, DWORD handle, DWORD size, LPVOID data) {
  const plat::res::Entry* entry = VersionEntry(file);
  if (!entry) return FALSE;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A smaller buffer gets the first part of the block, and the call still succeeds.
  std::memcpy(data, entry->data, size < entry->size ? size : entry->size);
  return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length) {
  Node node;
  if (!block || !sub_block || !value || !ReadNode(static_cast<const BYTE*>(block), 0xFFFF, node)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string_view path(sub_block);
  while (!path.empty()) {
    // Backslashes are dropped one by one, so a path of a single backslash leaves the root node
    // selected.
    if (path.front() == u'\\') {
      path.remove_prefix(1);
      continue;
    }
    const size_t cut = path.find(u'\\');
    std::u16string_view part = path.substr(0, cut);
    path = cut == std::u16string_view::npos ? std::u16string_view{} : path.substr(cut);
    bool found = false;
    for (size_t at = node.children; at + 6 <= node.length;) {
      Node child;
      if (!ReadNode(node.start + at, node.length - at, child)) break;
      // Siblings start at multiples of four from the parent's start; a child has at least 6 bytes,
      // so the loop moves on.
      at = Align4(at + child.length);
      if (SameKey(child.key, part)) {
        node = child;
        found = true;
        break;
      }
    }
    if (!found) {
      SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
      return FALSE;
    }
  }
  // A node that only groups others has no value and ends here.
  if (node.value_bytes == 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return FALSE;
  }
  *value = const_cast<BYTE*>(node.value);
  // Text is reported in units again: 8 bytes of text give a length of 4.
  if (length) *length = static_cast<UINT>(node.text ? node.value_bytes / 2 : node.value_bytes);
  return TRUE;
}

}  // extern "C"
