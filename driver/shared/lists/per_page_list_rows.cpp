// The default per-page list table. Keywords, values and icon never change;
// the display names are filled in at start-up.
#include <vx/per_page_lists.h>

#include "static_list_rows.h"

namespace vx {
namespace {

constexpr OptionEntry ListRow(const char* keyword, LONG value) {
  OptionEntry row = ChoiceRow(keyword, value);
  row.head.sIcon = kPerPageListIcon;
  return row;
}

OptionEntry kPerPageLists[kPerPageListCount + 1] = {
    ListRow("PerPageList1", 1), ListRow("PerPageList2", 2), ListRow("PerPageList3", 3),
    ListRow("PerPageList4", 4), ListRow("PerPageList5", 5), ListRow("PerPageList6", 6),
    ListRow("PerPageList7", 7), ListRow("PerPageList8", 8), ListRow("PerPageList9", 9),
    ListRow("PerPageList10", 10), EndRow(),
};

}  // namespace

OptionEntry* PerPageDefaultLists() { return kPerPageLists; }

}  // namespace vx
