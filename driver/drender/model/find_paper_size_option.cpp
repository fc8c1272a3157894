// FindPaperSizeOption: a "PaperSize" entry by keyword, else the section's
// default entry; the id is the fifth 32-bit word of the item.
#include <plat/text.h>
#include <vx/vpd_reader.h>

#include "model/renderer_model.h"

namespace {

constexpr DWORD kPaperIdOffset = 16;

// The item offset whose keyword equals `keyword` (case ignored), or 0.
DWORD FindItemByKeyword(VpdFile* file, const VpdSectionDescriptor& descriptor, LPCSTR keyword) {
  DWORD found = 0;
  VpdWalkIndex(file, descriptor, [&](DWORD item) {
    DWORD name_offset = 0;
    CHAR name[kVpdTextCapacity] = {};
    if (found || !VpdReadU32(file, item, &name_offset) || !VpdReadString(file, name_offset, name)) return;
    if (lstrcmpiA(name, keyword) == 0) found = item;
  });
  return found;
}

}  // namespace

BOOL FindPaperSizeOption(VpdFile* file, const DeviceModel* model, LPCSTR keyword, SHORT* id) {
  DWORD entry = VpdFindSection(file, "PaperSize");
  VpdSectionDescriptor descriptor{};
  if (entry == 0 || !VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor)) return FALSE;
  DWORD item = keyword ? FindItemByKeyword(file, descriptor, keyword) : 0;
  if (item == 0) item = descriptor.dwDefaultItem;
  DWORD value = 0;
  if (!VpdReadU32(file, item + kPaperIdOffset, &value)) return FALSE;
  if (id) *id = static_cast<SHORT>(value);
  return TRUE;
}
