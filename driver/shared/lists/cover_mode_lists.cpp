// The two cover lists of each side: covers the driver prints itself, or
// covers the device inserts.
#include <plat/text.h>

#include "static_list_rows.h"

namespace vx {
namespace {

// Offers driver-printed and device-inserted cover choices as separate fixed arrays, each closed by
// EndRow. SelectCoverModeLists points the shared static choice table at one array per side, so
// later lookups there see that mode, while CoverModeRows returns an array without changing the
// table.
OptionEntry kFrontCoverDriver[] = {Row("Blank_FCover", 1), Row("Print_S_FCover", 2), Row("Print_D_FCover", 3),
                                   EndRow()};
// Device values continue at 4 after the driver's 1 to 3, so a stored value also tells the mode.
OptionEntry kFrontCoverDevice[] = {Row("Blank_FCover_PJL", 4), Row("Print_FCover_PJL", 5), EndRow()};
OptionEntry kBackCoverDriver[] = {Row("Blank_BCover", 1), Row("Print_S_BCover", 2), Row("Print_D_BCover", 3),
                                  EndRow()};
OptionEntry kBackCoverDevice[] = {Row("Blank_BCover_PJL", 4), Row("Print_BCover_PJL", 5), EndRow()};

}  // namespace

OptionEntry* CoverModeRows(bool front, bool by_driver) {
  if (front) return by_driver ? kFrontCoverDriver : kFrontCoverDevice;
  return by_driver ? kBackCoverDriver : kBackCoverDevice;
}

void SelectCoverModeLists(bool front_by_driver, bool back_by_driver) {
  bool front = false;
  bool back = false;
  // The walk ends once both sides are set; a side missing from the table is passed over silently.
  for (StaticChoiceList* entry = g_static_choice_lists; entry->name != nullptr && !(front && back); ++entry) {
    if (lstrcmpiA(entry->name, "FrontCover_op") == 0) {
      entry->rows = front_by_driver ? kFrontCoverDriver : kFrontCoverDevice;
      front = true;
    } else if (lstrcmpiA(entry->name, "BackCover_op") == 0) {
      entry->rows = back_by_driver ? kBackCoverDriver : kBackCoverDevice;
      back = true;
    }
  }
}

}  // namespace vx
