// The matching pane (template 147): the colour matching type of the
// current group and, under the printer interface's sheet, its brightness,
// contrast and saturation with a sample picture each.
#include <iterator>

#include <vx/static_choice_lists.h>

#include <dproc/adjusted_sample.h>
#include <dproc/colour_adjust.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Runs the pane as one dialog procedure whose handlers edit the colour match record of the current
// group. The record is looked up again for each message, so a handler follows whatever group is
// chosen then and must cope with there being none. A table of three rows drives filling, reading,
// scrolling and drawing, so the numeric rows share one path. Refresh fills the controls from the
// record, edits and choices write into it at once, and store checks the edits again before
// answering. Default copies member by member and leaves the constraint pass and notification to
// the shared finishing step.
constexpr int kTypeList = 1744, kDefault = 1032;
// Runs parallel to kValues: OnDrawItem uses one index for both, so the two must keep the same
// order.
constexpr int kSamples[] = {2024, 2025, 2026};
const int kStopIcons[] = {2231, 2232, 2233, 2281};
// Leaves out 2281, which belongs with the type list and must not be shown or hidden along with the
// value rows.
const int kValueStopIcons[] = {2231, 2232, 2233};
// The rows an option-item host does not show.
const int kValueControls[] = {2024, 2231, 1452, 1733, 1456, 1457, 1453, 1454, 1455, 2025, 2232, 1458, 1734, 1462,
                              1463, 1459, 1460, 1461, 2026, 2233, 1470, 1472, 1474, 1476, 1478, 1479, 1480};
const int kDisableList[] = {1742, 1744, 1452, 1733, 1456, 1457, 1453, 1454, 1458, 1734, 1462,
                            1463, 1459, 1460, 1470, 1472, 1474, 1476, 1478, 1479, 1032};
// Pairs of control id and help id, closed by a pair of zeros.
const DWORD kHelpIds[] = {1742, 6180, 1744, 6180, 2281, 6180, 1452, 6190, 1733, 6190, 1456, 6190, 1457, 6190,
                          1453, 6190, 1454, 6190, 1455, 6190, 1458, 6310, 1734, 6310, 1462, 6310, 1463, 6310,
                          1459, 6310, 1460, 6310, 1461, 6310, 1470, 6320, 1472, 6320, 1474, 6320, 1476, 6320,
                          1478, 6320, 1479, 6320, 1480, 6320, 1032, 9510, 0,    0};

// Brightness, contrast and saturation: their controls, member, range
// message and sample picture with its mask.
struct MatchValue {
  ColourValueRow row;
  // A pointer to member rather than an address, so the same constant row works on whichever
  // group's record is current.
  signed char OemColorMatch::*member;
  DWORD range_message;
  WORD picture, mask;
};
const MatchValue kValues[] = {
    {{1453, 1454, 1733, 1456, 1457, 2024}, &OemColorMatch::nBrightness, 80, 485, 486},
    {{1459, 1460, 1734, 1462, 1463, 2025}, &OemColorMatch::nContrast, 81, 489, 490},
    {{1478, 1479, 1472, 1474, 1476, 2026}, &OemColorMatch::nSaturation, 82, 487, 488},
};

// Null when there is no current group; callers have to test for it.
OemColorMatch* GroupMatch(HWND pane) { return ColorAdjust_CurrentGroup(GetPageContext(pane)).match; }

// Passes the missing group on as null, which the edit and slider handlers receive as their member.
signed char* Member(HWND pane, const MatchValue& value) {
  OemColorMatch* match = GroupMatch(pane);
  return match != nullptr ? &(match->*value.member) : nullptr;
}

// Without a group the selection is cleared, so the list does not go on showing the type of an
// earlier group.
void ShowMatchType(HWND pane) {
  if (const OemColorMatch* match = GroupMatch(pane)) ColorAdjust_SelectValue(pane, kTypeList, match->nType);
  else SendDlgItemMessageW(pane, kTypeList, CB_SETCURSEL, WPARAM(-1), 0);
}

