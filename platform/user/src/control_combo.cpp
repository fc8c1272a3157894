// Combo boxes (drop-down list and drop-down, owner-drawn with or without
// strings). The items live in the combo's list window (class ComboLBox, a
// hidden child that GetComboBoxInfo hands out and modules may subclass): the
// CB_ item messages become LB_ messages to it. CB_SETCURSEL is silent. A
// person's selection with the mouse sends CBN_DROPDOWN, CBN_SELCHANGE,
// CBN_SELENDOK, CBN_CLOSEUP; by keyboard CBN_SELCHANGE, CBN_SELENDOK.
#include "user_internal.h"

namespace plat::user {
namespace {

constexpr int kListId = 1000;
constexpr int kEditId = 1001;

struct ComboData : ControlData {
  HWND list = nullptr;
  HWND edit = nullptr;
  bool dropped = false;
  bool extendedUi = false;
  UINT fieldHeight = 18;
  UINT itemHeight = 16;
  UINT droppedWidth = 0;
};

bool OwnerDrawn(const Window& w) { return (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(const Window& w) { return !OwnerDrawn(w) || (w.style & CBS_HASSTRINGS); }
bool Editable(const Window& w) { return (w.style & 3) == CBS_DROPDOWN || (w.style & 3) == CBS_SIMPLE; }

LRESULT ToList(HWND combo, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* d = ControlOf<ComboData>(combo);
  return d ? SendMessageW(d->list, message, wparam, lparam) : CB_ERR;
}

int CurSel(HWND combo) { return static_cast<int>(ToList(combo, LB_GETCURSEL, 0, 0)); }

// The selection field shows the selected item's text.
void ShowSelection(HWND combo) {
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w == nullptr || d == nullptr) return;
  std::u16string text;
  const int cur = CurSel(combo);
  if (cur >= 0 && HasStrings(*w)) {
    const auto length = ToList(combo, LB_GETTEXTLEN, static_cast<WPARAM>(cur), 0);
    if (length > 0) {
      text.assign(static_cast<size_t>(length) + 1, u'\0');
      ToList(combo, LB_GETTEXT, static_cast<WPARAM>(cur), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(length));
    }
  }
  if (d->edit) SetTextSilently(d->edit, text);
  SetTextSilently(combo, text);
}

LRESULT SetCurSel(HWND combo, WPARAM index) {
  const LRESULT result = ToList(combo, LB_SETCURSEL, index, 0);
  ShowSelection(combo);
  return result;
}

void Measure(HWND combo) {
  Window* w = Find(combo);
  if (w == nullptr || !(w->style & CBS_OWNERDRAWFIXED)) return;
  // The selection field first (item -1), then the list items.
  for (UINT item : {static_cast<UINT>(-1), 0u}) {
    auto* d = ControlOf<ComboData>(combo);
    Window* again = Find(combo);
    if (d == nullptr || again == nullptr) return;
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(again->id), item,
                          static_cast<UINT>(again->rect.right - again->rect.left),
                          item == static_cast<UINT>(-1) ? d->fieldHeight : d->itemHeight, 0};
    SendMessageW(again->parent, WM_MEASUREITEM, static_cast<WPARAM>(again->id), reinterpret_cast<LPARAM>(&mis));
    if (auto* after = ControlOf<ComboData>(combo))
      (item == static_cast<UINT>(-1) ? after->fieldHeight : after->itemHeight) = mis.itemHeight;
  }
}

void Create(HWND combo, Window& w) {
  DWORD list_style = WS_CHILD | WS_VSCROLL;
  if (w.style & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
  if (w.style & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
  if (HasStrings(w)) list_style |= LBS_HASSTRINGS;
  if (w.style & CBS_SORT) list_style |= LBS_SORT;
  const bool editable = Editable(w);
  const LONG width = w.rect.right - w.rect.left;
  HWND list = CreateWindowExW(0, u"ComboLBox", u"", list_style, 0, 20, width, 100, combo,
                              reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kListId)), w.instance, nullptr);
  HWND edit = nullptr;
  if (editable) {
    edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, width - 18, 18, combo,
                           reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kEditId)), w.instance, nullptr);
  }
  if (auto* d = ControlOf<ComboData>(combo)) {
    d->list = list;
    d->edit = edit;
  }
  Measure(combo);
}

