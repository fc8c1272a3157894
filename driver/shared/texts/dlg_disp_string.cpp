// String sets: the entry of a key, and loading a set from its section.
#include <vx/dlg_disp_string.h>
#include <vx/display_text.h>
#include <vx/folded_key_index.h>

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

BOOL LoadDlgDispStrings(VpdFile* file, LPCSTR section, DlgDispString* set) {
  if (set == nullptr) return FALSE;
  // The set's entries by key, the first of equal keys kept, as FindDispString
  // finds them: a section's items find their entries without a walk over the
  // set each.
  DWORD entries = 0;
  while (set[entries].szKey[0] != 0) ++entries;
  FoldedKeyIndex index;
  index.Reserve(entries);
  for (DWORD i = 0; i < entries; ++i) index.Add(KeyField(set[i].szKey, kDlgKeyCapacity), i);
  return ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    const DWORD length = VpdCopyKeyText(file, item.dwKey, key);
    if (const LONG entry = index.Find({key, length}); entry != FoldedKeyIndex::kNotFound)
      ReadDisplayText(file, item.dwDisplay, set[entry].szText, kDlgTextCapacity);
  });
}

}  // namespace vx
