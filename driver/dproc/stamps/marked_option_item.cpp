// Owner drawing of the rows of a marked option table; see
// dproc/marked_option_item.h.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <vx/page_services.h>

#include <dproc/dev_header_footer.h>
#include <dproc/marked_option_item.h>

namespace vx::dproc {

void DrawMarkedOptionItem(HWND, const DRAWITEMSTRUCT* item) {
  DrawOwnerDrawnRow(item, [&] {
    if (const auto* row = reinterpret_cast<const MarkedOptionEntry*>(item->itemData)) {
      constexpr int kNameChars = 47;
      WCHAR text[kNameChars + 2] = {};
      WCHAR* at = text;
      if (row->bMark != 0) *at++ = u'*';
      // A row may lie at an odd address: its name is copied as bytes.
      WCHAR name[kMarkedNameChars] = {};
      std::memcpy(name, &row->entry.szDisplay, sizeof name);
      std::copy(name, std::find(name, name + kNameChars, u'\0'), at);
      const UINT icon = row->entry.head.nMark != 0 ? UINT(WORD(row->entry.head.sIcon)) : 0;
      DrawItemIconText(item, icon, text);
    }
  });
}

}  // namespace vx::dproc
