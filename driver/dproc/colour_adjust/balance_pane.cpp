// The balance pane (template 148): cyan, magenta, yellow and black of the
// current group of the colour adjustment, each a row of a colour swatch, a
// slider, an edit with its up-down control and the bound labels. A value is
// stored as soon as its edit holds a whole number in -9..+9; storing the
// pane checks the four in turn and refuses at the first that is not.
#include <iterator>

#include <dproc/colour_adjust.h>
#include <dproc/colour_adjust_panes.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

constexpr int kStopIcon = 2226;

struct BalanceRow {
  int swatch, label;
  ColourValueRow value;
  WORD bitmap;
  DWORD range_message;  // "MessageStr" entry of the range warning
  signed char OemColorBalance::*member;
  DWORD help;
};
// In the order the pane reads them: cyan, magenta, yellow, black.
constexpr BalanceRow kRows[] = {
    {1778, 1754, {1756, 1757, 1755, 1774, 1775, 0}, 457, 85, &OemColorBalance::nCyan, 6220},
    {1593, 1759, {1761, 1762, 1760, 1764, 1765, 0}, 459, 84, &OemColorBalance::nMagenta, 6230},
    {1596, 1766, {1771, 1772, 1767, 1768, 1770, 0}, 461, 83, &OemColorBalance::nYellow, 6240},
    {1598, 1481, {1487, 1488, 1483, 1484, 1485, 0}, 455, 86, &OemColorBalance::nBlack, 6250},
};
constexpr int kRowControls = 7;

// Every control of a row, swatch first.
void RowControls(const BalanceRow& row, int (&ids)[kRowControls]) {
  const int list[kRowControls] = {row.swatch,         row.label,          row.value.slider, row.value.low_label,
                                  row.value.high_label, row.value.edit, row.value.spin};
  for (int i = 0; i < kRowControls; ++i) ids[i] = list[i];
}

// The help map: every control of a row takes the row's context.
struct BalanceHelp {
  DWORD pairs[2 * (4 * kRowControls + 1) + 2] = {};
  BalanceHelp() {
    int at = 0;
    for (const BalanceRow& row : kRows) {
      int ids[kRowControls];
      RowControls(row, ids);
      for (int id : ids) pairs[at++] = DWORD(id), pairs[at++] = row.help;
    }
    pairs[at++] = IDC_DEFAULT_BUTTON;
    pairs[at++] = 9510;
  }
};
const BalanceHelp kHelpMap;

// The disable list: every row control and Default.
struct BalanceLocks {
  int ids[4 * kRowControls + 1] = {};
  BalanceLocks() {
    int at = 0;
    for (const BalanceRow& row : kRows) {
      int controls[kRowControls];
      RowControls(row, controls);
      for (int id : controls) ids[at++] = id;
    }
    ids[at] = IDC_DEFAULT_BUTTON;
  }
};
const BalanceLocks kLocks;

signed char* Member(const ColourGroup& group, const BalanceRow& row) {
  return group ? &(group.balance->*row.member) : nullptr;
}

void ShowValues(HWND pane) {
  const ColourGroup group = ColorAdjust_CurrentGroup(GetPageContext(pane));
  if (!group) return;
  for (const BalanceRow& row : kRows) ColorAdjust_ShowValue(pane, row.value, group.balance->*row.member);
}

// Filled only under the printer interface's sheet, the one host whose tabs
// show the pane. The pane notes that it was filled (GWLP_USERDATA 1).
void Refresh(HWND pane) {
  if (!IsSheetStateHost(GetPageContext(pane))) return;
  ColorAdjust_ApplyStrings(pane, kBalancePaneId, true);
  for (const BalanceRow& row : kRows) ColorAdjust_PrepareValueRow(pane, row.value);
  ShowValues(pane);
  SetWindowLongPtrW(pane, GWLP_USERDATA, 1);
}

// A row's edit into the group's member: FALSE for anything but a whole
// number in -9..+9; accepted without storing when there is no group.
bool ReadRow(HWND pane, const ColourGroup& group, const BalanceRow& row) {
  LONG value = 0;
  if (!ColorAdjust_ReadValue(pane, row.value.edit, &value)) return false;
  if (signed char* member = Member(group, row)) *member = static_cast<signed char>(value);
  return true;
}

