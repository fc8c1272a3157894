// The names and comments the data file gives the shipped presets: one entry
// per item of the section "EasySet", filled from the section
// "EasySetName_<key>" of the item's key.
#include <cstring>
#include <string>

#include <plat/memory.h>
#include <vx/display_text.h>
#include <vx/vpd_reader.h>

#include <dproc/easy_set.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Reads a table of preset keys, names and comments from the data file into global memory.
// LoadShippedPresetNames walks the index of one section, takes an entry per item and has
// ReadShippedPresetName fill it from the section named after that item's key; comments pass
// through UnescapePresetComment on the way. The table and its entry array are two separate
// allocations, which FreeShippedPresetNames releases together.
constexpr DWORD kKeyChars = 259;
// A comment is read this far before its escapes are resolved: escapes can
// make a long text short.
constexpr DWORD kCommentReadChars = 2048;

void ReadShippedPresetName(VpdFile* file, ShippedPresetName* entry) {
  std::string section = std::string("EasySetName_") + entry->szKey;
  if (section.size() > kKeyChars) section.resize(kKeyChars);
  ForEachChainedItem(file, section.c_str(), [&](const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, key);
    if (VpdKeyEquals(key, "name")) {
      WCHAR value[kVpdTextCapacity] = {};
      if (VpdReadWideString(file, item.dwDisplay, value)) CopyText(entry->szName, value, kEasySetNameUnits);
    } else if (VpdKeyEquals(key, "comment")) {
      std::u16string value(kCommentReadChars + 1, u'\0');
      if (VpdCopyNonEmptyWideText(file, item.dwDisplay, value.data(), kCommentReadChars + 1) != 0)
        UnescapePresetComment(value.c_str(), entry->szComment);
    }
  });
}

}  // namespace

void UnescapePresetComment(LPCWSTR text, LPWSTR out) {
  constexpr DWORD kLast = kEasySetCommentUnits - 1;  // the terminator's place
  WCHAR buffer[kEasySetCommentUnits] = {};
  DWORD written = 0;
  for (DWORD i = 0; text != nullptr && text[i] != 0 && written < kLast;) {
    if (text[i] != u'\\' || text[i + 1] == 0) {
      buffer[written++] = text[i++];
      continue;
    }
    const WCHAR next = text[i + 1];
    if (next == u'n') {
      // A line break takes two units, so with 254 already written the text ends here.
      if (written >= 254) break;
      buffer[written++] = u'\r';
      buffer[written++] = u'\n';
      i += 2;
    } else if (next == u'r') {
      i += 2;
    } else if (next == u'\\') {
      buffer[written++] = u'\\';
      i += 2;
    } else {
      // Any other escape loses just its backslash: the next pass sees the character after it as
      // plain text, so \q becomes q.
      ++i;
    }
  }
  std::memcpy(out, buffer, sizeof buffer);
}

ShippedPresetNames* LoadShippedPresetNames(VpdFile* file) {
  auto* names = static_cast<ShippedPresetNames*>(GlobalAlloc(GPTR, sizeof(ShippedPresetNames)));
  if (names == nullptr) return nullptr;
  const DWORD entry_offset = file != nullptr ? VpdFindSection(file, "EasySet") : 0;
  // A null result stands for failed memory; a missing file or section gives an empty table
  // instead.
  if (entry_offset == 0) return names;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  // The count is cut to the index entries the file holds.
  const DWORD count = VpdFittingCount(file, descriptor.dwIndexTable, descriptor.nCount, sizeof(DWORD));
  if (count == 0) return names;
  names->pEntries = static_cast<ShippedPresetName*>(GlobalAlloc(GPTR, SIZE_T(count) * sizeof(ShippedPresetName)));
  if (names->pEntries == nullptr) {
    GlobalFree(names);
    return nullptr;
  }
  descriptor.nCount = LONG(count);
  VpdWalkIndex(file, descriptor, [&](DWORD item_offset) {
    if (names->nCount >= LONG(count)) return;
    // The slot is taken before the item is read, so an unreadable item leaves a zeroed entry with
    // an empty key.
    ShippedPresetName& entry = names->pEntries[names->nCount++];
    DWORD key_offset = 0;
    if (!VpdReadU32(file, item_offset, &key_offset)) return;
    VpdReadKeyText(file, key_offset, entry.szKey, sizeof entry.szKey);
    ReadShippedPresetName(file, &entry);
  });
  return names;
}

void FreeShippedPresetNames(ShippedPresetNames* names) {
  if (names == nullptr) return;
  if (names->pEntries != nullptr) GlobalFree(names->pEntries);
  GlobalFree(names);
}

}  // namespace vx::dproc
