// String sets: the entry of a key, and loading a set from its section.
#include <vx/dlg_disp_string.h>
#include <vx/display_text.h>

#include <string>
#include <unordered_map>

namespace vx {

DlgDispString* FindDispString(DlgDispString* set, LPCSTR key) {
  if (set == nullptr || key == nullptr) return nullptr;
  for (DlgDispString* entry = set; entry->szKey[0] != 0; ++entry) {
    CHAR entry_key[kDlgKeyCapacity + 1] = {};  // a full key field has no NUL of its own
    for (DWORD i = 0; i < kDlgKeyCapacity; ++i) entry_key[i] = entry->szKey[i];
    if (VpdKeyEquals(entry_key, key)) return entry;
  }
  return nullptr;
}

namespace {

// The set's entries by folded key, the first of equal keys kept, as
// FindDispString finds them: a section's items find their entries without a
// walk over the set each.
std::unordered_map<std::string, DlgDispString*> IndexByKey(DlgDispString* set) {
  std::unordered_map<std::string, DlgDispString*> index;
  for (DlgDispString* entry = set; entry->szKey[0] != 0; ++entry) {
    CHAR entry_key[kDlgKeyCapacity + 1] = {};  // a full key field has no NUL of its own
    for (DWORD i = 0; i < kDlgKeyCapacity; ++i) entry_key[i] = entry->szKey[i];
    index.emplace(VpdFoldedKey(entry_key), entry);
  }
  return index;
}

}  // namespace

BOOL LoadDlgDispStrings(VpdFile* file, LPCSTR section, DlgDispString* set) {
  if (set == nullptr) return FALSE;
  const auto index = IndexByKey(set);
  return ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, key);
    if (auto found = index.find(VpdFoldedKey(key)); found != index.end())
      ReadDisplayText(file, item.dwDisplay, found->second->szText, kDlgTextCapacity);
  });
}

}  // namespace vx
