// Tab controls: items with text, image and lParam, and the tooltip window
// given with TCM_SETTOOLTIPS (none unless given). TCM_SETCURSEL is silent. A
// person's switch sends TCN_SELCHANGING, which the parent may refuse with a
// non-zero answer, then TCN_SELCHANGE.
#include <plat/commctrl.h>

#include <algorithm>

#include "control_paint.h"

namespace plat::user {
namespace {

// Keeps a tab control's items and selected index, and answers the TCM_ messages from them. TabProc
// creates the TabData on WM_NCCREATE, and inserting or deleting items shifts the index so that it
// stays on the same item. A program's selection is set directly, while arrow keys go through
// TabUserSelect, which asks the parent first. SetFocus and NotifyParent can run other code that
// destroys the window or changes its items, so the data is looked up again before it is used after
// them.
constexpr LONG kTabHeight = 20;

struct TabItem {
  std::u16string text;
  LPARAM param = 0;
  int image = -1;
  DWORD state = 0;
};

struct TabData : ControlData {
  std::vector<TabItem> items;
  // An index into items, or -1 when no tab is selected.
  int cur = -1;
  HIMAGELIST images = nullptr;
  HWND tooltip = nullptr;  // given with TCM_SETTOOLTIPS
};

bool Valid(const TabData& d, int index) { return index >= 0 && index < static_cast<int>(d.items.size()); }

// Adds up the widths of the tabs before this one, each its text plus 12 pixels, starting at 2.
// With texts 30 and 40 pixels wide, tab 1 spans x 44 to 96. The index must be valid, as it is not
// checked here.
RECT ItemRect(const TabData& d, int index) {
  LONG x = 2;
  for (int i = 0; i < index; ++i) {
    const auto& t = d.items[static_cast<size_t>(i)].text;
    x += plat::TextWidthPixels(t.c_str(), static_cast<int>(t.size())) + 12;
  }
  const auto& t = d.items[static_cast<size_t>(index)].text;
  return RECT{x, 2, x + plat::TextWidthPixels(t.c_str(), static_cast<int>(t.size())) + 12, kTabHeight};
}

void Apply(TabItem& item, const TCITEMW& in) {
  if (in.mask & TCIF_TEXT) item.text = ToU16(in.pszText);
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
  if (in.mask & TCIF_IMAGE) item.image = in.iImage;
  // Only bits in dwStateMask change: state 5 with mask 3 and new bits 2 becomes 6.
  if (in.mask & TCIF_STATE) item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

}  // namespace

// True means the control is still there and the request was dealt with, even if the tab was
// already current or the parent refused. False means the index was invalid or the control's data
// is gone.
bool TabUserSelect(HWND tab, int index) {
  auto* d = ControlOf<TabData>(tab);
  if (d == nullptr || !Valid(*d, index)) return false;
  SetFocus(tab);
  d = ControlOf<TabData>(tab);
  if (d == nullptr || d->cur == index) return d != nullptr;
  NMHDR changing{};
  if (NotifyParent(tab, &changing, TCN_SELCHANGING) != 0) return true;  // refused: the tab stays
  d = ControlOf<TabData>(tab);
  // The index is checked again because the parent may have deleted items while handling
  // TCN_SELCHANGING.
  if (d == nullptr || !Valid(*d, index)) return false;
  // Set before TCN_SELCHANGE goes out, so a parent that asks for the selection in its handler gets
  // the new tab.
  d->cur = index;
  MarkInvalid(tab, nullptr);
  NMHDR changed{};
  NotifyParent(tab, &changed, TCN_SELCHANGE);
  return true;
}

LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(tab);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<TabData>();
  auto* d = dynamic_cast<TabData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(tab, message, wparam, lparam);
  const int index = static_cast<int>(static_cast<INT_PTR>(wparam));
  switch (message) {
    case TCM_INSERTITEMW: {
      auto* in = reinterpret_cast<const TCITEMW*>(lparam);
      if (in == nullptr || index < 0) return -1;
      TabItem item;
      Apply(item, *in);
      // An index past the end appends, and the answer is the place really used.
      const size_t at = std::min(static_cast<size_t>(index), d->items.size());
      d->items.insert(d->items.begin() + static_cast<std::ptrdiff_t>(at), item);
      // The first item becomes the current one. Later inserts at or before the current tab push it
      // along: with cur 1, inserting at 1 makes it 2, while -1 stays -1.
      if (d->items.size() == 1) d->cur = 0;
      else if (d->cur >= static_cast<int>(at)) ++d->cur;
      MarkInvalid(tab, nullptr);
      return static_cast<LRESULT>(at);
    }
    case TCM_SETITEMW: {
      auto* in = reinterpret_cast<const TCITEMW*>(lparam);
      if (in == nullptr || !Valid(*d, index)) return FALSE;
      Apply(d->items[static_cast<size_t>(index)], *in);
      MarkInvalid(tab, nullptr);
      return TRUE;
    }
    case TCM_GETITEMW: {
      auto* out = reinterpret_cast<TCITEMW*>(lparam);
      if (out == nullptr || !Valid(*d, index)) return FALSE;
      const TabItem& item = d->items[static_cast<size_t>(index)];
      if (out->mask & TCIF_PARAM) out->lParam = item.param;
      if (out->mask & TCIF_IMAGE) out->iImage = item.image;
      if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
      if ((out->mask & TCIF_TEXT) && out->pszText) CopyOut(item.text, out->pszText, out->cchTextMax);
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (!Valid(*d, index)) return FALSE;
      d->items.erase(d->items.begin() + index);
      // Deleting the current tab leaves none selected and does not notify the parent. Deleting an
      // earlier one moves the index down, so cur 2 becomes 1.
      if (d->cur == index) d->cur = -1;
      else if (d->cur > index) --d->cur;
      MarkInvalid(tab, nullptr);
      return TRUE;
    case TCM_DELETEALLITEMS:
      d->items.clear();
      d->cur = -1;
      MarkInvalid(tab, nullptr);
      return TRUE;
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(d->items.size());
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return d->cur;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      const int old = d->cur;
      // An invalid index, -1 included, leaves the selection as it was.
      if (!Valid(*d, index)) return -1;
      d->cur = index;
      MarkInvalid(tab, nullptr);
      return message == TCM_SETCURSEL ? old : 0;
    }
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect == nullptr || !Valid(*d, index)) return FALSE;
      *rect = ItemRect(*d, index);
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* rect = reinterpret_cast<RECT*>(lparam);
      if (rect == nullptr) return 0;
      // Zero wparam shrinks a window rectangle to the display area inside it, non-zero does the
      // reverse. With zero, 0,0,200,100 becomes 4,24,196,96.
      const LONG sign = wparam ? -1 : 1;
      rect->left += sign * 4;
      rect->right -= sign * 4;
      rect->top += sign * (kTabHeight + 4);
      rect->bottom -= sign * 4;
      return 0;
    }
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = d->images;
      d->images = reinterpret_cast<HIMAGELIST>(lparam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(d->images);
    case TCM_SETTOOLTIPS: d->tooltip = reinterpret_cast<HWND>(wparam); return 0;
    // The tooltip window may have been destroyed since it was set, so its handle is returned only
    // if Find still knows it.
    case TCM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(Find(d->tooltip) ? d->tooltip : nullptr);
    case WM_KEYDOWN: {
      NMTCKEYDOWN nm{};
      nm.wVKey = static_cast<WORD>(wparam);
      // The parent hears of the key before the selection moves, so the neighbouring tab is worked
      // out from the data as it stands afterwards.
      NotifyParent(tab, &nm.hdr, TCN_KEYDOWN);
      auto* again = ControlOf<TabData>(tab);
      if (again == nullptr) return 0;
      // With nothing selected cur is -1, so the right arrow picks tab 0. There is no wrapping at
      // either end.
      if (wparam == VK_RIGHT && again->cur + 1 < static_cast<int>(again->items.size())) TabUserSelect(tab, again->cur + 1);
      else if (wparam == VK_LEFT && again->cur > 0) TabUserSelect(tab, again->cur - 1);
      return 0;
    }
    // Without this answer a dialog's keyboard handling would take the arrow keys to move between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: PaintTab(tab); return 0;
    default: return DefWindowProcW(tab, message, wparam, lparam);
  }
}

}  // namespace plat::user
