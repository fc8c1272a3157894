// The common first handler of every page and sub-dialog message: drop-down
// lists with the extended keyboard interface, the tooltip beside the
// highlighted item of an open list, and the selection restored when a list
// closes without a choice.
#include <plat/commctrl.h>
#include <plat/kernel.h>

#include <dproc/dialog_services.h>
#include <dproc/option_tooltips.h>
#include <vx/static_choice_lists.h>

namespace vx::dproc {
namespace {

// Watches the combo box notifications of a dialog and keeps one tooltip beside the open list.
// CommonDlgPreProc switches on the extended interface at WM_INITDIALOG; later CBN_DROPDOWN starts
// a timer through OpenList, each tick lets ShowItemTooltip follow the highlighted item, and
// CBN_CLOSEUP ends both through CloseList. KeepSelection runs beside this and remembers the
// selection at opening to restore it on a cancel. All of it shares g_drop, which has room for a
// single open list.
constexpr UINT kTooltipPeriod = 100;
constexpr int kDuplexCombo = 1286;
constexpr int kMaxTipWidth = 1024;
constexpr int kClassNameUnits = 32;

// One list open at a time, for the whole process.
struct DropDownState {
  HWND combo = nullptr;
  HWND dialog = nullptr;
  UINT_PTR timer = 0;
  HWND tooltip = nullptr;
  // The item the tooltip was last shown for; -1 makes the next item count as changed.
  LRESULT shown_item = -1;
  // -1 when there is nothing to restore.
  LRESULT open_selection = -1;
};
DropDownState g_drop;

// The comparison ignores case, so the system's "ComboBox" matches.
bool IsComboBox(HWND window) {
  WCHAR name[kClassNameUnits] = {};
  GetClassNameW(window, name, kClassNameUnits);
  return lstrcmpiW(name, u"COMBOBOX") == 0;
}

// Resets shown_item too, so that a tooltip created later gets its text sent again.
void DestroyItemTooltip() {
  if (g_drop.tooltip != nullptr) DestroyWindow(g_drop.tooltip);
  g_drop.tooltip = nullptr;
  g_drop.shown_item = -1;
}

// The option value of a combo item: its data, for the duplex combo box the
// value of the duplex choice at that row.
bool OptionValue(HWND combo, LRESULT item, LONG* value) {
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0);
  // The comma expression stores the value and then returns true.
  if (GetDlgCtrlID(combo) != kDuplexCombo) return *value = LONG(data), true;
  const OptionEntry* rows = FindStaticChoiceList(u"DoubleSides");
  // For the duplex combo box the item data is a row number: data 2 yields the value of the third
  // row. A number past the last row, or no list, gives false and so no tooltip.
  for (LRESULT row = 0; rows != nullptr && OptionIsRow(&rows->head); ++row, ++rows)
    if (row == data) return *value = rows->head.nValue, true;
  return false;
}

// Each backslash-n pair becomes a blank and a line break.
void BreakLines(LPWSTR text) {
  for (DWORD i = 0; text[i] != 0 && text[i + 1] != 0; ++i)
    if (text[i] == u'\\' && text[i + 1] == u'n') text[i] = u' ', text[i + 1] = u'\n';
}

// Beside the highlighted item: the right edge of the open list, at the top of
// the item.
POINT TooltipPosition(HWND combo, LRESULT item) {
  RECT rect{};
  POINT at{};
  if (HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr)) {
    GetWindowRect(list, &rect);
    at = {rect.right, rect.top};
  } else {
    GetWindowRect(combo, &rect);
    at = {rect.right, rect.bottom};
  }
  // Only rows scrolled into view count: with row 3 at the top, item 5 and rows of 16 pixels, the
  // tooltip sits 32 pixels below the list's top. The test for 0 stops on an error from
  // CB_GETTOPINDEX.
  for (LRESULT i = SendMessageW(combo, CB_GETTOPINDEX, 0, 0); i >= 0 && i < item; ++i)
    at.y += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(i), 0));
  return at;
}

