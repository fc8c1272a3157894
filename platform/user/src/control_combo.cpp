// Combo boxes (drop-down list and drop-down, owner-drawn with or without
// strings). The items live in the combo's list window (class ComboLBox, which
// GetComboBoxInfo hands out and modules may subclass): the CB_ item messages
// become LB_ messages to it. For the drop-down styles the list is a hidden
// top-level window owned by the combo box; when it drops down it is placed
// below the selection field at the top of the z-order, where FindWindowExW
// finds it, and it forwards WM_CTLCOLORLISTBOX through the combo box to the
// combo box's parent while it paints. The combo box's window is as high as its
// selection field; the template's height is the field and the list.
//
// CB_SETCURSEL is silent. A person's selection with the mouse sends
// CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP; by keyboard on a
// closed list CBN_SELCHANGE, CBN_SELENDOK. F4 and Alt+Up/Down open and close
// the list, and with the extended user interface (CB_SETEXTENDEDUI) the down
// arrow opens it while the arrows leave a closed list's selection alone. In
// an open list the arrows send CBN_SELCHANGE only; Enter closes it with
// CBN_SELENDOK, Escape and losing the focus with CBN_SELENDCANCEL, each
// followed by CBN_CLOSEUP. The selection is not put back on a cancel: the
// parent does that if it wants to.
#include <algorithm>

#include "control_paint.h"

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
  LONG listHeight = 0;  // the drop-down list's height
};

// The window is the selection field and its frame.
constexpr LONG kFieldFrame = 6;

