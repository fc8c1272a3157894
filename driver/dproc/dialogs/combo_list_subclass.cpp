// The combo box subclass that shows the full text of the selected item beside
// the open list while the list paints.
#include <plat/commctrl.h>

#include <dproc/dialog_services.h>

namespace vx::dproc {
namespace {

constexpr int kItemTextUnits = 256;  // 255 characters and the terminator

HWND CreateItemTooltip(HWND combo) {
  HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, combo, nullptr, nullptr, nullptr);
  if (tooltip == nullptr) return nullptr;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = combo;
  tool.lpszText = const_cast<LPWSTR>(u"");
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return tooltip;
}

// While the list paints: the selected item's text at the combo box's right
// edge, on the item's row when that row lies in the list window.
void ShowSelectedText(HWND combo, HWND list, PageWork* work) {
  if (work->hComboTooltip == nullptr) work->hComboTooltip = CreateItemTooltip(combo);
  if (work->hComboTooltip == nullptr) return;
  RECT combo_rect{}, list_rect{};
  GetWindowRect(combo, &combo_rect);
  GetWindowRect(list, &list_rect);
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const LRESULT top = SendMessageW(combo, CB_GETTOPINDEX, 0, 0);
  const LONG height = LONG(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  const LONG y = combo_rect.bottom + LONG(selection - top) * height;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = combo;
  WCHAR text[kItemTextUnits] = {};
  if (selection < 0 || y < list_rect.top || y > list_rect.bottom - height) {
    SendMessageW(work->hComboTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(selection), 0);
  if (length >= 0 && length < kItemTextUnits)
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(selection), reinterpret_cast<LPARAM>(text));
  tool.lpszText = text;
  SendMessageW(work->hComboTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(work->hComboTooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(combo_rect.right, y));
  SendMessageW(work->hComboTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

LRESULT CALLBACK ComboListSubclassProc(HWND combo, UINT message, WPARAM wparam, LPARAM lparam) {
  PageWork* work = GetPageWork(GetPageContext(GetParent(combo)));
  if (work == nullptr || work->pfnComboPrevProc == nullptr) return DefWindowProcW(combo, message, wparam, lparam);
  if (message == WM_CTLCOLORLISTBOX && lparam != 0) ShowSelectedText(combo, reinterpret_cast<HWND>(lparam), work);
  return CallWindowProcW(work->pfnComboPrevProc, combo, message, wparam, lparam);
}

}  // namespace vx::dproc