void Paint(HWND combo) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(combo, &ps);
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w && d && OwnerDrawn(*w)) {
    const int cur = CurSel(combo);
    UINT state = ODS_COMBOBOXEDIT;
    if (GetFocus() == combo) state |= ODS_SELECTED | ODS_FOCUS;
    if (w->style & WS_DISABLED) state |= ODS_DISABLED;
    const ULONG_PTR data = cur >= 0 ? static_cast<ULONG_PTR>(ToList(combo, LB_GETITEMDATA, static_cast<WPARAM>(cur), 0)) : 0;
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(w->id), static_cast<UINT>(cur), ODA_DRAWENTIRE, state,
                       combo, dc, RECT{3, 3, w->rect.right - w->rect.left - 20, 3 + static_cast<LONG>(d->fieldHeight)},
                       data};
    SendMessageW(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
  }
  EndPaint(combo, &ps);
}

void KeySelect(HWND combo, WPARAM key) {
  const int count = static_cast<int>(ToList(combo, LB_GETCOUNT, 0, 0));
  const int cur = CurSel(combo);
  int next = cur;
  if (key == VK_DOWN || key == VK_RIGHT) next = cur + 1;
  else if (key == VK_UP || key == VK_LEFT) next = cur < 0 ? 0 : cur - 1;
  else if (key == VK_HOME) next = 0;
  else if (key == VK_END) next = count - 1;
  if (next == cur || next < 0 || next >= count) return;
  SetCurSel(combo, static_cast<WPARAM>(next));
  NotifyCommand(combo, CBN_SELCHANGE);
  auto* d = ControlOf<ComboData>(combo);
  if (d && !d->dropped) NotifyCommand(combo, CBN_SELENDOK);
}

void Drop(HWND combo, bool show) {
  auto* d = ControlOf<ComboData>(combo);
  if (d == nullptr || d->dropped == show) return;
  if (show) {
    NotifyCommand(combo, CBN_DROPDOWN);
    if (auto* again = ControlOf<ComboData>(combo)) again->dropped = true;
  } else {
    d->dropped = false;
    NotifyCommand(combo, CBN_CLOSEUP);
  }
}

LRESULT ItemMessage(HWND combo, Window& w, ComboData& d, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case CB_ADDSTRING: return ToList(combo, LB_ADDSTRING, 0, lparam);
    case CB_INSERTSTRING: return ToList(combo, LB_INSERTSTRING, wparam, lparam);
    case CB_DELETESTRING: {
      const LRESULT r = ToList(combo, LB_DELETESTRING, wparam, 0);
      ShowSelection(combo);
      return r;
    }
    case CB_RESETCONTENT:
      ToList(combo, LB_RESETCONTENT, 0, 0);
      ShowSelection(combo);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(combo, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return CurSel(combo);
    case CB_SETCURSEL: return SetCurSel(combo, wparam);
    case CB_GETLBTEXT: return ToList(combo, LB_GETTEXT, wparam, lparam);
    case CB_GETLBTEXTLEN: return ToList(combo, LB_GETTEXTLEN, wparam, 0);
    case CB_GETITEMDATA: return ToList(combo, LB_GETITEMDATA, wparam, 0);
    case CB_SETITEMDATA: return ToList(combo, LB_SETITEMDATA, wparam, lparam);
    case CB_FINDSTRING: return ToList(combo, LB_FINDSTRING, wparam, lparam);
    case CB_FINDSTRINGEXACT: return ToList(combo, LB_FINDSTRINGEXACT, wparam, lparam);
    case CB_SELECTSTRING: {
      const LRESULT found = ToList(combo, LB_FINDSTRING, wparam, lparam);
      if (found < 0) return CB_ERR;
      return SetCurSel(combo, static_cast<WPARAM>(found));
    }
    case CB_SHOWDROPDOWN: Drop(combo, wparam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return d.dropped;
    case CB_SETITEMHEIGHT:
      if (static_cast<INT_PTR>(wparam) == -1) d.fieldHeight = LOWORD(lparam);
      else d.itemHeight = LOWORD(lparam);
      return CB_OKAY;
    case CB_GETITEMHEIGHT: return static_cast<INT_PTR>(wparam) == -1 ? d.fieldHeight : d.itemHeight;
    case CB_SETEXTENDEDUI: d.extendedUi = wparam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return d.extendedUi;
    case CB_LIMITTEXT: return d.edit ? (SendMessageW(d.edit, EM_LIMITTEXT, wparam, 0), TRUE) : CB_ERR;
    case CB_GETEDITSEL: return d.edit ? SendMessageW(d.edit, EM_GETSEL, wparam, lparam) : CB_ERR;
    case CB_SETEDITSEL:
      return d.edit ? (SendMessageW(d.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lparam))),
                                    static_cast<SHORT>(HIWORD(lparam))), TRUE)
                    : CB_ERR;
    case CB_GETDROPPEDCONTROLRECT:
      if (lparam) GetWindowRect(combo, reinterpret_cast<RECT*>(lparam));
      return TRUE;
    case CB_SETDROPPEDWIDTH: d.droppedWidth = static_cast<UINT>(wparam); return d.droppedWidth;
    case CB_GETDROPPEDWIDTH: return d.droppedWidth ? d.droppedWidth : static_cast<UINT>(w.rect.right - w.rect.left);
    case CB_GETTOPINDEX: return ToList(combo, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return ToList(combo, LB_SETTOPINDEX, wparam, 0) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_INITSTORAGE: return static_cast<LRESULT>(wparam);
    case CB_GETCOMBOBOXINFO: return GetComboBoxInfo(combo, reinterpret_cast<PCOMBOBOXINFO>(lparam));
    default: return DefWindowProcW(combo, message, wparam, lparam);
  }
}

}  // namespace

