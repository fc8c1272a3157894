// The substitution table from "XLFontSubList" and the font module's list of
// resident fonts.
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <vx/vpd_reader.h>

#include <vx/default_settings.h>
#include <vx/xl_font_module.h>

#include "substitution_table.h"

namespace vx {
namespace {

// The resident font whose name equals `printer` (case ignored); its index.
bool FindResidentFont(const XLFontModule& fonts, WORD count, LPCSTR printer, BYTE* index) {
  for (WORD j = 0; j < count; ++j) {
    WCHAR name[33] = {};
    WORD font_index = 0;
    if (!ReadXLFontEntry(fonts, j, name, &font_index)) continue;
    CHAR narrow[32] = {};
    WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    if (!VpdKeyEquals(narrow, printer)) continue;
    *index = BYTE(font_index);
    return true;
  }
  return false;
}

void FillFromSection(VpdFile* file, const XLFontModule& fonts, WORD count, OEMDEV* record) {
  const DWORD entry_offset = VpdFindSection(file, "XLFontSubList");
  if (entry_offset == 0) return;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    CHAR item[65] = {};
    if (record->SubFontEntryNum >= OEMDEV_SUBFONT_ENTRIES || !VpdReadBytes(file, offset, 64, item)) return;
    CHAR truetype[32] = {};
    CHAR printer[33] = {};
    std::memcpy(truetype, item, 31);
    std::memcpy(printer, item + 32, 32);
    BYTE index = 0;
    if (FindResidentFont(fonts, count, printer, &index)) AppendSubstitute(record, truetype, printer, index);
  });
}

}  // namespace

void LoadResidentFontSubstitutesFrom(LPCWSTR font_module_path, VpdFile* file, OEMDEV* record) {
  if (file == nullptr || font_module_path == nullptr || record == nullptr) return;
  XLFontModule fonts;
  if (!OpenXLFontModule(font_module_path, &fonts)) return;
  if (fonts.init(0)) {
    const WORD count = fonts.count();
    ClearSubstitutes(record);
    FillFromSection(file, fonts, count, record);
  }
  fonts.term();
  CloseXLFontModule(&fonts);
}

void LoadResidentFontSubstitutes(HINSTANCE instance, VpdFile* file, LPCWSTR font_module, OEMDEV* record) {
  if (file == nullptr || font_module == nullptr) return;
  const std::u16string path = SiblingModulePath(instance, font_module);
  if (!path.empty()) LoadResidentFontSubstitutesFrom(path.c_str(), file, record);
}

}  // namespace vx