// Unlike the type list, the value rows keep what they show when there is no group.
void ShowMatchValues(HWND pane) {
  const OemColorMatch* match = GroupMatch(pane);
  if (match == nullptr) return;
  for (const MatchValue& value : kValues) ColorAdjust_ShowValue(pane, value.row, match->*value.member);
}

void ShowAll(HWND pane) {
  ShowMatchType(pane);
  ShowMatchValues(pane);
}

// The rows are hidden once here for an option-item host; ColorAdjust_UpdateMatchPane keeps to the
// same condition so that it does not bring their icons back.
void OnInit(HWND pane, LPARAM context) {
  const PageContext* page = ColorAdjust_InitPane(pane, context, &PageWork::hwndColAdjMatch, kStopIcons,
                                                 int(std::size(kStopIcons)), true);
  if (IsSheetStateHost(page)) return;
  for (int id : kValueControls)
    if (GetDlgItem(pane, id) != nullptr) ShowDlgItem(pane, id, FALSE);
}

// The list has to be filled before ShowAll, because selecting a type searches the rows already in
// the list. The value rows are likewise prepared before numbers are put into them.
void OnRefresh(HWND pane) {
  ColorAdjust_ApplyStrings(pane, kMatchPaneId, true);
  for (const MatchValue& value : kValues) ColorAdjust_PrepareValueRow(pane, value.row);
  ColorAdjust_FillList(pane, kTypeList, FindStaticChoiceList(u"ColAdj_ColorMatchType"));
  ShowAll(pane);
}

// Reads the three edits in order, storing each good value; at the first
// that is out of range the warning, the focus on it and FALSE. Without a
// group nothing is read.
bool ValidateMatch(HWND pane) {
  if (GroupMatch(pane) == nullptr) return true;
  // Nothing is rolled back on failure: if contrast is out of range, the brightness just read stays
  // in the group and saturation is not read.
  for (const MatchValue& value : kValues) {
    LONG number = 0;
    if (!ColorAdjust_ReadValue(pane, value.row.edit, &number)) {
      ColorAdjust_RangeWarning(pane, value.row.edit, value.range_message);
      return false;
    }
    *Member(pane, value) = static_cast<signed char>(number);
  }
  return true;
}

// Checks the numeric edits before accepting a new type. On a bad number the list is put back to
// the stored type, which is still the old one because only ColorAdjust_OnChoice writes it.
INT_PTR OnTypeChange(HWND pane) {
  OemColorMatch* match = GroupMatch(pane);
  if (match == nullptr) {
    SwitchColorPane(GetPageContext(pane));
    return TRUE;
  }
  if (!ValidateMatch(pane)) {
    ColorAdjust_SelectValue(pane, kTypeList, match->nType);
    return FALSE;
  }
  return ColorAdjust_OnChoice(pane, kMatchPaneId, kTypeList, reinterpret_cast<signed char*>(&match->nType));
}

// Copies the default group's type and three values into the live group, but only where they
// differ. The flag set by a real copy decides whether ColorAdjust_FinishDefault runs the
// constraints and reports a change.
INT_PTR OnDefault(HWND pane) {
  FocusDlgItem(pane, kDefault);
  const PageContext* page = GetPageContext(pane);
  const ColourGroup from = ColorAdjust_DefaultGroup(page, true), to = ColorAdjust_DefaultGroup(page, false);
  bool copied = false;
  if (from && to) {
    // The target is taken by reference so that the assignment reaches the record, while the source
    // is a plain copy.
    const auto copy = [&](auto& target, auto source) {
      if (target == source) return;
      target = source;
      copied = true;
    };
    copy(to.match->nType, from.match->nType);
    for (const MatchValue& value : kValues) copy(to.match->*value.member, from.match->*value.member);
  }
  ColorAdjust_FinishDefault(pane, kMatchPaneId, copied, ShowAll);
  return TRUE;
}

