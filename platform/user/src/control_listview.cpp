// List views (report style, owner-drawn or not) and their header. Item state
// changes notify for programmatic and user changes alike: LVN_ITEMCHANGING
// (refusable) then LVN_ITEMCHANGED; in single selection the old row loses its
// selection before the new row gains it. A key press sends LVN_KEYDOWN before
// it moves the selection. Each deleted row sends LVN_DELETEITEM, on
// LVM_DELETEALLITEMS (after LVN_DELETEALLITEMS, unless that answers TRUE)
// and on destruction. Rows are drawn from the top row down; LVM_ENSUREVISIBLE
// and the keyboard scroll a row wholly into view, a row above the top becoming
// the top row. Unless LVS_NOSCROLL, a vertical bar shows while the rows do
// not fit and a horizontal one while the columns do not, and WM_VSCROLL and
// WM_HSCROLL move the rows and the columns (the header moving with them).
#include <plat/commctrl.h>

#include <algorithm>

#include "control_paint.h"
#include "scroll_bar.h"

namespace plat::user {
namespace {

// Rows share this one height: RowsPerPage divides by it, and RowRect and EnsureVisible multiply by
// it, so changing it in one place keeps drawing, hit rectangles and scrolling in agreement.
constexpr LONG kRowHeight = 16;
constexpr int kColumnScrollLine = 16;  // pixels an arrow of the horizontal bar moves
// The row area starts this far down and SyncScroll sizes the header window to it, so the two meet
// without a gap or an overlap.
constexpr LONG kHeaderHeight = 20;
constexpr LONG kSmallIconSize = 16;

// One row. texts is indexed by subitem and grows only as far as SetText needs, so it can be
// shorter than the number of columns; ItemText answers an empty string for the rest. callbackText
// concerns subitem 0 alone.
struct LvItem {
  std::vector<std::u16string> texts;
  bool callbackText = false;
  LPARAM param = 0;
  UINT state = 0;
  int image = 0;
  int indent = 0;
};

// Owned by the window's control pointer. The columns are not here but in the header's HeaderData,
// reached through the header handle.
struct ListViewData : ControlData {
  std::vector<LvItem> items;
  HWND header = nullptr;
  DWORD exStyle = 0;
  // Indexed by the LVSIL_ value, 0 to 2. The handles are stored and handed back; nothing here
  // destroys them.
  HIMAGELIST images[3] = {};
  // A row index, or -1 for none. Inserting or deleting a row above it must shift it so that it
  // stays on the same row.
  int selectionMark = -1;
  // Can lie past the last page between a change to the rows and the next SyncScroll, so geometry
  // reads it through TopIndex, which clamps it.
  int topIndex = 0;
  int columnScroll = 0;  // pixels the columns are scrolled left
  COLORREF textBkColor = CLR_DEFAULT;
  bool redraw = true;  // WM_SETREDRAW
};

// One column. For a list view's header, param holds the column's subitem number. The LVM_ column
// messages and the HDM_ messages edit these same entries.
struct HeaderItem {
  std::u16string text;
  int width = 0;
  int fmt = 0;
  LPARAM param = 0;
  int image = 0;
};

struct HeaderData : ControlData {
  std::vector<HeaderItem> items;
  int bitmapMargin = 6;
};

// Looks the data up by handle. Do it again after anything that sends a message or notification:
// the parent's handler may delete rows or destroy the list, which leaves earlier pointers and item
// references dangling.
ListViewData* Lv(HWND list) { return ControlOf<ListViewData>(list); }

bool ValidItem(const ListViewData& d, int index) { return index >= 0 && index < static_cast<int>(d.items.size()); }

// One row's state change with its two notifications; false when refused.
bool ChangeState(HWND list, int index, UINT state, UINT mask) {
  // Both selection and focus changes go through here, from SetItemState and ClearOthers, which is
  // what keeps the notifications the same for each route.
  auto* d = Lv(list);
  if (d == nullptr || !ValidItem(*d, index)) return false;
  const UINT old = d->items[static_cast<size_t>(index)].state;
  // Only bits in the mask move. With old = 1 (focused), state = 2 (selected) and mask = 3, next is
  // (1 & ~3) | (2 & 3) = 2: focus goes and selection comes. With mask = 2 it would be 3.
  const UINT next = (old & ~mask) | (state & mask);
  // Setting a state the row already has counts as success and sends nothing, so callers may repeat
  // a request without extra notifications.
  if (next == old) return true;
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.uNewState = next;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = d->items[static_cast<size_t>(index)].param;
  // Nothing has been written yet, so a nonzero answer leaves the row as it was.
  if (NotifyParent(list, &nm.hdr, LVN_ITEMCHANGING) != 0) return false;
  // The handler ran the parent's code; the pointer and the index must both be checked again before
  // the write.
  d = Lv(list);
  if (d == nullptr || !ValidItem(*d, index)) return false;
  d->items[static_cast<size_t>(index)].state = next;
  MarkInvalid(list, nullptr);
  NMLISTVIEW done = nm;
  NotifyParent(list, &done.hdr, LVN_ITEMCHANGED);
  return true;
}

// Clears `bit` on the rows other than `keep`, with the usual notifications. A row whose change the
// parent refuses keeps the bit. The data is looked up after each change because a notification may
// have shortened or destroyed the list.
void ClearOthers(HWND list, int keep, UINT bit) {
  auto* d = Lv(list);
  for (int i = 0; d && i < static_cast<int>(d->items.size()); ++i) {
    if (i != keep && (d->items[static_cast<size_t>(i)].state & bit)) ChangeState(list, i, 0, bit);
    d = Lv(list);
  }
}

// Applies a state to one row, or to all rows when index is -1. The -1 form answers TRUE even if
// the parent refused some rows; the single form answers FALSE on a refusal or a bad index.
BOOL SetItemState(HWND list, int index, UINT state, UINT mask) {
  auto* d = Lv(list);
  Window* w = Find(list);
  if (d == nullptr || w == nullptr) return FALSE;
  if (index == -1) {
    for (int i = 0; i < static_cast<int>(d->items.size()); ++i) {
      ChangeState(list, i, state, mask);
      d = Lv(list);
      if (d == nullptr) return FALSE;
    }
    return TRUE;
  }
  if (!ValidItem(*d, index)) return FALSE;
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (w->style & LVS_SINGLESEL))
    ClearOthers(list, index, LVIS_SELECTED);
  // Focus belongs to one row whatever the selection style, so this clearing does not depend on
  // LVS_SINGLESEL.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) ClearOthers(list, index, LVIS_FOCUSED);
  return ChangeState(list, index, state, mask) ? TRUE : FALSE;
}

// Sends the notice but removes nothing; the row must still be in items when this is called,
// because its param is passed along so that the parent can release what it refers to.
void DeleteNotice(HWND list, int index) {
  auto* d = Lv(list);
  if (d == nullptr || !ValidItem(*d, index)) return;
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.lParam = d->items[static_cast<size_t>(index)].param;
  NotifyParent(list, &nm.hdr, LVN_DELETEITEM);
}

// Shared by LVM_DELETEALLITEMS and WM_DESTROY. The rows stay in place until the last notice has
// gone out, so each iItem still names the row being announced and the parent can still query it.
void DeleteAll(HWND list) {
  NMLISTVIEW all{};
  all.iItem = -1;
  const bool quiet = NotifyParent(list, &all.hdr, LVN_DELETEALLITEMS) != 0;
  // The loop checks the data and the row count afresh on each turn, since a notice may change
  // either.
  for (int i = 0; !quiet; ++i) {
    auto* d = Lv(list);
    if (d == nullptr || i >= static_cast<int>(d->items.size())) break;
    DeleteNotice(list, i);
  }
  if (auto* d = Lv(list)) d->items.clear();
  if (auto* d = Lv(list)) {
    d->selectionMark = -1;
    d->topIndex = 0;
  }
  MarkInvalid(list, nullptr);
}

// The one way to read a cell's text. It can call into the parent, so a caller must not rely on
// item references across it.
std::u16string ItemText(HWND list, int index, int sub) {
  auto* d = Lv(list);
  if (d == nullptr || !ValidItem(*d, index)) return {};
  const LvItem& item = d->items[static_cast<size_t>(index)];
  if (sub == 0 && item.callbackText) {
    // The parent may fill this buffer or point pszText at a string of its own; either way the text
    // is copied out before returning. The buffer starts zeroed, so a request nobody answers gives
    // an empty string. `item` is not touched after the notification.
    WCHAR buffer[260] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.pszText = buffer;
    info.item.cchTextMax = 260;
    info.item.lParam = item.param;
    NotifyParent(list, &info.hdr, LVN_GETDISPINFOW);
    return info.item.pszText ? std::u16string(info.item.pszText) : std::u16string();
  }
  // A negative sub becomes a huge size_t and so fails the same test as a column with no text: both
  // give an empty string.
  return static_cast<size_t>(sub) < item.texts.size() ? item.texts[static_cast<size_t>(sub)] : std::u16string();
}

// Grows texts to reach `sub`: setting subitem 2 on a row with one text makes three entries, the
// middle one empty. Negative subitems are ignored.
void SetText(LvItem& item, int sub, LPCWSTR text) {
  if (sub < 0) return;
  if (item.texts.size() <= static_cast<size_t>(sub)) item.texts.resize(static_cast<size_t>(sub) + 1);
  // LPSTR_TEXTCALLBACKW is a marker value, not a readable pointer, so it must be compared and
  // never passed to ToU16. Ordinary text for subitem 0 switches the callback off again.
  if (sub == 0) item.callbackText = text == LPSTR_TEXTCALLBACKW;
  item.texts[static_cast<size_t>(sub)] = text == LPSTR_TEXTCALLBACKW ? std::u16string() : ToU16(text);
}

LRESULT InsertItem(HWND list, Window& w, ListViewData& d, const LVITEMW* in) {
  if (in == nullptr) return -1;
  LvItem item;
  if (in->mask & LVIF_TEXT) SetText(item, 0, in->pszText);
  if (in->mask & LVIF_PARAM) item.param = in->lParam;
  if (in->mask & LVIF_IMAGE) item.image = in->iImage;
  if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
  if (in->mask & LVIF_STATE) item.state = in->state & in->stateMask;
  // Clamped to the existing rows: with three rows, iItem -5 inserts at 0 and iItem 100 appends at
  // 3.
  size_t at = std::min(static_cast<size_t>(std::max(in->iItem, 0)), d.items.size());
  // A sorted list ignores iItem and scans for the place instead; if both sort bits are set,
  // ascending wins.
  if (w.style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    const bool ascending = (w.style & LVS_SORTASCENDING) != 0;
    at = 0;
    while (at < d.items.size()) {
      const auto& other = d.items[at].texts.empty() ? std::u16string() : d.items[at].texts[0];
      const auto& mine = item.texts.empty() ? std::u16string() : item.texts[0];
      // The comparison is strict, so equal texts go after those already there. Ascending, with
      // rows a, c, c: a new b goes to 1 and a new c to 3. The order is by code unit and therefore
      // case-sensitive.
      if (ascending ? mine < other : mine > other) break;
      ++at;
    }
  }
  d.items.insert(d.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  // A mark on row 2 moves to 3 when a row is inserted at 2. A mark of -1 stays, since `at` is at
  // least 0.
  if (d.selectionMark >= static_cast<int>(at)) ++d.selectionMark;
  MarkInvalid(list, nullptr);
  NMLISTVIEW nm{};
  nm.iItem = static_cast<int>(at);
  // Sent last, once the row is in place. The handler may change or destroy the list, so only the
  // local `at` is used afterwards.
  NotifyParent(list, &nm.hdr, LVN_INSERTITEM);
  return static_cast<LRESULT>(at);
}

LRESULT GetItem(HWND list, ListViewData& d, LVITEMW* out) {
  if (out == nullptr || !ValidItem(d, out->iItem)) return FALSE;
  const LvItem& item = d.items[static_cast<size_t>(out->iItem)];
  if (out->mask & LVIF_PARAM) out->lParam = item.param;
  if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
  if (out->mask & LVIF_IMAGE) out->iImage = item.image;
  if (out->mask & LVIF_INDENT) out->iIndent = item.indent;
  // Text comes last because ItemText may notify the parent, after which `item` may no longer be
  // valid. The size test keeps CopyOut from being given a buffer with no room.
  if ((out->mask & LVIF_TEXT) && out->pszText && out->cchTextMax > 0)
    CopyOut(ItemText(list, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  return TRUE;
}

// iSubItem matters only for the text; param, image and indent belong to the whole row.
LRESULT SetItem(HWND list, const LVITEMW* in) {
  auto* d = Lv(list);
  if (in == nullptr || d == nullptr || !ValidItem(*d, in->iItem)) return FALSE;
  LvItem& item = d->items[static_cast<size_t>(in->iItem)];
  if (in->mask & LVIF_TEXT) SetText(item, in->iSubItem, in->pszText);
  if (in->mask & LVIF_PARAM) item.param = in->lParam;
  if (in->mask & LVIF_IMAGE) item.image = in->iImage;
  if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
  MarkInvalid(list, nullptr);
  // State is handled last because it notifies the parent, and `item` must not be used after that.
  // A refusal answers FALSE although the other fields have already been stored.
  if (in->mask & LVIF_STATE) return SetItemState(list, in->iItem, in->state, in->stateMask);
  return TRUE;
}

// The search begins after `start`, so passing back the last result walks the matches; -1 begins at
// row 0. Flags combine: selected and focused together need a row with both, and neither flag
// accepts the next row. Answers -1 at the end.
LRESULT NextItem(const ListViewData& d, int start, UINT flags) {
  for (int i = start < 0 ? 0 : start + 1; i < static_cast<int>(d.items.size()); ++i) {
    const UINT state = d.items[static_cast<size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

// Starts after `start`, as NextItem does. A row matches on its param or on its text, whichever is
// asked for and fits. Comparing text ignores case and may query the parent for callback rows.
LRESULT FindItem(HWND list, const ListViewData& d, int start, const LVFINDINFOW* info) {
  if (info == nullptr) return -1;
  for (int i = start < 0 ? 0 : start + 1; i < static_cast<int>(d.items.size()); ++i) {
    const LvItem& item = d.items[static_cast<size_t>(i)];
    if ((info->flags & LVFI_PARAM) && item.param == info->lParam) return i;
    if (info->flags & (LVFI_STRING | LVFI_PARTIAL)) {
      const std::u16string text = ItemText(list, i, 0);
      const std::u16string wanted = ToU16(info->psz);
      if ((info->flags & LVFI_PARTIAL) ? StartsWithNoCase(text, wanted) : EqualsNoCase(text, wanted)) return i;
    }
  }
  return -1;
}

// Where rows show: below the header, before the bars.
RECT RowArea(const Window& w) {
  const LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
  const LONG right = BarShown(w.handle, SB_VERT) ? BarRect(w.handle, SB_VERT).left : width;
  const LONG bottom = BarShown(w.handle, SB_HORZ) ? BarRect(w.handle, SB_HORZ).top : height;
  // The bottom never rises above the top: in a window 10 pixels high the area is 20 to 20, empty
  // rather than inverted.
  return RECT{0, kHeaderHeight, right, std::max(kHeaderHeight, bottom)};
}

// Rows wholly inside the row area; at least one.
int RowsPerPage(const Window& w) {
  const RECT area = RowArea(w);
  // A window 216 high with no horizontal bar has 196 pixels for rows, which is 12 whole rows and 4
  // pixels over. The minimum of one keeps page and last-row arithmetic meaningful in a tiny
  // window.
  return std::max<int>(1, (area.bottom - area.top) / kRowHeight);
}

// The top row, kept within the rows so that a shrunk list shows its last page.
int TopIndex(const Window& w, const ListViewData& d) {
  // With 30 rows and 12 to a page the last top is 18, so a stored top of 25 reads as 18. With 5
  // rows the difference is -7, and raising it to 0 keeps the upper bound of clamp from falling
  // below the lower.
  const int last_top = std::max(0, static_cast<int>(d.items.size()) - RowsPerPage(w));
  return std::clamp(d.topIndex, 0, last_top);
}

RECT RowRect(const Window& w, const ListViewData& d, int index) {
  // With row 5 on top, row 7 starts at 20 + 2 * 16 = 52. Rows above the top get positions above
  // the row area; callers decide whether a row shows.
  const LONG top = kHeaderHeight + (index - TopIndex(w, d)) * kRowHeight;
  // The left edge moves with the columns, while the right edge stays at the vertical bar or the
  // window's edge.
  return RECT{-d.columnScroll, top, RowArea(w).right, top + kRowHeight};
}

// Declared early because ItemPartRect needs the first column's width; the definition stands with
// the column functions.
HeaderData* Hd(HWND header);

// A part of a row in report view: the small icon's square at the row's left
// (empty without a small-image list), the label from there to the end of
// column 0, the two together, or the whole row.
RECT ItemPartRect(const Window& w, const ListViewData& d, int index, LONG part) {
  const RECT row = RowRect(w, d, index);
  const auto* h = Hd(d.header);
  // With no header or no columns, the first column is taken to span the whole row.
  const LONG first = h != nullptr && !h->items.empty() ? h->items[0].width : row.right - row.left;
  const LONG icon_right = row.left + (d.images[LVSIL_SMALL] != nullptr ? kSmallIconSize : 0);
  switch (part) {
    case LVIR_ICON: return RECT{row.left, row.top, icon_right, row.bottom};
    // A first column narrower than the icon gives an empty label, not an inverted one: at left 0
    // with width 10 and a 16-pixel icon, the label runs from 16 to 16.
    case LVIR_LABEL: return RECT{icon_right, row.top, std::max(icon_right, row.left + first), row.bottom};
    case LVIR_SELECTBOUNDS: return RECT{row.left, row.top, std::max(icon_right, row.left + first), row.bottom};
    default: return row;
  }
}

// Scrolls so that row `index` shows: wholly, or at least in part when
// `partial` allows it and some of the row already shows.
BOOL EnsureVisible(HWND list, Window& w, ListViewData& d, int index, bool partial) {
  if (!ValidItem(d, index)) return FALSE;
  const int top = TopIndex(w, d), rows = RowsPerPage(w);
  const RECT area = RowArea(w);
  const LONG client_height = area.bottom - area.top;
  // Only the row just after the last whole one can show in part, and only if pixels are left over:
  // 196 pixels against 12 * 16 = 192 leaves 4, so with row 5 on top, row 17 shows partly.
  const bool part_shows = index == top + rows && client_height > rows * kRowHeight;
  int next = top;
  // A row below the view becomes the last whole row: with top 5 and 12 rows to a page, row 20
  // gives 20 - 12 + 1 = 9, showing rows 9 to 20.
  if (index < top) next = index;
  else if (index >= top + rows && !(partial && part_shows)) next = index - rows + 1;
  // Compared with the stored top and not the clamped one, so a stale stored value is corrected
  // even when no scrolling is needed.
  if (next != d.topIndex) {
    d.topIndex = next;
    MarkInvalid(list, nullptr);
  }
  return TRUE;
}

// ---- Columns, kept by the header ------------------------------------------

HeaderData* Hd(HWND header) { return ControlOf<HeaderData>(header); }

// Answers the position used, or -1 without a header or a column. The index is clamped in the same
// way as a row's.
LRESULT InsertColumn(ListViewData& d, int index, const LVCOLUMNW* column) {
  auto* h = Hd(d.header);
  if (h == nullptr || column == nullptr) return -1;
  HeaderItem item;
  if (column->mask & LVCF_TEXT) item.text = ToU16(column->pszText);
  if (column->mask & LVCF_WIDTH) item.width = column->cx;
  if (column->mask & LVCF_FMT) item.fmt = column->fmt;
  // Without LVCF_SUBITEM the column takes the count before insertion as its subitem: the third
  // column added gets 2. GetColumn reports this number as iSubItem.
  item.param = (column->mask & LVCF_SUBITEM) ? column->iSubItem : static_cast<LPARAM>(h->items.size());
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), h->items.size());
  h->items.insert(h->items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return static_cast<LRESULT>(at);
}

LRESULT GetColumn(ListViewData& d, int index, LVCOLUMNW* column) {
  auto* h = Hd(d.header);
  if (h == nullptr || column == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
  const HeaderItem& item = h->items[static_cast<size_t>(index)];
  if (column->mask & LVCF_WIDTH) column->cx = item.width;
  if (column->mask & LVCF_FMT) column->fmt = item.fmt;
  if (column->mask & LVCF_SUBITEM) column->iSubItem = static_cast<int>(item.param);
  if ((column->mask & LVCF_TEXT) && column->pszText) CopyOut(item.text, column->pszText, column->cchTextMax);
  return TRUE;
}

LRESULT SetColumnWidth(HWND list, ListViewData& d, int index, int width) {
  auto* h = Hd(d.header);
  if (h == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
  // The two automatic widths are negative marker values, so they must be turned into a measured
  // width before anything is stored.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int widest = 0;
    // The first column also holds the item's indent and small image.
    const int image = index == 0 && d.images[LVSIL_SMALL] != nullptr ? kSmallIconSize + 2 : 0;
    for (int i = 0; i < static_cast<int>(d.items.size()); ++i) {
      const std::u16string text = ItemText(list, i, index);
      // Indent is counted in steps of one small icon's width and applies to the first column only.
      const int lead = index == 0 ? image + d.items[static_cast<size_t>(i)].indent * kSmallIconSize : 0;
      widest = std::max(widest, lead + plat::TextWidthPixels(text.c_str(), static_cast<int>(text.size())));
    }
    if (width == LVSCW_AUTOSIZE_USEHEADER) {
      const auto& t = h->items[static_cast<size_t>(index)].text;
      widest = std::max(widest, plat::TextWidthPixels(t.c_str(), static_cast<int>(t.size())));
    }
    // The added 12 pixels keep the text clear of the column's edges. In column 0 with a
    // small-image list, a 50-pixel text at indent 1 gives 18 + 16 + 50 = 84, so the width becomes
    // 96.
    width = widest + 12;
  }
  // The header's data is looked up again because measuring may have asked the parent for callback
  // texts.
  if (auto* again = Hd(d.header)) again->items[static_cast<size_t>(index)].width = width;
  return TRUE;
}

// The parent hears of the key first, and the rows are read only afterwards, so the move is worked
// out from whatever its handler left behind. Its answer is not used.
void KeyDown(HWND list, WPARAM key) {
  NMLVKEYDOWN nm{};
  nm.wVKey = static_cast<WORD>(key);
  NotifyParent(list, &nm.hdr, LVN_KEYDOWN);
  auto* d = Lv(list);
  if (d == nullptr || d->items.empty()) return;
  const int count = static_cast<int>(d->items.size());
  // This is -1 when no row has the focus; the arrow cases below then go to row 0.
  const int focused = static_cast<int>(NextItem(*d, -1, LVNI_FOCUSED));
  int next = focused;
  switch (key) {
    case VK_DOWN: next = focused < 0 ? 0 : std::min(count - 1, focused + 1); break;
    case VK_UP: next = focused < 0 ? 0 : std::max(0, focused - 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    // Page keys move ten rows, held to the ends: from row 3 of 8, page down gives min(7, 13) = 7
    // and page up gives 0.
    case VK_NEXT: next = std::min(count - 1, std::max(focused, 0) + 10); break;
    case VK_PRIOR: next = std::max(0, focused - 10); break;
    default: return;
  }
  // Pressing a key against the end of the list stops here. A row that has the focus but is not
  // selected still goes on to be selected.
  if (next == focused && focused >= 0 && (d->items[static_cast<size_t>(focused)].state & LVIS_SELECTED)) return;
  // SetItemState clears other selections only under LVS_SINGLESEL; doing it here gives a
  // multiple-selection list a single selected row after a key press too.
  ClearOthers(list, next, LVIS_SELECTED);
  SetItemState(list, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  auto* again = Lv(list);
  Window* w = Find(list);
  if (again == nullptr || w == nullptr) return;
  again->selectionMark = next;
  EnsureVisible(list, *w, *again, next, false);
}

// The horizontal bar's range in pixels; 0 when there is no header.
LONG ColumnsWidth(const ListViewData& d) {
  LONG total = 0;
  if (const auto* h = Hd(d.header))
    for (const HeaderItem& item : h->items) total += item.width;
  return total;
}

// The bars in step with the rows and columns (twice: one bar's room can
// make the other needed), and the header over the columns.
void SyncScroll(HWND list) {
  for (int pass = 0; pass < 2; ++pass) {
    Window* w = Find(list);
    auto* d = Lv(list);
    if (w == nullptr || d == nullptr) return;
    // SyncBar returns the position to keep. RowsPerPage and RowArea depend on which bars show, so
    // they must be computed again in each pass and not carried over.
    d->topIndex = SyncBar(list, SB_VERT, static_cast<int>(d->items.size()), RowsPerPage(*w), d->topIndex);
    d->columnScroll = SyncBar(list, SB_HORZ, ColumnsWidth(*d), RowArea(*w).right, d->columnScroll);
  }
  Window* w = Find(list);
  auto* d = Lv(list);
  RECT now{};
  if (w == nullptr || d == nullptr || !GetWindowRect(d->header, &now)) return;
  // GetWindowRect gives screen coordinates; `want` is in the list's own, so convert before
  // comparing.
  MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&now), 2);
  // Scrolling moves the left edge out and leaves the right one fixed, so the header widens:
  // scrolled by 40 in a 300-pixel area, it runs from -40 to 300 and is 340 wide.
  const RECT want{-d->columnScroll, 0, RowArea(*w).right, kHeaderHeight};
  // This runs after nearly every message, so the header is moved only when its edges differ.
  if (now.left != want.left || now.right != want.right)
    SetWindowPos(d->header, nullptr, want.left, 0, want.right - want.left, kHeaderHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Scroll(HWND list, int bar, WPARAM wparam) {
  auto* d = Lv(list);
  const ScrollBarState* s = BarState(list, bar);
  if (d == nullptr || s == nullptr) return;
  // The vertical bar counts rows and the horizontal one pixels, hence the different size of an
  // arrow step.
  const int line = bar == SB_VERT ? 1 : kColumnScrollLine;
  const int next = ScrollTarget(*s, LOWORD(wparam), static_cast<short>(HIWORD(wparam)), line);
  // A reference to the stored position of the bar concerned, so the comparison and the write below
  // serve both directions.
  int& pos = bar == SB_VERT ? d->topIndex : d->columnScroll;
  if (next == pos) return;
  pos = next;
  SyncScroll(list);
  MarkInvalid(list, nullptr);
}

void Paint(HWND list) {
  // ListViewProc does not sync after WM_PAINT, so the positions must be brought up to date before
  // drawing.
  SyncScroll(list);
  // With redraw off nothing is drawn, but BeginPaint and EndPaint still have to run: they validate
  // the update region, without which WM_PAINT would keep coming.
  if (auto* d = Lv(list); d != nullptr && !d->redraw) {
    PAINTSTRUCT ps;
    BeginPaint(list, &ps);
    EndPaint(list, &ps);
    return;
  }
  if (Window* drawn = Find(list); drawn && !(drawn->style & LVS_OWNERDRAWFIXED)) {
    PaintListView(list);
    return;
  }
  // The list erases its background itself; the owner draws its rows on it
  // with the list's font, and the list draws its border over them.
  PaintScope p(list);
  HDC dc = p.dc;
  const RECT client = p.client;
  FillRect(dc, &client, ListViewBackground(list));
  Window* w = Find(list);
  if (w && (w->style & LVS_OWNERDRAWFIXED)) {
    const auto* first = Lv(list);
    // The loop has no condition of its own; each turn looks up the list again and breaks out when
    // it is gone, the rows run out or the next row starts below the window. WM_DRAWITEM runs the
    // parent's code, which can change any of these.
    for (int i = first == nullptr ? 0 : TopIndex(*w, *first);; ++i) {
      auto* d = Lv(list);
      Window* now = Find(list);
      if (d == nullptr || now == nullptr || i >= static_cast<int>(d->items.size())) break;
      const RECT row = RowRect(*now, *d, i);
      // Tests the row's top and not its bottom, so a last row that shows only in part is drawn
      // too.
      if (row.top >= now->rect.bottom - now->rect.top) break;
      const LvItem& item = d->items[static_cast<size_t>(i)];
      UINT state = 0;
      if (item.state & LVIS_SELECTED) state |= ODS_SELECTED;
      // The focused row keeps its state when the list loses the keyboard focus, but is reported as
      // focused to the owner only while the list has it.
      if ((item.state & LVIS_FOCUSED) && GetFocus() == list) state |= ODS_FOCUS;
      if (!IsWindowEnabled(list)) state |= ODS_DISABLED;
      DRAWITEMSTRUCT dis{ODT_LISTVIEW, static_cast<UINT>(now->id), static_cast<UINT>(i), ODA_DRAWENTIRE, state,
                         list, dc, row, static_cast<ULONG_PTR>(item.param)};
      SendMessageW(now->parent, WM_DRAWITEM, static_cast<WPARAM>(now->id), reinterpret_cast<LPARAM>(&dis));
    }
    if (GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) DrawEdge3D(dc, client, Edge::Sunken);
    else if (GetWindowLongPtrW(list, GWL_STYLE) & WS_BORDER) FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
}

void Create(HWND list, Window& w) {
  DWORD style = WS_CHILD;
  // With LVS_NOCOLUMNHEADER the header is still created, only hidden, because it holds the
  // columns.
  if (!(w.style & LVS_NOCOLUMNHEADER)) style |= WS_VISIBLE;
  if (!(w.style & LVS_NOSORTHEADER)) style |= HDS_BUTTONS;
  HWND header = CreateWindowExW(0, WC_HEADERW, u"", style, 0, 0, w.rect.right - w.rect.left, kHeaderHeight, list,
                                nullptr, w.instance, nullptr);
  // Creating a child window runs other window procedures, so the data is looked up again before
  // the handle is stored.
  if (auto* d = Lv(list)) d->header = header;
  Window* now = Find(list);
  if (now && (now->style & LVS_OWNERDRAWFIXED)) {
    MEASUREITEMSTRUCT mis{ODT_LISTVIEW, static_cast<UINT>(now->id), 0,
                          static_cast<UINT>(now->rect.right - now->rect.left), kRowHeight, 0};
    SendMessageW(now->parent, WM_MEASUREITEM, static_cast<WPARAM>(now->id), reinterpret_cast<LPARAM>(&mis));
  }
}

// Handles the LVM_ messages. `w` and `d` were looked up before the call; a case that notifies the
// parent must look up the data again before using it further. `index` is a row or a column,
// depending on the message.
LRESULT Dispatch(HWND list, Window& w, ListViewData& d, UINT message, WPARAM wparam, LPARAM lparam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wparam));
  switch (message) {
    case LVM_INSERTITEMW: return InsertItem(list, w, d, reinterpret_cast<const LVITEMW*>(lparam));
    case LVM_SETITEMW: return SetItem(list, reinterpret_cast<const LVITEMW*>(lparam));
    case LVM_GETITEMW: return GetItem(list, d, reinterpret_cast<LVITEMW*>(lparam));
    case LVM_SETITEMTEXTW: {
      auto* in = reinterpret_cast<const LVITEMW*>(lparam);
      if (in == nullptr || !ValidItem(d, index)) return FALSE;
      SetText(d.items[static_cast<size_t>(index)], in->iSubItem, in->pszText);
      MarkInvalid(list, nullptr);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lparam);
      if (out == nullptr || !ValidItem(d, index) || out->pszText == nullptr) return 0;
      return CopyOut(ItemText(list, index, out->iSubItem), out->pszText, out->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      auto* in = reinterpret_cast<const LVITEMW*>(lparam);
      return in ? SetItemState(list, index, in->state, in->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE:
      return ValidItem(d, index) ? d.items[static_cast<size_t>(index)].state & static_cast<UINT>(lparam) : 0;
    case LVM_GETNEXTITEM: return NextItem(d, index, LOWORD(lparam));
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(d.items.size());
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(d.items.begin(), d.items.end(), [](const LvItem& i) { return (i.state & LVIS_SELECTED) != 0; });
    case LVM_DELETEITEM:
      if (!ValidItem(d, index)) return FALSE;
      // The notice goes out while the row still exists; the handler may have changed the list, so
      // the index is checked again before erasing.
      DeleteNotice(list, index);
      if (auto* again = Lv(list); again && ValidItem(*again, index)) {
        again->items.erase(again->items.begin() + index);
        // Deleting row 2 moves a mark on 5 to 4; deleting row 5 itself resets the mark to -1.
        if (again->selectionMark == index) again->selectionMark = -1;
        else if (again->selectionMark > index) --again->selectionMark;
      }
      MarkInvalid(list, nullptr);
      return TRUE;
    case LVM_DELETEALLITEMS: DeleteAll(list); return TRUE;
    case LVM_INSERTCOLUMNW: return InsertColumn(d, index, reinterpret_cast<const LVCOLUMNW*>(lparam));
    case LVM_GETCOLUMNW: return GetColumn(d, index, reinterpret_cast<LVCOLUMNW*>(lparam));
    case LVM_SETCOLUMNW: {
      auto* h = Hd(d.header);
      auto* column = reinterpret_cast<const LVCOLUMNW*>(lparam);
      if (h == nullptr || column == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
      HeaderItem& item = h->items[static_cast<size_t>(index)];
      if (column->mask & LVCF_TEXT) item.text = ToU16(column->pszText);
      if (column->mask & LVCF_WIDTH) item.width = column->cx;
      if (column->mask & LVCF_FMT) item.fmt = column->fmt;
      return TRUE;
    }
    case LVM_DELETECOLUMN: {
      auto* h = Hd(d.header);
      if (h == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
      h->items.erase(h->items.begin() + index);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      auto* h = Hd(d.header);
      if (h == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return 0;
      return h->items[static_cast<size_t>(index)].width;
    }
    // The cast to SHORT keeps the sign: an LVSCW_AUTOSIZE of -1 arrives as 0xFFFF in the low word
    // and must become -1 again, not 65535.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(list, d, index, static_cast<SHORT>(LOWORD(lparam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(d.header);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = d.exStyle;
      // A zero mask means all bits. With exStyle 0x21, mask 0x20 and value 0, the new style is
      // 0x01 and the answer is the old 0x21; with mask 0 it would be 0.
      const DWORD mask = wparam ? static_cast<DWORD>(wparam) : 0xFFFFFFFFu;
      d.exStyle = (d.exStyle & ~mask) | (static_cast<DWORD>(lparam) & mask);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d.exStyle;
    case LVM_SETIMAGELIST: {
      // wparam is unsigned, so this one test also rejects negative values before the array is
      // indexed.
      if (wparam > 2) return 0;
      HIMAGELIST old = d.images[wparam];
      d.images[wparam] = reinterpret_cast<HIMAGELIST>(lparam);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST: return wparam > 2 ? 0 : reinterpret_cast<LRESULT>(d.images[wparam]);
    case LVM_FINDITEMW: return FindItem(list, d, index, reinterpret_cast<const LVFINDINFOW*>(lparam));
    case LVM_GETSTRINGWIDTHW: {
      auto* text = reinterpret_cast<LPCWSTR>(lparam);
      return text ? plat::TextWidthPixels(text, lstrlenW(text)) : 0;
    }
    case LVM_GETITEMRECT: {
      // The structure is used both ways: the caller puts the LVIR_ part in rect->left, which is
      // read before the result overwrites it.
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect == nullptr || !ValidItem(d, index)) return FALSE;
      *rect = ItemPartRect(w, d, index, rect->left);
      return TRUE;
    }
    case LVM_ENSUREVISIBLE: return EnsureVisible(list, w, d, index, lparam != 0);
    case LVM_REDRAWITEMS: MarkInvalid(list, nullptr); return TRUE;
    case LVM_GETTOPINDEX: return TopIndex(w, d);
    case LVM_GETCOUNTPERPAGE: return RowsPerPage(w);
    case LVM_SETSELECTIONMARK: {
      const int old = d.selectionMark;
      d.selectionMark = static_cast<int>(lparam);
      return old;
    }
    case LVM_GETSELECTIONMARK: return d.selectionMark;
    case LVM_SETTEXTBKCOLOR:
      d.textBkColor = static_cast<COLORREF>(lparam);
      MarkInvalid(list, nullptr);
      return TRUE;
    case LVM_GETTEXTBKCOLOR: return d.textBkColor;
    case LVM_SETITEMCOUNT:
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR: return TRUE;
    default: return DefWindowProcW(list, message, wparam, lparam);
  }
}

}  // namespace

// Selects a row as a click does. A bad index answers false before the focus moves. After SetFocus
// the first pointer is not used again; the later steps take the handle and look up the data
// themselves, as focus and selection handlers may alter the list.
bool ListViewUserSelect(HWND list, int index) {
  auto* d = Lv(list);
  if (d == nullptr || !ValidItem(*d, index)) return false;
  SetFocus(list);
  ClearOthers(list, index, LVIS_SELECTED);
  SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (auto* again = Lv(list)) again->selectionMark = index;
  // NM_CLICK follows the selection, so a handler that asks for the selected row gets the result of
  // this click.
  NMITEMACTIVATE click{};
  click.iItem = index;
  NotifyParent(list, &click.hdr, NM_CLICK);
  return true;
}

namespace {

LRESULT ListViewMessage(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(list);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) {
    // The data is made here, ahead of the cast below; until it exists, messages go to
    // DefWindowProcW.
    w->control = std::make_unique<ListViewData>();
    for (ScrollBarState& bar : w->scrollBars) bar.automatic = !(w->style & LVS_NOSCROLL);
  }
  auto* d = dynamic_cast<ListViewData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(list, message, wparam, lparam);
  // Covers LVM_FIRST up to LVM_FIRST + 0xFF. Values in that range that Dispatch does not handle
  // still reach DefWindowProcW from there.
  if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) return Dispatch(list, *w, *d, message, wparam, lparam);
  switch (message) {
    case WM_CREATE: Create(list, *w); return 0;
    // The rows are announced while the window's data can still be found; later there would be no
    // params left to report.
    case WM_DESTROY: DeleteAll(list); return 0;
    case WM_KEYDOWN: KeyDown(list, wparam); return 0;
    case WM_SETFOCUS: {
      NMHDR nm{};
      NotifyParent(list, &nm, NM_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      NMHDR nm{};
      NotifyParent(list, &nm, NM_KILLFOCUS);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: Paint(list); return 0;
    case WM_VSCROLL: Scroll(list, SB_VERT, wparam); return 0;
    case WM_HSCROLL: Scroll(list, SB_HORZ, wparam); return 0;
    case WM_SETREDRAW:
      d->redraw = wparam != 0;
      // Turning redraw on marks the whole list for painting, since changes made meanwhile were not
      // drawn.
      if (d->redraw) MarkInvalid(list, nullptr);
      return 0;
    default: return DefWindowProcW(list, message, wparam, lparam);
  }
}

}  // namespace

// Each message ends by bringing the bars and header into step, so code that changes rows, columns
// or styles need not do it. Two are left out: WM_NCCREATE, when there is no header yet, and
// WM_PAINT, which syncs before it draws. SyncScroll returns early if the message destroyed the
// list.
LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT result = ListViewMessage(list, message, wparam, lparam);
  if (message != WM_NCCREATE && message != WM_PAINT) SyncScroll(list);
  return result;
}

// Keeps the columns for the list view above, which reads and edits the same HeaderData directly
// through Hd, without sending messages.
LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(header);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<HeaderData>();
  auto* h = dynamic_cast<HeaderData*>(w->control.get());
  if (h == nullptr) return DefWindowProcW(header, message, wparam, lparam);
  const int index = static_cast<int>(static_cast<INT_PTR>(wparam));
  // Guards the messages that address an existing item. Insertion clamps the index instead, so a
  // position past the end appends.
  const bool valid = index >= 0 && index < static_cast<int>(h->items.size());
  switch (message) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(h->items.size());
    case HDM_INSERTITEMW: {
      auto* in = reinterpret_cast<const HDITEMW*>(lparam);
      if (in == nullptr) return -1;
      HeaderItem item;
      if (in->mask & HDI_TEXT) item.text = ToU16(in->pszText);
      if (in->mask & HDI_WIDTH) item.width = in->cxy;
      if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
      if (in->mask & HDI_LPARAM) item.param = in->lParam;
      if (in->mask & HDI_IMAGE) item.image = in->iImage;
      const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), h->items.size());
      h->items.insert(h->items.begin() + static_cast<std::ptrdiff_t>(at), item);
      return static_cast<LRESULT>(at);
    }
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lparam);
      if (out == nullptr || !valid) return FALSE;
      const HeaderItem& item = h->items[static_cast<size_t>(index)];
      if (out->mask & HDI_WIDTH) out->cxy = item.width;
      if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
      if (out->mask & HDI_LPARAM) out->lParam = item.param;
      if (out->mask & HDI_IMAGE) out->iImage = item.image;
      if ((out->mask & HDI_TEXT) && out->pszText) CopyOut(item.text, out->pszText, out->cchTextMax);
      return TRUE;
    }
    // Only the fields named in the mask change; the others keep their values.
    case HDM_SETITEMW: {
      auto* in = reinterpret_cast<const HDITEMW*>(lparam);
      if (in == nullptr || !valid) return FALSE;
      HeaderItem& item = h->items[static_cast<size_t>(index)];
      if (in->mask & HDI_TEXT) item.text = ToU16(in->pszText);
      if (in->mask & HDI_WIDTH) item.width = in->cxy;
      if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
      if (in->mask & HDI_LPARAM) item.param = in->lParam;
      if (in->mask & HDI_IMAGE) item.image = in->iImage;
      return TRUE;
    }
    case HDM_DELETEITEM:
      if (!valid) return FALSE;
      h->items.erase(h->items.begin() + index);
      return TRUE;
    case HDM_SETBITMAPMARGIN: {
      const int old = h->bitmapMargin;
      // The margin arrives in wparam, so `index` is a pixel count here and not an item; the old
      // margin is the answer.
      h->bitmapMargin = index;
      return old;
    }
    case HDM_GETBITMAPMARGIN: return h->bitmapMargin;
    case WM_PAINT: PaintHeader(header); return 0;
    default: return DefWindowProcW(header, message, wparam, lparam);
  }
}

}  // namespace plat::user
