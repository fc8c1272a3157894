// The preset comment tooltip of the selector's open list.
#include <dproc/combo_tip.h>

#include <cstring>

#include <plat/commctrl.h>
#include <plat/kernel.h>
#include <plat/memory.h>

#include <dproc/easy_set_ui.h>
#include <dproc/module_state.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Shows a preset's comment in a tracking tooltip beside the selected item while the selector's
// list is open. CBN_DROPDOWN starts a timer on the page, each tick runs ComboTip_Update, and
// CBN_CLOSEUP stops the timer and destroys the tooltip. All of it works on one ComboTipState,
// whose texts are keyed by combo index and so must be added again whenever the items change.
// Selection changes also move the mouse pointer on old systems.
constexpr int kMaxTipWidth = 1024;

// Returns the first text stored for the index, so an earlier entry wins over a later duplicate;
// null means the item has no text.
const ComboTipText* FindText(const ComboTipState* state, LONG index) {
  for (const ComboTipText* text = state->pFirst; text != nullptr; text = text->pNext)
    if (text->nIndex == index) return text;
  return nullptr;
}

// Clearing the handle makes a repeated call harmless and tells ComboTip_Update to create a new
// window for the next comment.
void DestroyTooltip(ComboTipState* state) {
  if (state->hTooltip != nullptr) DestroyWindow(state->hTooltip);
  state->hTooltip = nullptr;
}

// The summed heights of the items from the top index up to `item`.
LONG HeightAbove(HWND combo, LRESULT item) {
  // An item above the top index gives 0, not a negative height, so callers have to compare it with
  // the top index themselves.
  LONG sum = 0;
  for (LRESULT i = SendMessageW(combo, CB_GETTOPINDEX, 0, 0); i >= 0 && i < item; ++i)
    sum += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(i), 0));
  return sum;
}

// The open list's rectangle, else the control's with its bottom as the top.
RECT ListRect(HWND combo, bool* found) {
  RECT rect{};
  HWND list = FindWindowW(u"ComboLBox", nullptr);
  *found = list != nullptr;
  if (list != nullptr) {
    GetWindowRect(list, &rect);
  } else {
    GetWindowRect(combo, &rect);
    // With top equal to bottom, an item of positive height cannot fit, so ComboTip_Update keeps
    // the tip hidden when no list window is found.
    rect.top = rect.bottom;
  }
  return rect;
}

TOOLINFOW Tool(HWND page, const ComboTipText* text) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tip does not follow the mouse: it appears and moves only through TTM_TRACKACTIVATE and
  // TTM_TRACKPOSITION, at exactly the given screen position.
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = page;
  tool.lpszText = const_cast<LPWSTR>(text->pText);
  return tool;
}

bool CreateTooltip(ComboTipState* state, HWND page, TOOLINFOW* tool) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  state->hTooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr, Module().hInstance, nullptr);
  if (state->hTooltip == nullptr) return false;
  // Setting a maximum width also turns on line breaking, without which a tooltip stays on one
  // line.
  SendMessageW(state->hTooltip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  SendMessageW(state->hTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(tool));
  SendMessageW(state->hTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(tool));
  return true;
}

void Start(ComboTipState* state, HWND page, int control) {
  // No valid index equals -1, so the first selected item seen after opening counts as a change.
  state->nLastIndex = -1;
  state->hCombo = GetDlgItem(page, control);
  state->hOwner = page;
  // Adding the tick count varies the timer id between openings, so ComboTip_Update can drop a late
  // tick of an earlier timer by comparing ids.
  state->nTimerId = SetTimer(page, UINT_PTR(control) + GetTickCount(), kComboTipPeriod, ComboTip_TimerProc);
}

void Stop(ComboTipState* state) {
  state->hCombo = nullptr;
  DestroyTooltip(state);
  if (state->hOwner != nullptr && state->nTimerId != 0) KillTimer(state->hOwner, state->nTimerId);
  state->hOwner = nullptr;
  state->nTimerId = 0;
}

bool OldSystem() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(&version);
  // If the version call fails, the zeroed structure does not name the NT platform, and the system
  // counts as old.
  return version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion <= 4;
}

}  // namespace