// A pane never filled (never shown, or under an option-item host) holds no
// values of its own: it stores nothing and does not refuse, so that the
// Color Adjust dialog's OK is not blocked by edits nobody could see.
BOOL OnStore(HWND pane) {
  const ColourGroup group = ColorAdjust_CurrentGroup(GetPageContext(pane));
  if (GetWindowLongPtrW(pane, GWLP_USERDATA) == 0) {
    SetWindowLongPtrW(pane, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  for (const BalanceRow& row : kRows) {
    if (ReadRow(pane, group, row)) continue;
    ColorAdjust_RangeWarning(pane, row.value.edit, row.range_message);
    SetWindowLongPtrW(pane, DWLP_MSGRESULT, 0);
    return FALSE;
  }
  for (const BalanceRow& row : kRows) ReadRow(pane, group, row);
  SetWindowLongPtrW(pane, DWLP_MSGRESULT, 1);
  return TRUE;
}

void OnDefault(HWND pane) {
  const PageContext* page = GetPageContext(pane);
  FocusDlgItem(pane, IDC_DEFAULT_BUTTON);
  const ColourGroup to = ColorAdjust_DefaultGroup(page, false), from = ColorAdjust_DefaultGroup(page, true);
  const bool copied = to && from && ColorAdjust_CopyMembers(*to.balance, *from.balance, kRows);
  ColorAdjust_FinishDefault(pane, kBalancePaneId, copied, ShowValues);
}

BOOL OnDrawItem(HWND pane, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (item->CtlID == UINT(kStopIcon)) return ColorAdjust_DrawStopIcon(pane, item);
  for (const BalanceRow& row : kRows) {
    if (item->CtlID != UINT(row.swatch)) continue;
    ColorAdjust_DrawSwatch(item, row.bitmap);
    return TRUE;
  }
  return FALSE;
}

BOOL OnCommand(HWND pane, WPARAM wparam) {
  if (IsCommand(wparam, IDC_DEFAULT_BUTTON, BN_CLICKED)) {
    OnDefault(pane);
    return TRUE;
  }
  for (const BalanceRow& row : kRows) {
    if (!IsCommand(wparam, row.value.edit, EN_CHANGE)) continue;
    return ColorAdjust_OnValueEdit(pane, row.value, Member(ColorAdjust_CurrentGroup(GetPageContext(pane)), row));
  }
  return FALSE;
}

BOOL OnScroll(HWND pane, HWND slider) {
  for (const BalanceRow& row : kRows) {
    if (slider == nullptr || GetDlgItem(pane, row.value.slider) != slider) continue;
    return ColorAdjust_OnValueSlider(pane, row.value, Member(ColorAdjust_CurrentGroup(GetPageContext(pane)), row));
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_BalancePaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      ColorAdjust_InitPane(pane, lparam, &PageWork::hwndColAdjBalance, &kStopIcon, 1, false);
      return TRUE;
    case WM_DRAWITEM: return OnDrawItem(pane, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return ColorAdjust_AnswerHelp(message, wparam, lparam, kHelpMap.pairs);
    case WM_COMMAND: return OnCommand(pane, wparam);
    case WM_HSCROLL: return OnScroll(pane, reinterpret_cast<HWND>(lparam));
    case WM_COLORADJUST_REFRESH: Refresh(pane); return TRUE;
    case WM_COLORADJUST_STORE: return OnStore(pane);
    default: return FALSE;
  }
}

void ColorAdjust_UpdateBalancePane(const PageContext* page, int show) {
  const PageWork* work = GetPageWork(page);
  HWND pane = work != nullptr ? work->hwndColAdjBalance : nullptr;
  if (pane == nullptr) return;
  ColorAdjust_ShowStopIcons(pane, &kStopIcon, 1, show);
  DisableWithoutPermission(pane, page, kLocks.ids);
}

}  // namespace vx::dproc