// The sender of the store message gets its answer through DWLP_MSGRESULT, since a dialog
// procedure's return value only says whether the message was handled.
INT_PTR OnStore(HWND pane) {
  const bool stored = ValidateMatch(pane);
  if (stored) {
    if (OemColorMatch* match = GroupMatch(pane)) {
      LONG type = 0;
      // With nothing selected in the list, the stored type is kept and the store still succeeds.
      if (ColorAdjust_SelectedValue(pane, kTypeList, &type)) match->nType = BYTE(type);
    }
  }
  SetWindowLongPtrW(pane, DWLP_MSGRESULT, stored ? 1 : 0);
  return stored ? TRUE : FALSE;
}

INT_PTR OnCommand(HWND pane, WPARAM wparam) {
  if (IsCommand(wparam, kDefault, BN_CLICKED)) return OnDefault(pane);
  if (IsCommand(wparam, kTypeList, CBN_SELENDOK)) return OnTypeChange(pane);
  for (const MatchValue& value : kValues)
    if (IsCommand(wparam, value.row.edit, EN_CHANGE)) return ColorAdjust_OnValueEdit(pane, value.row, Member(pane, value));
  return FALSE;
}

// A scroll message carries the slider's window handle, not its id, so the row is found by
// comparing handles.
INT_PTR OnScroll(HWND pane, HWND slider) {
  for (const MatchValue& value : kValues)
    if (GetDlgItem(pane, value.row.slider) == slider) return ColorAdjust_OnValueSlider(pane, value.row, Member(pane, value));
  return FALSE;
}

// Owner-drawn controls are told apart by id: the type list, then the stop icons, then the samples.
// A sample without a group counts as handled but paints nothing.
INT_PTR OnDrawItem(HWND pane, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  const int id = int(item->CtlID);
  if (id == kTypeList) return ColorAdjust_DrawListItem(pane, item);
  for (const int icon : kStopIcons)
    if (id == icon) return ColorAdjust_DrawStopIcon(pane, item);
  for (size_t i = 0; i < std::size(kValues); ++i) {
    if (id != kSamples[i]) continue;
    const OemColorMatch* match = GroupMatch(pane);
    if (match == nullptr) return TRUE;
    const LONG v = match->*kValues[i].member;
    // Each sample shows its own row's effect alone: with contrast at 5, the second picture is
    // drawn with 0, 5, 0 whatever brightness and saturation are.
    DrawAdjustedSample(item, kValues[i].picture, kValues[i].mask, i == 0 ? v : 0, i == 1 ? v : 0, i == 2 ? v : 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_MatchPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: OnInit(pane, lparam); return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      return item != nullptr && item->CtlID == UINT(kTypeList) ? ColorAdjust_MeasureItem(item) : FALSE;
    }
    case WM_DRAWITEM: return OnDrawItem(pane, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_COMMAND: return OnCommand(pane, wparam);
    case WM_HSCROLL: return OnScroll(pane, reinterpret_cast<HWND>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return ColorAdjust_AnswerHelp(message, wparam, lparam, kHelpIds);
    case WM_COLORADJUST_REFRESH: OnRefresh(pane); return TRUE;
    case WM_COLORADJUST_STORE: return OnStore(pane);
    // FALSE leaves the message to the dialog manager's default handling.
    default: return FALSE;
  }
}

// The value rows' stop icons only where the rows show, under the printer
// interface's sheet.
void ColorAdjust_UpdateMatchPane(const PageContext* page, int show) {
  const PageWork* work = GetPageWork(page);
  HWND pane = work != nullptr ? work->hwndColAdjMatch : nullptr;
  // The window field is null when no pane is registered, and then there is nothing to update.
  if (pane == nullptr) return;
  if (IsSheetStateHost(page)) ColorAdjust_ShowStopIcons(pane, kValueStopIcons, int(std::size(kValueStopIcons)), show);
  DisableWithoutPermission(pane, page, kDisableList);
}

}  // namespace vx::dproc
