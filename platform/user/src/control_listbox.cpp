// List boxes, and the list of a combo box (class ComboLBox).
// LB_SETCURSEL is silent apart from its redraw. A person's selection redraws
// the old and the new item (WM_DRAWITEM with ODA_SELECT, owner-drawn lists)
// and then sends LBN_SELCHANGE when the list has LBS_NOTIFY. Painting sends
// WM_CTLCOLORLISTBOX to the parent, draws the background and frame, then the
// items at the list's tab stops (paint_lists.cpp), or has the owner draw each
// owner-drawn item inside the frame on a DC holding the list's font; a combo
// box's list asks its combo box and has the combo box's parent draw its items.
// A selection made by code (LB_SETCURSEL, LB_SETCARETINDEX) or by a person is
// scrolled wholly into view; WM_VSCROLL and LB_SETTOPINDEX move the top item,
// the last page staying full; the bar shows with WS_VSCROLL (scroll_bar.h).
#include <algorithm>

#include "list_items.h"
#include "control_paint.h"
#include "scroll_bar.h"
#include "text_tab_stops.h"

namespace plat::user {
namespace {

struct ListBoxData : ControlData {
  ItemList list;
  int cur = -1;
  int top = 0;
  int caret = 0;
  UINT itemHeight = 16;
  TextTabStops tabs;
};

bool OwnerDrawn(const Window& w) { return (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Multiple(const Window& w) { return (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// Items lie in the content area, inside the frame and left of the bar.
RECT ItemRect(const Window& w, const ListBoxData& d, int index) {
  const RECT content = ContentRect(w.handle);
  const LONG y = content.top + static_cast<LONG>((index - d.top) * static_cast<int>(d.itemHeight));
  return RECT{content.left, y, content.right, y + static_cast<LONG>(d.itemHeight)};
}

// Whole items the content area shows; at least one.
int RowsInView(const Window& w, const ListBoxData& d) {
  const RECT content = ContentRect(w.handle);
  return std::max(1, static_cast<int>(content.bottom - content.top) / std::max(1, static_cast<int>(d.itemHeight)));
}

// The top item after a change, and the bar in step with it.
void SyncScroll(HWND list, ListBoxData& d) {
  const Window* w = Find(list);
  if (w == nullptr) return;
  const int count = static_cast<int>(d.list.items.size());
  d.top = SyncBar(list, SB_VERT, count, RowsInView(*w, d), d.top);
}

// Scrolls so that `index` shows wholly: it becomes the top item when above
// the view, the bottom one when below.
void ScrollIntoView(HWND list, ListBoxData& d, int index) {
  const Window* w = Find(list);
  if (w == nullptr || !d.list.Valid(index)) return;
  const int rows = RowsInView(*w, d);
  if (index < d.top) d.top = index;
  else if (index >= d.top + rows) d.top = index - rows + 1;
  SyncScroll(list, d);
}

// Who draws the items: the list box's parent, or for a combo box's list the
// combo box's parent, told about the combo box.
struct DrawTarget {
  HWND to = nullptr;
  UINT type = ODT_LISTBOX;
  UINT id = 0;
  HWND item = nullptr;
};

DrawTarget TargetOf(const Window& w) {
  if (IsClass(w, u"ComboLBox")) {
    HWND combo = GetParent(w.handle);
    if (const Window* c = Find(combo)) return DrawTarget{c->parent, ODT_COMBOBOX, static_cast<UINT>(c->id), combo};
  }
  return DrawTarget{w.parent, ODT_LISTBOX, static_cast<UINT>(w.id), w.handle};
}

void DrawItem(HWND list, int index, UINT action, UINT state) {
  Window* w = Find(list);
  auto* d = ControlOf<ListBoxData>(list);
  if (w == nullptr || d == nullptr || !OwnerDrawn(*w)) return;
  const DrawTarget target = TargetOf(*w);
  HDC dc = AcquireDc(list);
  if (!IsWindowEnabled(list)) state |= ODS_DISABLED;
  DRAWITEMSTRUCT dis{target.type, target.id, static_cast<UINT>(index), action, state, target.item, dc,
                     ItemRect(*w, *d, index), d->list.Valid(index) ? d->list.items[static_cast<size_t>(index)].data : 0};
  // Items are drawn in the list's font, a combo box's in the combo box's.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(target.item, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SendMessageW(target.to, WM_DRAWITEM, static_cast<WPARAM>(target.id), reinterpret_cast<LPARAM>(&dis));
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDcToHook(list, dc);
}

void DeleteItemNotice(HWND list, int index) {
  Window* w = Find(list);
  auto* d = ControlOf<ListBoxData>(list);
  if (w == nullptr || d == nullptr || !OwnerDrawn(*w) || IsClass(*w, u"ComboLBox")) return;
  DELETEITEMSTRUCT del{ODT_LISTBOX, static_cast<UINT>(w->id), static_cast<UINT>(index), list,
                       d->list.items[static_cast<size_t>(index)].data};
  SendMessageW(w->parent, WM_DELETEITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&del));
}

LRESULT SetCurSel(HWND list, ListBoxData& d, WPARAM index) {
  const int i = static_cast<int>(static_cast<INT_PTR>(index));
  d.cur = d.list.Valid(i) ? i : -1;
  ScrollIntoView(list, d, d.cur);
  MarkInvalid(list, nullptr);
  return d.cur == -1 && i != -1 ? LB_ERR : d.cur;
}

LRESULT ItemMessage(HWND list, Window& w, ListBoxData& d, UINT message, WPARAM wparam, LPARAM lparam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wparam));
  switch (message) {
    case LB_ADDSTRING: MarkInvalid(list, nullptr); return d.list.Add(lparam);
    case LB_INSERTSTRING: {
      const int at = d.list.Insert(index, lparam);
      if (at >= 0 && d.cur >= at) ++d.cur;
      MarkInvalid(list, nullptr);
      return at < 0 ? LB_ERR : at;
    }
    case LB_DELETESTRING:
      if (!d.list.Valid(index)) return LB_ERR;
      DeleteItemNotice(list, index);
      if (ControlOf<ListBoxData>(list) != &d) return LB_ERR;
      d.list.items.erase(d.list.items.begin() + index);
      if (d.cur == index) d.cur = -1;
      else if (d.cur > index) --d.cur;
      MarkInvalid(list, nullptr);
      return static_cast<LRESULT>(d.list.items.size());
    case LB_RESETCONTENT:
      for (int i = static_cast<int>(d.list.items.size()) - 1; i >= 0; --i) {
        DeleteItemNotice(list, i);
        if (ControlOf<ListBoxData>(list) != &d) return 0;
      }
      d.list.items.clear();
      d.cur = -1;
      MarkInvalid(list, nullptr);
      return 0;
    case LB_GETCOUNT: return static_cast<LRESULT>(d.list.items.size());
    case LB_GETTEXT: return d.list.CopyText(index, lparam);
    case LB_GETTEXTLEN: return d.list.TextLength(index);
    case LB_GETITEMDATA: return d.list.Valid(index) ? static_cast<LRESULT>(d.list.items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!d.list.Valid(index)) return LB_ERR;
      d.list.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lparam);
      return TRUE;
    case LB_SETCURSEL: return Multiple(w) ? LB_ERR : SetCurSel(list, d, wparam);
    case LB_GETCURSEL: return Multiple(w) ? d.caret : d.cur;
    case LB_FINDSTRING: return d.list.Find(index, reinterpret_cast<LPCWSTR>(lparam), false);
    case LB_FINDSTRINGEXACT: return d.list.Find(index, reinterpret_cast<LPCWSTR>(lparam), true);
    case LB_SELECTSTRING: {
      const int found = d.list.Find(index, reinterpret_cast<LPCWSTR>(lparam), false);
      if (found < 0) return LB_ERR;
      return SetCurSel(list, d, static_cast<WPARAM>(found));
    }
    case LB_SETSEL: {
      // A multiple-selection list: -1 means every item.
      const int target = static_cast<int>(static_cast<LONG>(lparam));
      for (int i = 0; i < static_cast<int>(d.list.items.size()); ++i)
        if (target == -1 || target == i) d.list.items[static_cast<size_t>(i)].selected = wparam != 0;
      MarkInvalid(list, nullptr);
      return (target == -1 || d.list.Valid(target)) ? 0 : LB_ERR;
    }
    case LB_GETSEL:
      if (!d.list.Valid(index)) return LB_ERR;
      return Multiple(w) ? d.list.items[static_cast<size_t>(index)].selected : index == d.cur;
    case LB_GETSELCOUNT: {
      if (!Multiple(w)) return LB_ERR;
      int n = 0;
      for (const auto& item : d.list.items) n += item.selected ? 1 : 0;
      return n;
    }
    case LB_GETSELITEMS: {
      if (!Multiple(w)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lparam);
      int n = 0;
      for (int i = 0; i < static_cast<int>(d.list.items.size()) && n < index; ++i)
        if (d.list.items[static_cast<size_t>(i)].selected) out[n++] = i;
      return n;
    }
    case LB_SETITEMHEIGHT: d.itemHeight = LOWORD(lparam); return 0;
    case LB_GETITEMHEIGHT: return d.itemHeight;
    case LB_GETTOPINDEX: return d.top;
    case LB_SETTOPINDEX:
      if (!d.list.Valid(index)) return LB_ERR;
      d.top = index;
      SyncScroll(list, d);
      MarkInvalid(list, nullptr);
      return 0;
    case LB_GETITEMRECT:
      if (!d.list.Valid(index) || lparam == 0) return LB_ERR;
      *reinterpret_cast<RECT*>(lparam) = ItemRect(w, d, index);
      return 1;
    case LB_SETCARETINDEX:
      if (!d.list.Valid(index)) return LB_ERR;
      d.caret = index;
      ScrollIntoView(list, d, index);
      MarkInvalid(list, nullptr);
      return 0;
    case LB_GETCARETINDEX: return d.caret;
    case LB_SETTABSTOPS: return d.tabs.Set(wparam, lparam);
    case LB_SETHORIZONTALEXTENT: return 0;
    default: return DefWindowProcW(list, message, wparam, lparam);
  }
}

}  // namespace

std::vector<INT> ListBoxTabStops(HWND list) {
  const auto* d = ControlOf<ListBoxData>(list);
  return d ? d->tabs.Pixels() : TextTabStops{}.Pixels();
}

bool ListBoxUserSelect(HWND list, int index) {
  Window* w = Find(list);
  auto* d = ControlOf<ListBoxData>(list);
  if (w == nullptr || d == nullptr || !d->list.Valid(index)) return false;
  SetFocus(list);
  d = ControlOf<ListBoxData>(list);
  w = Find(list);
  if (d == nullptr || w == nullptr) return false;
  const int old = Multiple(*w) ? -1 : d->cur;
  if (Multiple(*w)) {
    auto& item = d->list.items[static_cast<size_t>(index)];
    item.selected = !item.selected;
    d->caret = index;
    ScrollIntoView(list, *d, index);
    DrawItem(list, index, ODA_SELECT, item.selected ? ODS_SELECTED | ODS_FOCUS : ODS_FOCUS);
  } else {
    d->cur = index;
    ScrollIntoView(list, *d, index);
    if (old >= 0 && old != index) DrawItem(list, old, ODA_SELECT, 0);
    DrawItem(list, index, ODA_SELECT, ODS_SELECTED | ODS_FOCUS);
  }
  MarkInvalid(list, nullptr);
  if (Window* again = Find(list); again && (again->style & LBS_NOTIFY)) NotifyCommand(list, LBN_SELCHANGE);
  return true;
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(list);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) {
    auto data = std::make_unique<ListBoxData>();
    data->list.hasStrings = !OwnerDrawn(*w) || (w->style & LBS_HASSTRINGS);
    data->list.sorted = (w->style & LBS_SORT) != 0;
    w->scrollBars[SB_VERT].keepDisabled = (w->style & LBS_DISABLENOSCROLL) != 0;
    w->control = std::move(data);
  }
  auto* d = dynamic_cast<ListBoxData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(list, message, wparam, lparam);
  if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT) {
    const LRESULT result = ItemMessage(list, *w, *d, message, wparam, lparam);
    if (auto* now = ControlOf<ListBoxData>(list)) SyncScroll(list, *now);
    return result;
  }
  switch (message) {
    case WM_CREATE:
      // Owner-drawn fixed lists ask their parent for the item height now,
      // while the dialog is still being built.
      if ((w->style & LBS_OWNERDRAWFIXED) && !IsClass(*w, u"ComboLBox")) {
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(w->id), 0,
                              static_cast<UINT>(w->rect.right - w->rect.left), d->itemHeight, 0};
        SendMessageW(w->parent, WM_MEASUREITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&mis));
        if (auto* again = ControlOf<ListBoxData>(list)) again->itemHeight = mis.itemHeight;
      }
      return 0;
    case WM_KEYDOWN: {
      const int count = static_cast<int>(d->list.items.size());
      int next = d->cur;
      if (wparam == VK_DOWN) next = d->cur + 1;
      else if (wparam == VK_UP) next = d->cur - 1;
      else if (wparam == VK_HOME) next = 0;
      else if (wparam == VK_END) next = count - 1;
      else if (wparam == VK_NEXT || wparam == VK_PRIOR) {
        const int step = std::max(1, RowsInView(*w, *d) - 1);
        next = std::clamp(wparam == VK_NEXT ? d->cur + step : d->cur - step, 0, count - 1);
      }
      if (next != d->cur && next >= 0 && next < count) ListBoxUserSelect(list, next);
      return 0;
    }
    case WM_SETFOCUS:
      if (w->style & LBS_NOTIFY) NotifyCommand(list, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & LBS_NOTIFY) NotifyCommand(list, LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: {
      const ScrollBarState* bar = BarState(list, SB_VERT);
      const int next = bar ? ScrollTarget(*bar, LOWORD(wparam), static_cast<short>(HIWORD(wparam))) : d->top;
      if (next != d->top) {
        d->top = next;
        SyncScroll(list, *d);
        MarkInvalid(list, nullptr);
      }
      return 0;
    }
    case WM_PAINT: {
      SyncScroll(list, *d);
      if (!OwnerDrawn(*w)) {
        PaintListBox(list);
        return 0;
      }
      PaintListFrame(list);
      auto* now = ControlOf<ListBoxData>(list);
      if (now == nullptr) return 0;
      const int count = static_cast<int>(now->list.items.size());
      for (int i = 0; i < count; ++i) {
        auto* again = ControlOf<ListBoxData>(list);
        if (again == nullptr || i >= static_cast<int>(again->list.items.size())) break;
        const bool selected = Multiple(*Find(list)) ? again->list.items[static_cast<size_t>(i)].selected : i == again->cur;
        DrawItem(list, i, ODA_DRAWENTIRE, selected ? ODS_SELECTED : 0);
      }
      return 0;
    }
    case WM_DESTROY:
      for (int i = static_cast<int>(d->list.items.size()) - 1; i >= 0; --i) {
        if (ControlOf<ListBoxData>(list) != d) break;
        DeleteItemNotice(list, i);
      }
      return 0;
    default: return DefWindowProcW(list, message, wparam, lparam);
  }
}

}  // namespace plat::user
