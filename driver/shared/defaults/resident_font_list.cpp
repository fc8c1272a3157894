// The font module's resident fonts, kept per process; see resident_font_list.h.
#include "resident_font_list.h"

#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/kernel.h>
#include <plat/process_values.h>
#include <plat/text.h>
#include <vx/xl_font_module.h>

namespace vx {
namespace {

// What says a file is unchanged: its size and its write and change times.
struct FileStamp {
  LONGLONG size = 0;
  FILETIME written{}, changed{};
  bool operator==(const FileStamp& o) const {
    return size == o.size && written.dwLowDateTime == o.written.dwLowDateTime &&
           written.dwHighDateTime == o.written.dwHighDateTime && changed.dwLowDateTime == o.changed.dwLowDateTime &&
           changed.dwHighDateTime == o.changed.dwHighDateTime;
  }
};

// False when `path` cannot be opened for reading.
bool StampOf(const std::u16string& path, FileStamp* stamp) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
  LARGE_INTEGER size{};
  const bool known = GetFileSizeEx(file, &size) && GetFileTime(file, &stamp->changed, nullptr, &stamp->written);
  stamp->size = size.QuadPart;
  CloseHandle(file);
  return known;
}

// The stamps of the module and of the data file its enable list comes from
// (VORMEX_D.VPD in the module's folder); false when either cannot be had.
struct ListStamps {
  FileStamp module, data;
  bool operator==(const ListStamps& o) const { return module == o.module && data == o.data; }
};

bool StampsOf(const std::u16string& module_path, ListStamps* stamps) {
  const size_t slash = module_path.find_last_of(u"/\\");
  if (slash == std::u16string::npos) return false;
  return StampOf(module_path, &stamps->module) &&
         StampOf(module_path.substr(0, slash + 1) + u"VORMEX_D.VPD", &stamps->data);
}

// Loads the module and reads every entry, as the substitution table names them.
BOOL LoadList(LPCWSTR path, std::vector<ResidentFont>* fonts) {
  XLFontModule module;
  if (!OpenXLFontModule(path, &module)) return FALSE;
  const BOOL built = module.init(0);
  if (built) {
    fonts->clear();
    const WORD count = module.count();
    for (WORD j = 0; j < count; ++j) {
      WCHAR name[33] = {};
      WORD font_index = 0;
      if (!ReadXLFontEntry(module, j, name, &font_index)) continue;
      ResidentFont font{};
      WideCharToMultiByte(CP_ACP, 0, name, -1, font.name, sizeof(font.name) - 1, nullptr, nullptr);
      font.index = BYTE(font_index);
      fonts->push_back(font);
    }
  }
  module.term();
  CloseXLFontModule(&module);
  return built;
}

// The list is kept among the platform's process values, so that every module
// of the process, and a module loaded again, shares it: the stamps it was read
// under, then the fonts.
std::string ValueName(const std::u16string& path) { return "vx.resident-fonts/" + plat::ToUtf8(path); }

bool FindKept(const std::string& name, const ListStamps& stamps, std::vector<ResidentFont>* fonts) {
  const plat::ProcessValue kept = plat::FindProcessValue(name);
  if (kept == nullptr || kept->size() < sizeof stamps) return false;
  ListStamps kept_stamps;
  std::memcpy(&kept_stamps, kept->data(), sizeof kept_stamps);
  if (!(kept_stamps == stamps)) return false;
  fonts->resize((kept->size() - sizeof stamps) / sizeof(ResidentFont));
  std::memcpy(fonts->data(), kept->data() + sizeof stamps, fonts->size() * sizeof(ResidentFont));
  return true;
}

void Keep(const std::string& name, const ListStamps& stamps, const std::vector<ResidentFont>& fonts) {
  std::vector<BYTE> bytes(sizeof stamps + fonts.size() * sizeof(ResidentFont));
  std::memcpy(bytes.data(), &stamps, sizeof stamps);
  std::memcpy(bytes.data() + sizeof stamps, fonts.data(), fonts.size() * sizeof(ResidentFont));
  plat::KeepProcessValue(name, std::move(bytes));
}

}  // namespace

BOOL ReadResidentFonts(LPCWSTR font_module_path, std::vector<ResidentFont>* fonts) {
  if (font_module_path == nullptr || fonts == nullptr) return FALSE;
  const std::u16string path = font_module_path;
  const std::string name = ValueName(path);
  ListStamps stamps;
  const bool stamped = StampsOf(path, &stamps);
  if (stamped && FindKept(name, stamps, fonts)) return TRUE;
  // Loaded without the process values' lock held: the module's load takes the
  // loader's lock, which a caller on another thread may hold while it waits
  // for this one.
  std::vector<ResidentFont> loaded;
  if (!LoadList(font_module_path, &loaded)) return FALSE;
  if (stamped) Keep(name, stamps, loaded);
  *fonts = std::move(loaded);
  return TRUE;
}

}  // namespace vx
