// The font module's resident fonts, kept per process; see resident_font_list.h.
#include "resident_font_list.h"

#include <map>
#include <mutex>
#include <string>

#include <plat/codepage.h>
#include <plat/kernel.h>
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

struct Kept {
  ListStamps stamps;
  std::vector<ResidentFont> fonts;
};

std::mutex g_kept_mutex;
std::map<std::u16string, Kept> g_kept;

}  // namespace

BOOL ReadResidentFonts(LPCWSTR font_module_path, std::vector<ResidentFont>* fonts) {
  if (font_module_path == nullptr || fonts == nullptr) return FALSE;
  const std::u16string path = font_module_path;
  ListStamps stamps;
  const bool stamped = StampsOf(path, &stamps);
  if (stamped) {
    std::lock_guard lock(g_kept_mutex);
    auto kept = g_kept.find(path);
    if (kept != g_kept.end() && kept->second.stamps == stamps) {
      *fonts = kept->second.fonts;
      return TRUE;
    }
  }
  // Loaded without the lock held: the module's load takes the loader's lock,
  // which a caller on another thread may hold while it waits for this one.
  std::vector<ResidentFont> loaded;
  if (!LoadList(font_module_path, &loaded)) return FALSE;
  if (stamped) {
    std::lock_guard lock(g_kept_mutex);
    g_kept[path] = Kept{stamps, loaded};
  }
  *fonts = std::move(loaded);
  return TRUE;
}

}  // namespace vx