BOOL ComboTip_AddText(ComboTipState* state, LONG index, LPCWSTR comment) {
  // GPTR zeroes the block, so pNext is already null and the new entry ends the list.
  auto* text = static_cast<ComboTipText*>(GlobalAlloc(GPTR, sizeof(ComboTipText)));
  if (text == nullptr) return FALSE;
  text->nIndex = index;
  CopyText(text->szText, comment, kEasySetCommentUnits + 1);
  // pText points into the entry's own buffer, so an entry must not be copied or moved as plain
  // bytes.
  text->pText = text->szText;
  ComboTipText** end = &state->pFirst;
  while (*end != nullptr) end = &(*end)->pNext;
  *end = text;
  return TRUE;
}

void ComboTip_OnCommand(ComboTipState* state, HWND page, WPARAM wparam) {
  const int control = LOWORD(wparam);
  switch (HIWORD(wparam)) {
    case CBN_SELCHANGE: ComboTip_FollowSelection(state, page, control); break;
    case CBN_DROPDOWN: Start(state, page, control); break;
    case CBN_CLOSEUP: Stop(state); break;
    default: break;
  }
}

void CALLBACK ComboTip_TimerProc(HWND window, UINT, UINT_PTR timer, DWORD) {
  // A timer callback carries no state pointer, so the state is reached through the page; a page
  // without a list ignores the tick.
  if (EasySetList* list = EasySet_PageList(GetPageContext(window))) ComboTip_Update(&list->Tip, window, timer);
}

void ComboTip_Update(ComboTipState* state, HWND page, UINT_PTR timer) {
  HWND combo = state->hCombo;
  if (combo == nullptr || timer != state->nTimerId) return;
  const LONG index = LONG(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  bool changed = index != state->nLastIndex;
  state->nLastIndex = index;
  const ComboTipText* text = index >= 0 ? FindText(state, index) : nullptr;
  // No selection, no entry or an empty comment removes the window altogether, not just its text.
  if (text == nullptr || text->pText[0] == 0) return DestroyTooltip(state);
  const LRESULT top = SendMessageW(combo, CB_GETTOPINDEX, 0, 0);
  bool found = false;
  const RECT list = ListRect(combo, &found);
  // With the list's top at 200, top index 3, selection 5 and items 18 high, y is 200 + 36 = 236
  // and bottom is 254.
  const LONG x = list.right, y = list.top + HeightAbove(combo, index);
  const LONG bottom = y + LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(index), 0));
  TOOLINFOW tool = Tool(page, text);
  if (state->hTooltip == nullptr) {
    if (!CreateTooltip(state, page, &tool)) return;
    // TTM_ADDTOOLW has just supplied this text, so the update below is not needed.
    changed = false;
  }
  if (changed) {
    SendMessageW(state->hTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(state->hTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // An item scrolled off above or cut by the lower edge hides the tip; the next tick shows it
  // again once the item fits.
  const bool visible = list.bottom >= bottom && index >= top;
  if (visible) SendMessageW(state->hTooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
  SendMessageW(state->hTooltip, TTM_TRACKACTIVATE, visible ? TRUE : FALSE, reinterpret_cast<LPARAM>(&tool));
}

void ComboTip_FollowSelection(ComboTipState*, HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  if (!SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) || !OldSystem()) return;
  POINT pointer{};
  GetCursorPos(&pointer);
  const LRESULT top = SendMessageW(combo, CB_GETTOPINDEX, 0, 0);
  if (top < 0) return;
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  bool found = false;
  const RECT list = ListRect(combo, &found);
  // A pointer outside the open list is left where it is.
  if (found && !(pointer.x >= list.left && pointer.x < list.right && pointer.y >= list.top && pointer.y < list.bottom))
    return;
  LONG y = list.top + HeightAbove(combo, selection);
  // A quarter of the height lands inside the item: top 200, two items of 16 above it, so y is 200
  // + 32 + 4 = 236.
  y += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(selection), 0)) / 4;
  SetCursorPos(pointer.x, y);
}

}  // namespace vx::dproc
