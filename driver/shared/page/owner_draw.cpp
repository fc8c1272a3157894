// Owner-drawn list and combo box items: background, focus rectangle and a
// system icon followed by the item's text.
#include <plat/wingdi.h>
#include <plat/winuser.h>

#include <vx/page_services.h>

namespace vx {
namespace {

// Paints the parts of an owner-drawn item in system colours chosen by its selected and disabled
// states. Both icon and text entry points go through IconText and differ only in whether they
// return its result. The background has to be drawn first, because the text is written
// transparently over it and a later fill would cover it.
int TextColour(const DRAWITEMSTRUCT* item) {
  if (item->itemState & ODS_SELECTED) return COLOR_HIGHLIGHTTEXT;
  if (item->itemState & ODS_DISABLED) return COLOR_GRAYTEXT;
  return COLOR_WINDOWTEXT;
}

BOOL DrawText(const DRAWITEMSTRUCT* item, int x, int y, LPCWSTR text) {
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, GetSysColor(TextColour(item)));
  return TextOutW(item->hDC, x, y, text, lstrlenW(text));
}

BOOL IconText(const DRAWITEMSTRUCT* item, UINT icon, LPCWSTR text) {
  if (item == nullptr) return FALSE;
  const LONG height = item->rcItem.bottom - item->rcItem.top;
  if (icon != 0) {
    // A null instance loads one of the system's shared icons, which must not be destroyed. It is
    // drawn as a square with the row's height.
    if (HICON handle = LoadIconW(nullptr, MAKEINTRESOURCEW(icon)))
      DrawIconEx(item->hDC, item->rcItem.left, item->rcItem.top, handle, height, height, 0, nullptr, DI_NORMAL);
  }
  if (text == nullptr) return FALSE;
  // Rows without an icon still start their text 20 pixels in, so they line up with rows that have
  // one. Only a combo's edit field without an icon starts at the left edge.
  const bool edit_field = icon == 0 && (item->itemState & ODS_COMBOBOXEDIT) != 0;
  return DrawText(item, item->rcItem.left + (edit_field ? 0 : 20), item->rcItem.top + 1, text);
}

}  // namespace

void DrawItemBackground(const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  int colour = (item->itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  // A disabled item outside a list box is greyed; in a list box it keeps the normal window or
  // highlight colour.
  if ((item->itemState & ODS_DISABLED) != 0 && item->CtlType != ODT_LISTBOX)
    colour = (item->itemState & ODS_SELECTED) != 0 ? COLOR_INACTIVECAPTION : COLOR_BTNFACE;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(colour));
}

void DrawItemFocus(const DRAWITEMSTRUCT* item) {
  if (item != nullptr) DrawFocusRect(item->hDC, &item->rcItem);
}

void DrawItemIconText(const DRAWITEMSTRUCT* item, UINT icon, LPCWSTR text) { IconText(item, icon, text); }

BOOL DrawItemIconText2(const DRAWITEMSTRUCT* item, UINT icon, LPCWSTR text) { return IconText(item, icon, text); }

}  // namespace vx
