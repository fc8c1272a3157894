// The watermark faces and the default watermarks.
#include <cstring>

#include <vx/vpd_reader.h>

#include <vx/colour_lists.h>

#include "../defaults/watermark_item.h"

namespace vx::dproc {
namespace {

bool ReadSection(VpdFile* file, LPCSTR name, VpdSectionDescriptor* descriptor) {
  const DWORD entry_offset = VpdFindSection(file, name);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, descriptor);
  return true;
}

}  // namespace

void LoadWatermarkFonts(VpdFile* file, ColourLists* l) {
  VpdSectionDescriptor descriptor{};
  if (!ReadSection(file, "WM_Font", &descriptor)) return;
  std::memset(l->wmFonts, 0, sizeof(l->wmFonts));
  CHAR default_key[kVpdKeyTextCapacity] = {};
  VpdGetFirstString(file, "WM_Font", default_key, sizeof(default_key));
  DWORD i = 0;
  VpdWalkIndex(file, descriptor, [&](DWORD offset) {
    if (i >= kWatermarkFonts) return;
    VpdStringItem item{};
    CHAR key[kVpdKeyTextCapacity];
    VpdReadStringItem(file, offset, &item);
    VpdReadKeyText(file, item.dwKey, key);
    if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, l->wmFonts[i], 32);
    if (default_key[0] != 0 && VpdKeyEquals(key, default_key))
      std::memcpy(l->newWatermark.szFontName, l->wmFonts[i], sizeof(l->newWatermark.szFontName));
    ++i;
  });
}

void LoadDefaultWatermarks(VpdFile* file, bool colour_device, ColourLists* l) {
  VpdSectionDescriptor descriptor{};
  if (ReadSection(file, "Watermark", &descriptor)) {
    std::memset(l->defaultWatermarks, 0, sizeof(l->defaultWatermarks));
    DWORD counted = 0;
    DWORD stored = 0;
    VpdWalkIndex(file, descriptor, [&](DWORD offset) {
      WatermarkItem item{};
      if (counted++ >= kDefaultWatermarks || !ReadWatermarkItem(file, offset, &item)) return;
      CHAR key[kVpdKeyTextCapacity];
      VpdReadKeyText(file, item.dwKey, key);
      if (VpdKeyEquals(key, "WM_None")) {
        if (item.dwTitle != 0) VpdReadShortWideText(file, item.dwTitle, l->noWatermarkLabel, 32);
        return;
      }
      WmkInfo& record = l->defaultWatermarks[stored++];
      std::strncpy(record.szKey, key, sizeof(record.szKey) - 1);
      CopyWatermarkTexts(file, item, &record);
      CopyWatermarkLook(item, &record);
      record.bBkGrnd = item.bBkGrnd;
      record.bFstPg = item.bFstPg;
      record.bMultiStamp = item.bMultiStamp;
      if (!colour_device) record.crColor = kNoColourGrey;
    });
  }
  if (!colour_device) l->newWatermark.crColor = kNoColourGrey;
}

}  // namespace vx::dproc
