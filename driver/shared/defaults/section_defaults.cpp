// Readers of section defaults.
#include "section_defaults.h"

#include <vx/model_items.h>
#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include <vx/static_choice_lists.h>

namespace vx {

// Succeeds only with a readable section header, at least one item and a non-zero default offset;
// `item` is written in that case alone. Offset 0 stands for "none" both for the section and for
// its default item.
bool DefaultItemOffset(VpdFile* file, LPCSTR section, DWORD* item) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  if (descriptor.nCount <= 0 || descriptor.dwDefaultItem == 0) return false;
  *item = descriptor.dwDefaultItem;
  return true;
}

// The text goes through a local buffer so that `keyword` stays as it was on failure. An empty
// string counts as no default.
bool DefaultKeyword(VpdFile* file, LPCSTR section, CHAR (&keyword)[kDefaultKeywordCapacity]) {
  CHAR found[kDefaultKeywordCapacity];
  if (!VpdGetFirstString(file, section, found, kDefaultKeywordCapacity) || found[0] == 0) return false;
  for (DWORD i = 0; i < kDefaultKeywordCapacity; ++i) keyword[i] = found[i];
  return true;
}

// Follows the default item's offset to the item itself, so a section whose default cannot be read
// gives no value rather than 0.
std::optional<LONG> DefaultValue(VpdFile* file, LPCSTR section) {
  DWORD item = 0;
  VpdOptionItem option{};
  if (!DefaultItemOffset(file, section, &item) || !VpdReadOptionItem(file, item, &option)) return std::nullopt;
  return option.nValue;
}

// Reads the range block at its fixed distance from the section's entry; the item index and the
// default item play no part.
std::optional<LONG> ReadDefaultNumber(VpdFile* file, LPCSTR section) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdRange range{};
  if (entry_offset == 0 || !VpdReadRange(file, entry_offset + kVpdRangeOffset, &range)) return std::nullopt;
  return range.nDefault;
}

// Two steps must succeed: reading the default keyword, then finding its code under the same
// section name. The code is narrowed to 16 bits.
std::optional<SHORT> ReadDefaultTrayCode(VpdFile* file, LPCSTR section) {
  CHAR keyword[kDefaultKeywordCapacity];
  LONG found = 0;
  if (!DefaultKeyword(file, section, keyword) || !LookUpTrayCode(section, keyword, &found)) return std::nullopt;
  return SHORT(found);
}

const OptionHead* DefaultRow(VpdFile* file, LPCSTR section, const void* list) {
  CHAR keyword[kDefaultKeywordCapacity];
  if (list == nullptr || !DefaultKeyword(file, section, keyword)) return nullptr;
  return OptionFindKeyword(list, keyword);
}

// `feature` must not be null, since it is read at once; DefaultStaticValue puts the section name
// in its place before calling.
const OptionEntry* DefaultStaticRow(VpdFile* file, LPCSTR section, LPCSTR feature) {
  WCHAR name[kOptionKeywordSize + 1] = {};
  // The cast through BYTE stops sign extension: 0xE9 becomes 0x00E9, not 0xFFE9. The extra element
  // of `name` stays zero and ends a keyword of full length.
  for (DWORD i = 0; i < kOptionKeywordSize && feature[i] != 0; ++i) name[i] = WCHAR(BYTE(feature[i]));
  // The cast relies on the static lists being made of OptionEntry rows with the head at the start
  // of each.
  return reinterpret_cast<const OptionEntry*>(DefaultRow(file, section, FindStaticChoiceList(name)));
}

// An empty result means that no row was found, which keeps it apart from a row whose value is 0.
std::optional<LONG> DefaultRowValue(VpdFile* file, LPCSTR section, const void* list) {
  const OptionHead* row = DefaultRow(file, section, list);
  if (row == nullptr) return std::nullopt;
  return row->nValue;
}

std::optional<LONG> DefaultStaticValue(VpdFile* file, LPCSTR section, LPCSTR feature) {
  // Without a feature the section's own name also names the static list.
  const OptionEntry* row = DefaultStaticRow(file, section, feature != nullptr ? feature : section);
  if (row == nullptr) return std::nullopt;
  return row->head.nValue;
}

// The "PaperSize" item of `keyword`, else the section's default item.
bool ReadDefaultPaper(VpdFile* file, LPCSTR keyword, VpdPaperSizeItem* paper) {
  const DWORD entry_offset = VpdFindSection(file, "PaperSize");
  if (entry_offset == 0) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  // The default item stands unless the walk finds the keyword.
  DWORD chosen = descriptor.dwDefaultItem;
  bool matched = false;
  VpdWalkIndex(file, descriptor, [&](DWORD item) {
    VpdPaperSizeItem candidate{};
    CHAR key[kVpdKeyTextCapacity];
    // The walk cannot be stopped, so `matched` makes the first match win. A null keyword skips
    // every item and leaves the default chosen.
    if (matched || keyword == nullptr || !VpdReadPaperSizeItem(file, item, &candidate)) return;
    VpdReadKeyText(file, candidate.dwKey, key);
    if (VpdKeyEquals(key, keyword)) chosen = item, matched = true;
  });
  // The chosen item is read again because the walk keeps only its offset; 0 means neither a match
  // nor a default exists.
  return chosen != 0 && VpdReadPaperSizeItem(file, chosen, paper);
}

}  // namespace vx
