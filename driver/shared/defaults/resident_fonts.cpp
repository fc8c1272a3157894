// The substitution table from "XLFontSubList" and the font module's list of
// resident fonts.
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <vx/vpd_reader.h>

#include <vx/default_settings.h>

#include "substitution_table.h"

namespace vx {
namespace {

using InitFn = BOOL (*)(int);
using TermFn = void (*)();
using CountFn = WORD (*)();
using DataFn = BOOL (*)(WORD, WORD*, LPVOID, WORD, WORD*);

struct FontModule {
  InitFn init;
  TermFn term;
  CountFn count;
  DataFn data;
};

// The resident font whose name equals `printer` (case ignored); its index.
bool FindResidentFont(const FontModule& fonts, WORD count, LPCSTR printer, BYTE* index) {
  for (WORD j = 0; j < count; ++j) {
    WCHAR name[33] = {};
    WORD font_index = 0;
    if (!fonts.data(j, &font_index, name, 64, nullptr)) continue;
    CHAR narrow[32] = {};
    WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    if (!VpdKeyEquals(narrow, printer)) continue;
    *index = BYTE(font_index);
    return true;
  }
  return false;
}

void FillFromSection(VpdFile* file, const FontModule& fonts, WORD count, OEMDEV* record) {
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
  HMODULE module = LoadLibraryW(font_module_path);
  if (module == nullptr) return;
  const FontModule fonts{reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(module, "InitXLFontData"))),
                         reinterpret_cast<TermFn>(reinterpret_cast<void*>(GetProcAddress(module, "TermXLFontData"))),
                         reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(module, "GetXLFontCount"))),
                         reinterpret_cast<DataFn>(reinterpret_cast<void*>(GetProcAddress(module, "GetXLFontData")))};
  if (fonts.init != nullptr && fonts.term != nullptr && fonts.count != nullptr && fonts.data != nullptr) {
    if (fonts.init(0)) {
      const WORD count = fonts.count();
      ClearSubstitutes(record);
      FillFromSection(file, fonts, count, record);
    }
    fonts.term();
  }
  FreeLibrary(module);
}

void LoadResidentFontSubstitutes(HINSTANCE instance, VpdFile* file, LPCWSTR font_module, OEMDEV* record) {
  if (file == nullptr || font_module == nullptr) return;
  WCHAR path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  std::u16string full(path, n);
  const size_t slash = full.find_last_of(u"/\\");
  full = (slash == std::u16string::npos ? std::u16string() : full.substr(0, slash + 1)) + font_module;
  LoadResidentFontSubstitutesFrom(full.c_str(), file, record);
}

}  // namespace vx
