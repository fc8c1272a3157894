// Preset items of the selector and its dialogs' lists: the kind mark, the
// preset's icon and its name; and the entries of the icon picker.
#include <dproc/easy_set_ui.h>

#include <plat/wingdi.h>
#include <vx/page_services.h>

#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Paints owner-drawn rows for preset lists and for the icon picker. EasySet_DrawPresetItem
// resolves the item data to a preset node, then lays out the kind mark, the optional icon and the
// name from left to right; EasySet_DrawIconItem centres a single icon. Both take their pictures
// from vertical strips of 16-pixel squares through DrawStripPicture, and nothing is cached between
// calls.
constexpr WORD kIconImage = 480, kIconMask = 481, kKindImage = 482, kKindMask = 483;
constexpr int kSide = 16;
constexpr int kIconStep = 18;  // from the kind mark to the preset's icon
constexpr int kNameUnits = 256;

// Row `row` of a 16-pixel strip at (x, y): the mask with SRCAND, then the
// image with SRCINVERT.
void DrawStripPicture(HDC dc, WORD image_id, WORD mask_id, int row, int x, int y) {
  // Both bitmaps are loaded for each drawing and deleted below; if either is missing, nothing is
  // painted.
  HBITMAP image = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(image_id));
  HBITMAP mask = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(mask_id));
  if (image != nullptr && mask != nullptr) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, mask);
    BitBlt(dc, x, y, kSide, kSide, memory, 0, row * kSide, SRCAND);
    SelectObject(memory, image);
    BitBlt(dc, x, y, kSide, kSide, memory, 0, row * kSide, SRCINVERT);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  if (image != nullptr) DeleteObject(image);
  if (mask != nullptr) DeleteObject(mask);
}

bool IsListControl(const DRAWITEMSTRUCT* item) { return item->CtlType == ODT_COMBOBOX || item->CtlType == ODT_LISTBOX; }

// Mode 1 means the item data is the node itself, mode 0 that it points to a node pointer. Zero,
// the selector's "Untitled" item, and -1, the control's error value, have no node and must not be
// dereferenced.
const EasySetNode* ItemNode(const DRAWITEMSTRUCT* item, LONG mode) {
  if (item->itemData == 0 || item->itemData == ULONG_PTR(-1)) return nullptr;
  if (mode == 1) return reinterpret_cast<const EasySetNode*>(item->itemData);
  if (mode == 0) return *reinterpret_cast<EasySetNode* const*>(item->itemData);
  return nullptr;
}

bool WantsFocus(const DRAWITEMSTRUCT* item) {
  return item->itemAction == ODA_FOCUS || ((item->itemState & ODS_FOCUS) && GetFocus() == item->hwndItem);
}

void DrawName(const DRAWITEMSTRUCT* item, const EasySetNode* node, int left) {
  WCHAR name[kNameUnits] = {};
  // An item without a node, such as "Untitled", takes its text from the control instead.
  if (node != nullptr) lstrcpynW(name, node->Header.szName, kNameUnits);
  else SendMessageW(item->hwndItem, item->CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT, item->itemID,
                    reinterpret_cast<LPARAM>(name));
  // Selection wins over the disabled state, so a row that is both gets the highlight text colour.
  const int colour = (item->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHTTEXT
                     : (item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                        : COLOR_WINDOWTEXT;
  const int old_mode = SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF old_colour = SetTextColor(item->hDC, GetSysColor(colour));
  RECT rect = item->rcItem;
  rect.left = left;
  // DT_NOPREFIX shows an ampersand in a preset name as typed instead of underlining the next
  // letter.
  DrawTextW(item->hDC, name, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(item->hDC, old_colour);
  SetBkMode(item->hDC, old_mode);
}

}  // namespace

void EasySet_DrawPresetItem(HWND, const DRAWITEMSTRUCT* item, LONG mode) {
  if (item == nullptr || !IsListControl(item)) return;
  // Item -1 stands for an empty control, which can still receive the focus but has no row to draw.
  if (item->itemID == UINT(-1)) {
    DrawItemFocus(item);
    return;
  }
  if (item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT) DrawItemBackground(item);
  const EasySetNode* node = ItemNode(item, mode);
  const int x0 = RowPictureLeft(item->rcItem);
  // Centres the picture vertically: a row from 10 to 30 gives 10 + (20 - 16) / 2 = 12.
  const int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - kSide) / 2;
  const bool icon = node != nullptr && node->Header.wShowIcon != 0;
  if (node != nullptr) DrawStripPicture(item->hDC, kKindImage, kKindMask, node->bPrivate != 0 ? 1 : 0, x0, y);
  if (icon) DrawStripPicture(item->hDC, kIconImage, kIconMask, node->Header.wIconIndex, x0 + kIconStep, y);
  // The list keeps the icon's room in every row; the field only when it shows one.
  int left = RowTextLeft(item->rcItem, kIconStep + kSide);
  // In the edit field the text makes room for 34 pixels of pictures with an icon, 16 with the mark
  // alone, and none without a node.
  if (item->itemState & ODS_COMBOBOXEDIT) left = node == nullptr ? x0 : icon ? left : RowTextLeft(item->rcItem, kSide);
  DrawName(item, node, left);
  if (WantsFocus(item)) DrawItemFocus(item);
}

void EasySet_DrawIconItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->itemID == UINT(-1)) return;
  if (item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT) {
    DrawItemBackground(item);
    const int x = (item->rcItem.left + item->rcItem.right - kSide) / 2;
    const int y = (item->rcItem.top + item->rcItem.bottom - kSide) / 2;
    // The item's index is also its row in the icon strip, so the picker's items must stay in strip
    // order.
    DrawStripPicture(item->hDC, kIconImage, kIconMask, int(item->itemID), x, y);
  }
  if (WantsFocus(item)) DrawItemFocus(item);
}

}  // namespace vx::dproc