bool OwnerDrawn(const Window& w) { return (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
bool HasStrings(const Window& w) { return !OwnerDrawn(w) || (w.style & CBS_HASSTRINGS); }
bool Editable(const Window& w) { return (w.style & 3) == CBS_DROPDOWN || (w.style & 3) == CBS_SIMPLE; }
bool DropsDown(const Window& w) { return (w.style & 3) != CBS_SIMPLE; }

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

// A drop-down combo box is as high as its field; the list gets the rest of
// the height it was made with.
void FitField(HWND combo, LONG made_height) {
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w == nullptr || d == nullptr || !DropsDown(*w)) return;
  const LONG field = static_cast<LONG>(d->fieldHeight) + kFieldFrame;
  if (made_height >= 0) d->listHeight = std::max(made_height - field, static_cast<LONG>(d->itemHeight));
  w->rect.bottom = w->rect.top + field;
}

void Create(HWND combo, Window& w) {
  const bool drops = DropsDown(w);
  DWORD list_style = WS_VSCROLL | WS_BORDER | (drops ? WS_POPUP : WS_CHILD | WS_VISIBLE);
  if (w.style & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
  if (w.style & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
  if (HasStrings(w)) list_style |= LBS_HASSTRINGS;
  if (w.style & CBS_SORT) list_style |= LBS_SORT;
  const bool editable = Editable(w);
  const LONG width = w.rect.right - w.rect.left;
  const LONG made_height = w.rect.bottom - w.rect.top;
  HWND list = CreateWindowExW(drops ? WS_EX_TOOLWINDOW : 0, u"ComboLBox", u"", list_style, 0, 20, width,
                              std::max<LONG>(made_height - 20, 16), combo,
                              drops ? nullptr : reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kListId)),
                              w.instance, nullptr);
  if (Window* lw = Find(list); lw && drops) lw->owner = combo;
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
  if (auto* d = ControlOf<ComboData>(combo)) SendMessageW(d->list, LB_SETITEMHEIGHT, 0, MAKELPARAM(d->itemHeight, 0));
  FitField(combo, made_height);
}

// The owner draws the selection field's item of an owner-drawn combo box.
void DrawOwnerItem(HWND combo, HDC dc) {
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
}

void Paint(HWND combo) {
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w == nullptr || d == nullptr) return;
  if (OwnerDrawn(*w))
    PaintComboField(combo, false, [combo](HDC dc) { DrawOwnerItem(combo, dc); });
  else
    PaintComboField(combo, d->edit != nullptr);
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

// Keeps the selection inside the open list's visible rows.
void ScrollToSelection(HWND combo) {
  const int cur = CurSel(combo);
  if (cur >= 0) ToList(combo, LB_SETCARETINDEX, static_cast<WPARAM>(cur), 0);
}

// The list below the selection field, as wide as the combo box or its
// dropped width, on top of every other window.
void PlaceList(HWND combo) {
  Window* w = Find(combo);
  auto* d = ControlOf<ComboData>(combo);
  if (w == nullptr || d == nullptr) return;
  RECT field{};
  GetWindowRect(combo, &field);
  const LONG width = std::max(static_cast<LONG>(d->droppedWidth), field.right - field.left);
  HWND list = d->list;
  SetWindowPos(list, nullptr, field.left, field.bottom, width, d->listHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  BringToTop(list);
  ShowWindow(list, SW_SHOWNA);
}

void Drop(HWND combo, bool show) {
  auto* d = ControlOf<ComboData>(combo);
  Window* w = Find(combo);
  if (d == nullptr || w == nullptr || d->dropped == show || !DropsDown(*w)) return;
  if (show) {
    NotifyCommand(combo, CBN_DROPDOWN);
    if (auto* again = ControlOf<ComboData>(combo)) {
      again->dropped = true;
      ScrollToSelection(combo);
      PlaceList(combo);
    }
  } else {
    d->dropped = false;
    ShowWindow(d->list, SW_HIDE);
    NotifyCommand(combo, CBN_CLOSEUP);
  }
}

// Closes an open list: CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP.
void CloseList(HWND combo, UINT ending) {
  NotifyCommand(combo, ending);
  Drop(combo, false);
}

void KeyDown(HWND combo, WPARAM key) {
  auto* d = ControlOf<ComboData>(combo);
  if (d == nullptr) return;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool toggle = key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP));
  if (d->dropped) {
    if (toggle || key == VK_RETURN) {
      CloseList(combo, CBN_SELENDOK);
    } else if (key == VK_ESCAPE) {
      CloseList(combo, CBN_SELENDCANCEL);
    } else {
      KeySelect(combo, key);
      ScrollToSelection(combo);
      if (auto* again = ControlOf<ComboData>(combo)) MarkInvalid(again->list, nullptr);
    }
    return;
  }
  if (toggle || (d->extendedUi && key == VK_DOWN)) {
    Drop(combo, true);
    return;
  }
  if (d->extendedUi && (key == VK_UP || key == VK_LEFT || key == VK_RIGHT)) return;
  KeySelect(combo, key);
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
      if (static_cast<INT_PTR>(wparam) == -1) {
        d.fieldHeight = LOWORD(lparam);
        FitField(combo, -1);
      } else {
        d.itemHeight = LOWORD(lparam);
        ToList(combo, LB_SETITEMHEIGHT, 0, MAKELPARAM(d.itemHeight, 0));
      }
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
      if (lparam) {
        auto* rect = reinterpret_cast<RECT*>(lparam);
        GetWindowRect(combo, rect);
        if (DropsDown(w)) rect->bottom += d.listHeight;
      }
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
    case WM_KEYDOWN: KeyDown(combo, wparam); return 0;
    case WM_CHAR:
      if (d->edit) return SendMessageW(d->edit, WM_CHAR, wparam, lparam);
      return 0;
    case WM_PASTE:
      if (d->edit) return SendMessageW(d->edit, WM_PASTE, wparam, lparam);
      return 0;
    case WM_ENABLE:
      // The edit field goes along, and repaints in its new state.
      if (d->edit) EnableWindow(d->edit, static_cast<BOOL>(wparam));
      return 0;
    case WM_SETFOCUS: NotifyCommand(combo, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
      if (d->dropped) CloseList(combo, CBN_SELENDCANCEL);
      NotifyCommand(combo, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (d->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_CTLCOLORLISTBOX:
      // The list paints: its parent chooses the colours.
      return (w->style & WS_CHILD) ? SendMessageW(w->parent, message, wparam, lparam) : 0;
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
