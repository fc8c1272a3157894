// Buttons: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons. BM_SETCHECK is silent. A click (the mouse pressed and
// released on the button) moves the focus to it, toggles an auto check box,
// checks an auto radio button and clears the other auto radio buttons of its
// WS_GROUP group, then sends BN_CLICKED; plain check boxes and radio buttons
// only send BN_CLICKED.
#include "control_paint.h"

namespace plat::user {
namespace {

// Runs the Button and Static window procedures, each over a small state object kept in the
// window's control slot. That object is made on WM_NCCREATE and found again by dynamic_cast, so a
// window without it falls through to DefWindowProcW. For buttons a press only records that the
// button is pushed; the release, or the space key directly, goes to Clicked, which changes checks
// by sending BM_SETCHECK and then notifies. Sends can run foreign handlers that destroy the
// window, so code that goes on after one mostly works from the handle and looks the state up
// again.
struct ButtonData : ControlData {
  UINT check = BST_UNCHECKED;
  // Set by a press or by BM_SETSTATE; WM_LBUTTONUP counts as a click only while it is set.
  bool pushed = false;
  HANDLE image = nullptr;
};

DWORD TypeOf(const Window& w) { return w.style & BS_TYPEMASK; }

// Types outside this list answer 0 to BM_GETCHECK and ignore BM_SETCHECK, whatever check value is
// still stored.
bool IsCheckable(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

// The other auto radio buttons of the window's group lose their check.
void ClearGroup(HWND button) {
  Window* w = Find(button);
  Window* parent = w ? Find(w->parent) : nullptr;
  if (parent == nullptr) return;
  // A copy, because the BM_SETCHECK sends below may run handlers that add or destroy siblings
  // while the loop walks the list.
  const std::vector<HWND> kids = parent->children;
  size_t at = 0;
  while (at < kids.size() && kids[at] != button) ++at;
  size_t start = at;
  // Walks back to the nearest sibling with WS_GROUP, the button itself included, or to the first
  // child if there is none. With children A (WS_GROUP), B, C, D (WS_GROUP) and C clicked, start
  // goes 2, 1, 0 and the loop below covers A to C.
  while (start > 0) {
    Window* s = Find(kids[start]);
    if (s && (s->style & WS_GROUP)) break;
    --start;
  }
  for (size_t i = start; i < kids.size(); ++i) {
    Window* s = Find(kids[i]);
    if (s == nullptr) continue;
    // Only a WS_GROUP after the clicked button ends the group; the one that opens it, at or before
    // the button, must not stop the loop. The class is not looked at yet, so a control of another
    // class can end the group too.
    if (i > at && (s->style & WS_GROUP)) break;
    if (kids[i] == button || !IsClass(*s, u"Button") || TypeOf(*s) != BS_AUTORADIOBUTTON) continue;
    SendMessageW(kids[i], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The window and its data are read only before the first send; after that just the handle is used,
// as a receiver may have destroyed both.
void Clicked(HWND button) {
  Window* w = Find(button);
  auto* data = ControlOf<ButtonData>(button);
  if (w == nullptr || data == nullptr) return;
  switch (TypeOf(*w)) {
    case BS_AUTOCHECKBOX:
      // An indeterminate check also becomes BST_CHECKED, since only BST_CHECKED toggles to
      // unchecked.
      SendMessageW(button, BM_SETCHECK, data->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
      SendMessageW(button, BM_SETCHECK, (data->check + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
      ClearGroup(button);
      break;
    default:
      break;
  }
  NotifyCommand(button, BN_CLICKED);
}

void PaintOwnerDrawn(HWND button) {
  Window* w = Find(button);
  auto* data = ControlOf<ButtonData>(button);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(button, &ps);
  if (w && data && TypeOf(*w) == BS_OWNERDRAW) {
    UINT state = 0;
    if (GetFocus() == button) state |= ODS_FOCUS;
    if (w->style & WS_DISABLED) state |= ODS_DISABLED;
    if (data->pushed) state |= ODS_SELECTED;
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(w->id), 0, ODA_DRAWENTIRE, state, button, dc, ps.rcPaint, 0};
    // The struct lives on this stack frame, so the parent may use it only during this synchronous
    // send.
    SendMessageW(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
  }
  EndPaint(button, &ps);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(button);
  if (w == nullptr) return 0;
  // The state must exist before the cast below; the message itself then goes on to DefWindowProcW
  // through the default case.
  if (message == WM_NCCREATE) w->control = std::make_unique<ButtonData>();
  auto* data = dynamic_cast<ButtonData*>(w->control.get());
  if (data == nullptr) return DefWindowProcW(button, message, wparam, lparam);
  switch (message) {
    case BM_GETCHECK: return IsCheckable(TypeOf(*w)) ? data->check : 0;
    case BM_SETCHECK:
      if (IsCheckable(TypeOf(*w))) {
        // Values above BST_INDETERMINATE count as checked, so 5 is stored as 1. The repaint is
        // asked for only when the stored value changes.
        const UINT wanted = static_cast<UINT>(wparam) > BST_INDETERMINATE ? BST_CHECKED : static_cast<UINT>(wparam);
        if (data->check != wanted) MarkInvalid(button, nullptr);
        data->check = wanted;
      }
      return 0;
    case BM_GETSTATE:
      // The check value sits in the low two bits beside the flags: checked, pushed and focused
      // gives 1 | 4 | 8 = 13.
      return (IsCheckable(TypeOf(*w)) ? data->check : 0) | (data->pushed ? BST_PUSHED : 0) |
             (GetFocus() == button ? BST_FOCUS : 0);
    case BM_SETSTATE:
      data->pushed = wparam != 0;
      MarkInvalid(button, nullptr);
      return 0;
    case BM_SETSTYLE:
      // Only the low word, with the BS_ bits, is replaced: 0x50010003 with wparam 9 becomes
      // 0x50010009, so WS_GROUP, WS_DISABLED and the other high-word styles survive.
      w->style = (w->style & 0xFFFF0000u) | static_cast<WORD>(wparam);
      if (LOWORD(lparam)) MarkInvalid(button, nullptr);
      return 0;
    case BM_SETIMAGE: {
      // The previous handle goes back to the caller; nothing here deletes either image.
      HANDLE old = data->image;
      data->image = reinterpret_cast<HANDLE>(lparam);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(data->image);
    case BM_CLICK:
      // Going through the mouse messages gives BM_CLICK the same focus move and the same refusal
      // of disabled buttons and group boxes.
      SendMessageW(button, WM_LBUTTONDOWN, 0, 0);
      SendMessageW(button, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
      if (TypeOf(*w) == BS_GROUPBOX || (w->style & WS_DISABLED)) return 0;
      SetFocus(button);
      // SetFocus sends focus messages whose handlers may destroy the button, so the state is
      // looked up again instead of using data.
      if (ControlOf<ButtonData>(button)) ControlOf<ButtonData>(button)->pushed = true;
      return 0;
    case WM_LBUTTONUP:
      if (!data->pushed) return 0;
      // Cleared before Clicked, so a BN_CLICKED handler already sees the button released and data
      // is not touched after the notification.
      data->pushed = false;
      Clicked(button);
      return 0;
    case WM_KEYDOWN:
      if (wparam == VK_SPACE && TypeOf(*w) != BS_GROUPBOX) Clicked(button);
      return 0;
    case WM_SETFOCUS:
      if (w->style & BS_NOTIFY) NotifyCommand(button, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & BS_NOTIFY) NotifyCommand(button, BN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE: {
      const DWORD type = TypeOf(*w);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_PAINT:
      if (TypeOf(*w) == BS_OWNERDRAW)
        PaintOwnerDrawn(button);
      else
        PaintButton(button, data->pushed);
      return 0;
    default: return DefWindowProcW(button, message, wparam, lparam);
  }
}

// Statics: text, icons and images, owner-drawn statics painting through
// WM_DRAWITEM, and STN_CLICKED for SS_NOTIFY.
namespace {
struct StaticData : ControlData {
  HANDLE image = nullptr;
};
}  // namespace

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(control);
  if (w == nullptr) return 0;
  if (message == WM_NCCREATE) w->control = std::make_unique<StaticData>();
  auto* data = dynamic_cast<StaticData*>(w->control.get());
  if (data == nullptr) return DefWindowProcW(control, message, wparam, lparam);
  switch (message) {
    case STM_SETICON:
    // The two messages carry the handle in different parameters but share one slot, so STM_GETICON
    // also returns what STM_SETIMAGE stored.
    case STM_SETIMAGE: {
      HANDLE old = data->image;
      data->image = message == STM_SETICON ? reinterpret_cast<HANDLE>(wparam) : reinterpret_cast<HANDLE>(lparam);
      MarkInvalid(control, nullptr);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(data->image);
    case WM_LBUTTONUP:
      if ((w->style & SS_NOTIFY) && !(w->style & WS_DISABLED)) NotifyCommand(control, STN_CLICKED);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: {
      if ((w->style & SS_TYPEMASK) != SS_OWNERDRAW) {
        PaintStatic(control, data->image);
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(control, &ps);
      DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(w->id), 0, ODA_DRAWENTIRE,
                         (w->style & WS_DISABLED) ? static_cast<UINT>(ODS_DISABLED) : 0u,
                         control, dc, ps.rcPaint, 0};
      SendMessageW(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
      EndPaint(control, &ps);
      return 0;
    }
    default: return DefWindowProcW(control, message, wparam, lparam);
  }
}

}  // namespace plat::user