bool ComboUserSelect(HWND combo, int index) {
  if (index < 0 || index >= static_cast<int>(ToList(combo, LB_GETCOUNT, 0, 0))) return false;
  SetFocus(combo);
  Drop(combo, true);
  SetCurSel(combo, static_cast<WPARAM>(index));
  NotifyCommand(combo, CBN_SELCHANGE);
  NotifyCommand(combo, CBN_SELENDOK);
  Drop(combo, false);
  return true;
}

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(combo);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) {
    w->control = std::make_unique<ComboData>();
    return TRUE;  // the text comes from the selection, not the title
  }
  auto* d = dynamic_cast<ComboData*>(w->control.get());
  if (d == nullptr) return DefWindowProcW(combo, message, wparam, lparam);
  if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO)
    return ItemMessage(combo, *w, *d, message, wparam, lparam);
  switch (message) {
    case WM_CREATE: Create(combo, *w); return 0;
    case WM_SETTEXT:
      if (d->edit) {
        SetTextSilently(d->edit, ToU16(reinterpret_cast<LPCWSTR>(lparam)));
        SetTextSilently(combo, ToU16(reinterpret_cast<LPCWSTR>(lparam)));
        return TRUE;
      } else {
        const LRESULT found = ToList(combo, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lparam);
        if (found < 0) return CB_ERR;
        SetCurSel(combo, static_cast<WPARAM>(found));
        return TRUE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (d->edit) return SendMessageW(d->edit, message, wparam, lparam);
      return DefWindowProcW(combo, message, wparam, lparam);
    case WM_COMMAND:
      // The edit field's changes become the combo's edit notifications.
      if (d->edit && reinterpret_cast<HWND>(lparam) == d->edit) {
        if (HIWORD(wparam) == EN_UPDATE) NotifyCommand(combo, CBN_EDITUPDATE);
        if (HIWORD(wparam) == EN_CHANGE) {
          if (Window* again = Find(combo); again && Find(d->edit)) again->text = Find(d->edit)->text;
          NotifyCommand(combo, CBN_EDITCHANGE);
        }
      }
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_F4) {
        Drop(combo, !d->dropped);
        return 0;
      }
      KeySelect(combo, wparam);
      return 0;
    case WM_CHAR:
      if (d->edit) return SendMessageW(d->edit, WM_CHAR, wparam, lparam);
      return 0;
    case WM_PASTE:
      if (d->edit) return SendMessageW(d->edit, WM_PASTE, wparam, lparam);
      return 0;
    case WM_SETFOCUS: NotifyCommand(combo, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
      if (d->dropped) Drop(combo, false);
      NotifyCommand(combo, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: Paint(combo); return 0;
    default: return DefWindowProcW(combo, message, wparam, lparam);
  }
}

}  // namespace plat::user

extern "C" BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  using namespace plat::user;
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w == nullptr || d == nullptr || info == nullptr || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  const LONG width = w->rect.right - w->rect.left;
  const LONG height = w->rect.bottom - w->rect.top;
  info->rcItem = RECT{3, 3, width - 20, height - 3};
  info->rcButton = RECT{width - 20, 0, width, height};
  info->stateButton = 0;
  info->hwndCombo = combo;
  info->hwndItem = d->edit ? d->edit : combo;
  info->hwndList = d->list;
  return TRUE;
}
