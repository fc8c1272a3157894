// The substitution table from "XLFontSubList" and the font module's list of
// resident fonts (read once per process: resident_font_list.h).
#include <cstring>
#include <string>
#include <vector>

#include <vx/vpd_reader.h>

#include <vx/default_settings.h>
#include <vx/xl_font_module.h>

#include "resident_font_list.h"
#include "substitution_table.h"

namespace vx {
namespace {

// The resident font whose name equals `printer` (case ignored); its index.
bool FindResidentFont(const std::vector<ResidentFont>& fonts, LPCSTR printer, BYTE* index) {
  for (const ResidentFont& font : fonts) {
    if (!VpdKeyEquals(font.name, printer)) continue;
    *index = font.index;
    return true;
  }
  return false;
}

// Entries follow the order of the section's index. An item whose printer font is not among the
// resident fonts is skipped without taking a slot, so the table has no gaps.
void FillFromSection(VpdFile* file, const std::vector<ResidentFont>& fonts, OEMDEV* record) {
  const DWORD entry_offset = VpdFindSection(file, "XLFontSubList");
  // With no section the record keeps the empty table its caller has just prepared.
  if (entry_offset == 0) return;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    CHAR item[65] = {};
    // The callback returns nothing and so cannot end the walk; once the table is full, each
    // remaining item is passed over before it is read.
    if (record->SubFontEntryNum >= OEMDEV_SUBFONT_ENTRIES || !VpdReadBytes(file, offset, 64, item)) return;
    CHAR truetype[32] = {};
    CHAR printer[33] = {};
    // An item is two 32-byte fields. Only 31 bytes of the first are taken, so the zeroed last byte
    // ends the name; the second has a 33-byte buffer and may use all 32.
    std::memcpy(truetype, item, 31);
    std::memcpy(printer, item + 32, 32);
    BYTE index = 0;
    if (FindResidentFont(fonts, printer, &index)) AppendSubstitute(record, truetype, printer, index);
  });
}

}  // namespace

void LoadResidentFontSubstitutesFrom(LPCWSTR font_module_path, VpdFile* file, OEMDEV* record) {
  if (file == nullptr || font_module_path == nullptr || record == nullptr) return;
  std::vector<ResidentFont> fonts;
  // The font list is read before anything is cleared, so a module that cannot be loaded leaves the
  // record's present substitutes in place.
  if (!ReadResidentFonts(font_module_path, &fonts)) return;
  ClearSubstitutes(record);
  FillFromSection(file, fonts, record);
}

void LoadResidentFontSubstitutes(HINSTANCE instance, VpdFile* file, LPCWSTR font_module, OEMDEV* record) {
  if (file == nullptr || font_module == nullptr) return;
  const std::u16string path = SiblingModulePath(instance, font_module);
  if (!path.empty()) LoadResidentFontSubstitutesFrom(path.c_str(), file, record);
}

}  // namespace vx