bool EnsureTooltip(HWND dialog, LPWSTR text) {
  if (g_drop.tooltip != nullptr) return true;
  g_drop.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
  if (g_drop.tooltip == nullptr) return false;
  // A maximum width is what makes a tooltip honour line breaks in its text.
  SendMessageW(g_drop.tooltip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // Tracking leaves showing and hiding to TTM_TRACKACTIVATE, and absolute puts the tooltip exactly
  // at the given point.
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  // The tool is known by this window and an id of 0; ShowItemTooltip must fill in the same pair to
  // reach it.
  tool.hwnd = dialog;
  tool.lpszText = text;
  SendMessageW(g_drop.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return true;
}

// While the list is open CB_GETCURSEL gives the highlighted item. An item without a tooltip text
// removes the one on display.
void ShowItemTooltip(HWND dialog, HWND combo) {
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const bool changed = item != g_drop.shown_item;
  LONG value = 0;
  OptionTooltip* tip = item >= 0 && OptionValue(combo, item, &value) ? FindOptionTooltip(GetDlgCtrlID(combo), value)
                                                                     : nullptr;
  if (tip == nullptr || tip->szText[0] == 0) return DestroyItemTooltip();
  BreakLines(tip->szText);
  const POINT at = TooltipPosition(combo, item);
  if (!EnsureTooltip(dialog, tip->szText)) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = dialog;
  tool.lpszText = tip->szText;
  // New text is sent only when the item changes; the position is sent on every tick, so the
  // tooltip follows a scrolled list.
  if (changed) {
    SendMessageW(g_drop.tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(g_drop.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(g_drop.tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessageW(g_drop.tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(g_drop.tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  g_drop.shown_item = item;
}

void CALLBACK ItemTooltipTimer(HWND dialog, UINT, UINT_PTR, DWORD) {
  // A timer message already queued can still arrive after KillTimer; the null combo box set by
  // CloseList makes it harmless.
  if (g_drop.combo != nullptr) ShowItemTooltip(dialog, g_drop.combo);
}

void OpenList(HWND dialog, HWND combo) {
  if (g_drop.timer != 0 && g_drop.dialog != nullptr) KillTimer(g_drop.dialog, g_drop.timer);
  g_drop.combo = combo;
  g_drop.dialog = dialog;
  // The control id serves as timer id, and CloseList stops the timer by it.
  g_drop.timer = SetTimer(dialog, UINT_PTR(GetDlgCtrlID(combo)), kTooltipPeriod, ItemTooltipTimer);
}

void CloseList(HWND dialog, HWND combo) {
  g_drop.combo = nullptr;
  DestroyItemTooltip();
  KillTimer(dialog, UINT_PTR(GetDlgCtrlID(combo)));
  g_drop.timer = 0;
  g_drop.dialog = nullptr;
}

// Windows 2000 reports 5.0 and is the first that does not count as old.
bool OldSystem() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  GetVersionExW(&version);
  return version.dwPlatformId != VER_PLATFORM_WIN32_NT || version.dwMajorVersion < 5;
}

// NT 4 and Windows 9x: the pointer follows a keyboard selection in the open list.
void MovePointerToSelection(HWND combo) {
  // The selection can also change with the list closed; the pointer then stays.
  if (!OldSystem() || !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) return;
  POINT pointer{};
  GetCursorPos(&pointer);
  RECT rect{};
  HWND list = FindWindowExW(nullptr, nullptr, u"ComboLBox", nullptr);
  LONG y = 0;
  if (list != nullptr) {
    GetWindowRect(list, &rect);
    const bool inside = pointer.x >= rect.left && pointer.x < rect.right && pointer.y >= rect.top && pointer.y < rect.bottom;
    // A pointer outside the list is left alone.
    if (!inside) return;
    y = rect.top;
  } else {
    GetWindowRect(combo, &rect);
    y = rect.bottom;
  }
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  for (LRESULT i = SendMessageW(combo, CB_GETTOPINDEX, 0, 0); i >= 0 && i < selection; ++i)
    y += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(i), 0));
  // A quarter of a row further down puts the pointer inside the row, not on its edge: top 200, two
  // rows of 16 and 4 give 236.
  y += LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)) / 4;
  SetCursorPos(pointer.x, y);
}

// A list closed without a choice shows the selection it had when it opened.
void KeepSelection(HWND combo, UINT code) {
  if (!SendMessageW(combo, CB_GETEXTENDEDUI, 0, 0)) return;
  if (code == CBN_DROPDOWN) {
    g_drop.open_selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  } else if (code == CBN_SELENDOK) {
    g_drop.open_selection = -1;
  } else if (code == CBN_SELENDCANCEL) {
    // Posted, so it takes effect after the combo box has finished with this notification.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog is not told of a new choice.
    if (g_drop.open_selection >= 0) PostMessageW(combo, CB_SETCURSEL, WPARAM(g_drop.open_selection), 0);
    g_drop.open_selection = -1;
  }
}

// Reaches the dialog's direct children that exist at WM_INITDIALOG; a combo box created later
// keeps the standard keys. With the extended interface the down arrow opens the list and F4 does
// not.
void UseExtendedInterface(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsComboBox(child) && (GetWindowLongW(child, GWL_STYLE) & 3) != 0)
      SendMessageW(child, CB_SETEXTENDEDUI, TRUE, 0);
  }
}

}  // namespace

// Null while no list is open.
HWND DropDownCombo() { return g_drop.combo; }

void CommonDlgPreProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) return UseExtendedInterface(dialog);
  if (message != WM_COMMAND) return;
  HWND combo = reinterpret_cast<HWND>(lparam);
  // The class must be checked before the code is read, because codes overlap between control
  // classes: 1 is CBN_SELCHANGE and also LBN_SELCHANGE. Menu commands carry no window and end
  // here.
  if (combo == nullptr || !IsComboBox(combo)) return;
  const UINT code = HIWORD(wparam);
  if (code == CBN_DROPDOWN) OpenList(dialog, combo);
  else if (code == CBN_CLOSEUP) CloseList(dialog, combo);
  else if (code == CBN_SELCHANGE) MovePointerToSelection(combo);
  KeepSelection(combo, code);
}

}  // namespace vx::dproc
