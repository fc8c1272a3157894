// The default watermark of the default OEMDEV.
#include <vx/vpd_reader.h>

#include "default_steps.h"
#include "section_defaults.h"
#include "watermark_item.h"

namespace vx::defaults {

// Without the section or a default keyword, the list position and the watermark record stay
// untouched.
void Watermark(BuildContext& c) {
  CHAR wanted[kDefaultKeywordCapacity];
  const DWORD entry_offset = VpdFindSection(c.file, "Watermark");
  if (entry_offset == 0 || !DefaultKeyword(c.file, "Watermark", wanted)) return;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(c.file, entry_offset + kVpdDescriptorOffset, &descriptor);
  const bool none = VpdKeyEquals(wanted, "WM_None");
  WORD index = 0;
  VpdWalkIndex(c.file, descriptor, [&](DWORD offset) {
    WatermarkItem item{};
    CHAR key[kVpdKeyTextCapacity];
    // Counted before the item is read, so an unreadable item still takes a position: if the first
    // fails and the second matches, the position is 1.
    const WORD position = index++;
    if (!ReadWatermarkItem(c.file, offset, &item)) return;
    VpdReadKeyText(c.file, item.dwKey, key);
    if (!VpdKeyEquals(key, wanted)) return;
    c.r.wWmkListPos = position;
    // For "WM_None" only the list position is set; the watermark record keeps its contents.
    if (none) return;
    CopyWatermarkTexts(c.file, item, &c.r.WmkInfo);
    CopyWatermarkLook(item, &c.r.WmkInfo);
    // Must follow CopyWatermarkLook, which writes the item's own colour.
    if (!c.model->bColorDevice) c.r.WmkInfo.crColor = kNoColourGrey;
  });
}

}  // namespace vx::defaults
