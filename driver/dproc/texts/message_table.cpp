// The six message tables: allocation, loading by key number and reading.
#include <cstring>

#include <plat/memory.h>

#include <dproc/message_tables.h>
#include <dproc/text_loaders.h>

namespace vx::dproc {

// Keeps message texts in movable global blocks divided into fixed-size entries. Loading locks a
// block and writes each item's display text into the entry its key gives; reading locks it again
// and copies one entry out. Both refuse a block smaller than a full table, which keeps the index
// arithmetic inside it.
const LPCSTR kMessageTableSections[kMessageTableCount] = {"MessageStr",  "ChgMessageStr", "CstMessageStr",
                                                          "ToolChipStr", "ViewTipsStr",   "HintStr"};

// The zero fill makes entries that no item names read as empty texts.
HGLOBAL AllocateMessageTable() { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kMessageTableBytes); }

BOOL LoadMessageTable(VpdFile* file, LPCSTR section, HGLOBAL table) {
  if (table == nullptr || GlobalSize(table) < kMessageTableBytes) return FALSE;
  auto* entries = static_cast<WCHAR*>(GlobalLock(table));
  if (entries == nullptr) return FALSE;
  const BOOL found = ForEachChainedItem(file, section, [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdCopyKeyText(file, item.dwKey, key);
    const LONG index = VpdKeyIndex(key);
    if (index < 0 || DWORD(index) >= kMessageEntries) return;
    ReadDisplayText(file, item.dwDisplay, entries + SIZE_T(index) * kMessageEntryUnits, kMessageEntryUnits);
  });
  GlobalUnlock(table);
  return found;
}

DWORD ReadMessageEntry(HGLOBAL table, DWORD index, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return 0;
  // Emptied before the checks, so a bad index or table still yields a terminated string.
  out[0] = 0;
  if (table == nullptr || index >= kMessageEntries || GlobalSize(table) < kMessageTableBytes) return 0;
  const auto* entries = static_cast<const WCHAR*>(GlobalLock(table));
  if (entries == nullptr) return 0;
  const WCHAR* text = entries + SIZE_T(index) * kMessageEntryUnits;
  // A capacity of 5 copies at most 4 units, leaving room for the terminator.
  DWORD length = 0;
  while (length + 1 < capacity && length < kMessageEntryUnits && text[length] != 0) ++length;
  std::memcpy(out, text, length * sizeof(WCHAR));
  out[length] = 0;
  GlobalUnlock(table);
  return length;
}

}  // namespace vx::dproc
