// The enable list: section "XLUserDeviceFont" of VORMEX_D.VPD beside the module.
#include <cstring>
#include <string>

#include <vx/vpd_reader.h>

#include "xl_font_list.h"

namespace vx::rindfnt {
namespace {

// The data file's path: the module's directory and "VORMEX_D.VPD".
std::u16string DataFilePath() {
  WCHAR path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::u16string text(path, length);
  const size_t cut = text.find_last_of(u'\\');
  return (cut == std::u16string::npos ? std::u16string() : text.substr(0, cut + 1)) + u"VORMEX_D.VPD";
}

bool ReadSection(VpdFile* file, std::vector<XLUserDeviceFont>& list, bool& held) {
  const DWORD entry = VpdFindSection(file, "XLUserDeviceFont");
  if (entry == 0) return true;  // no section: every font enabled, read again next time
  VpdSectionDescriptor descriptor{};
  if (!VpdReadDescriptor(file, entry + sizeof(VpdDirectoryEntry), &descriptor) || descriptor.nCount < 0) return false;
  // Each item has an index slot in the file: a count beyond that is damage.
  if (static_cast<DWORD>(descriptor.nCount) > file->dwSize / 4) return false;
  std::vector<XLUserDeviceFont> items;
  bool readable = true;
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    XLUserDeviceFont& item = items.emplace_back();
    readable = readable && VpdReadBytes(file, offset, sizeof(XLUserDeviceFont), &item);
    item.szName[31] = 0;
  });
  // An index table that runs past the end of the file is damage as a bad read is.
  if (!readable || items.size() != static_cast<size_t>(descriptor.nCount)) return false;
  list = std::move(items);
  held = true;
  return true;
}

}  // namespace

bool ReadEnableList(std::vector<XLUserDeviceFont>& list, bool& held) {
  if (held) return true;
  const std::u16string path = DataFilePath();
  VpdFile* file = path.empty() ? nullptr : VpdOpen(path.c_str());
  if (!file) return false;
  const bool ok = ReadSection(file, list, held);
  VpdClose(file);
  return ok;
}

bool IsFontEnabled(const std::vector<XLUserDeviceFont>& list, const CHAR* name) {
  for (const XLUserDeviceFont& item : list) {
    if (lstrcmpiA(item.szName, name) == 0) return item.bEnabled != 0;
  }
  return true;
}

}  // namespace vx::rindfnt
