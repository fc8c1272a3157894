// Owner-drawn items of the Quality pages: the resolution rows, which carry
// their icon for a constraint or a watermark that does not fit, and the rows
// of the colour-matching list box.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/page_helpers.h>
#include <dproc/quality_pages.h>

namespace vx::dproc {

void Quality_DrawResolutionItem(const DRAWITEMSTRUCT* item) {
  DrawOwnerDrawnRow(item, [&] {
    if (const auto* row = reinterpret_cast<const ResolutionEntry*>(item->itemData)) {
      const bool marked = row->head.nMark != 0 || row->nWmkMark != 0;
      DrawItemIconText(item, marked ? UINT(WORD(row->head.sIcon)) : 0, row->szDisplay);
    }
  });
}

void Quality_DrawMatchingItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  const auto* row = item->itemID == UINT(-1) ? nullptr : reinterpret_cast<const OptionEntry*>(item->itemData);
  if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    const int colour = (item->itemState & ODS_DISABLED) != 0   ? COLOR_GRAYTEXT
                       : (item->itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHTTEXT
                                                               : COLOR_WINDOWTEXT;
    const COLORREF old_colour = SetTextColor(item->hDC, GetSysColor(colour));
    const int old_mode = SetBkMode(item->hDC, TRANSPARENT);
    const RECT& r = item->rcItem;
    if (row != nullptr && row->head.nMark != 0) {
      if (HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(WORD(row->head.sIcon))))
        DrawIconEx(item->hDC, RowPictureLeft(r), r.top + (r.bottom - r.top - 16) / 2, icon, 16, 16, 0, nullptr,
                   DI_NORMAL);
    }
    if (row != nullptr) {
      // In the list's own font, whatever the DC was handed with.
      auto font = reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0));
      HGDIOBJ old_font = font != nullptr ? SelectObject(item->hDC, font) : nullptr;
      RECT text{RowTextLeft(r, 16), r.top, r.right, r.bottom};
      DrawTextW(item->hDC, row->szDisplay, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (old_font != nullptr) SelectObject(item->hDC, old_font);
    }
    SetBkMode(item->hDC, old_mode);
    SetTextColor(item->hDC, old_colour);
  }
  if (item->itemAction == ODA_FOCUS) DrawItemFocus(item);
}

}  // namespace vx::dproc
