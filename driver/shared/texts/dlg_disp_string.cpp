// String sets: the entry of a key, and loading a set from its section.
#include <vx/dlg_disp_string.h>
#include <vx/display_text.h>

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
  return ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, key);
    if (DlgDispString* entry = FindDispString(set, key))
      ReadDisplayText(file, item.dwDisplay, entry->szText, kDlgTextCapacity);
  });
}

}  // namespace vx
