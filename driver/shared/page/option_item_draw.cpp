// Owner-drawn combo items of the choice lists: one row of a device model
// list per item, found through the item data.
#include <plat/winuser.h>

#include <vx/option_entry.h>
#include <vx/page_services.h>

namespace vx {

void Quality_DrawOptionItem(const DRAWITEMSTRUCT* item) {
  DrawOwnerDrawnRow(item, [&] {
    if (const auto* row = reinterpret_cast<const OptionEntry*>(item->itemData)) {
      const UINT icon = row->head.nMark != 0 ? UINT(WORD(row->head.sIcon)) : 0;
      DrawItemIconText(item, icon, row->szDisplay);
    }
  });
}

}  // namespace vx
