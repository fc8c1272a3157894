// The Finish page's controls and its settings: the selections and check
// boxes, the division count, the enabling and the finishing marks of the
// binding edge; see dproc/finish_page.h.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/colour_lists.h>
#include <vx/device_model.h>
#include <vx/sheet_geometry.h>

#include <dproc/common_helpers.h>
#include <dproc/doc_page.h>
#include <dproc/finish_page.h>
#include <dproc/page_helpers.h>

#include <dproc/choice_row_combo.h>
#include "finish_page_parts.h"

namespace vx::dproc {
namespace {

// Moves values between the settings record and the Finish page's controls, and decides which
// controls can be used. The select and show functions write the record to the controls, and the
// get functions read the controls back, returning FALSE when there is nothing valid to store.
// UpdateFinishControls derives the enabling from the record, so it has to run after each change of
// it. Finishing_MarkConstraints puts the marks of the current binding edge on the model's own
// staple and punch rows.
constexpr LONG kDefaultDivisionMin = 1, kDefaultDivisionMax = 9999;

// The control ids handed to DisableWithoutPermission at the end of each enabling pass.
const int kLocked[] = {1235, 1123, 1130, 1131, 1132, 1133, 1134, 1026, 1047, 1029, 1050,
                       1780, 1781, 1037, 1053, 1044, 1182, 1021, 1184, 1186, 1177, 1179,
                       1142, 1144, 1183, 1055, 2304, 2306, 2117, 2118, 1032};

// CheckDlgButton sends no BN_CLICKED, so showing a value does not come back through OnChange.
void Check(HWND page, int control, BYTE value) {
  CheckDlgButton(page, control, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Leaves the field untouched and returns FALSE when the combo has no selected row value; otherwise
// narrows the LONG to the field's own type.
template <typename T>
BOOL GetRow(HWND page, int control, T* field) {
  LONG value = 0;
  if (!SelectedRowValue(page, control, &value)) return FALSE;
  *field = T(value);
  return TRUE;
}

// A rule row holds groups of four values, one group per edge counted from kBindingLeft: that edge
// reads index 0, the next one 4, the one after it 8. The first value of the group is OR-ed in, so
// marks already on the row stay. Rows without a rule are skipped, and a null list does nothing.
void MarkList(FinisherEntry* list, BOOL punch, BYTE edge) {
  const int block = 4 * (edge - kBindingLeft);
  for (FinisherEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    if (const LONG* rule = FinisherRuleRow(punch, row->head.szKeyword)) row->head.nMark |= rule[block];
}

}  // namespace

// Only a range of 0 to 0 counts as unset and becomes 1 to 9999; a range of 0 to 500 is used as it
// stands. The spin, the reset and the check on leaving all take their limits from here.
IntLimits DivisionCountRange() {
  const IntLimits range = ModuleDialogRanges().divideFinish;
  return range.nMin == 0 && range.nMax == 0 ? IntLimits{kDefaultDivisionMin, kDefaultDivisionMax} : range;
}

void Finishing_SelectStaple(HWND page, const OEMDEV* s) { SelectRowByValue(page, kStapleCombo, s->nStapleMode); }
void Finishing_SelectPunch(HWND page, const OEMDEV* s) { SelectRowByValue(page, kPunchCombo, s->nPunchNum); }
void Finishing_SelectFold(HWND page, const OEMDEV* s) { SelectRowByValue(page, kFoldCombo, s->nFoldingMode); }
void Finishing_SelectOutputTray(HWND page, const OEMDEV* s) { SelectRowByValue(page, kOutputTrayCombo, s->nOutBin); }
void Finishing_SelectOutputMode(HWND page, const OEMDEV* s) {
  SelectRowByValue(page, kOutputModeCombo, s->nOutputMode);
}
void Finishing_SelectPaperArrangement(HWND page, const OEMDEV* s) {
  SelectRowByValue(page, kArrangementCombo, s->bPaperArrangement);
}

BOOL Finishing_GetStaple(HWND page, OEMDEV* s) { return GetRow(page, kStapleCombo, &s->nStapleMode); }
BOOL Finishing_GetPunch(HWND page, OEMDEV* s) { return GetRow(page, kPunchCombo, &s->nPunchNum); }
BOOL Finishing_GetFold(HWND page, OEMDEV* s) { return GetRow(page, kFoldCombo, &s->nFoldingMode); }
BOOL Finishing_GetOutputTray(HWND page, OEMDEV* s) { return GetRow(page, kOutputTrayCombo, &s->nOutBin); }
BOOL Finishing_GetOutputMode(HWND page, OEMDEV* s) { return GetRow(page, kOutputModeCombo, &s->nOutputMode); }
BOOL Finishing_GetPaperArrangement(HWND page, OEMDEV* s) {
  return GetRow(page, kArrangementCombo, &s->bPaperArrangement);
}

// The count is widened with its sign before the UINT cast, so that the signed display shows -1 as
// -1. Writing the text raises EN_CHANGE, which OnDivisionTyped answers.
void Finishing_ShowDivisionCount(HWND page, const OEMDEV* s) {
  SetDlgItemInt(page, kDivisionEdit, UINT(LONG(s->nPageLoopNum)), TRUE);
  SendDlgItemMessageW(page, kDivisionSpin, UDM_SETPOS32, 0, LPARAM(s->nPageLoopNum));
}

// Only enforces the range while FinishValidating is true; a count outside it then brings up a
// message with both limits and leaves the field alone. At other times what was read is stored, so
// the record can hold a count outside the range for a while.
BOOL Finishing_GetDivisionCount(HWND page, OEMDEV* s) {
  BOOL read = FALSE;
  const UINT value = GetDlgItemInt(page, kDivisionEdit, &read, FALSE);
  const IntLimits range = DivisionCountRange();
  // Compared as LONGLONG so that a large unsigned entry such as 4294967295 stays above the maximum
  // instead of turning into -1.
  if (FinishValidating() && (LONGLONG(value) < range.nMin || LONGLONG(value) > range.nMax)) {
    MsgBoxFmtInt(page, 1, 2, 50, MB_ICONEXCLAMATION | MB_OK, range.nMin, range.nMax);
    return FALSE;
  }
  s->nPageLoopNum = SHORT(value);
  return TRUE;
}

void Finishing_ShowPerfectBinding(HWND page, const OEMDEV* s) { Check(page, kPerfectBindingCheck, s->bPerfectBinding); }
void Finishing_ShowTabImageShift(HWND page, const OEMDEV* s) { Check(page, kTabShiftCheck, s->bTABImageShift); }

// The combos must have been filled already, because a selection looks for the row that carries the
// value; OnRefresh keeps that order.
void FinishPage_ShowSettings(HWND page, const OEMDEV* s) {
  Check(page, kStapleCheck, s->bStaple);
  Finishing_SelectStaple(page, s);
  Check(page, kPunchCheck, s->bPunch);
  Finishing_SelectPunch(page, s);
  Check(page, kCenterStapleCheck, s->bCenterStapleFold);
  Check(page, kCenterEraseCheck, s->bCenterErase);
  Check(page, kFoldCheck, s->bFolding);
  Finishing_SelectFold(page, s);
  Check(page, kTrimCheck, s->bTrim);
  Check(page, kDivisionCheck, s->bPageLoop);
  Finishing_ShowDivisionCount(page, s);
  Finishing_SelectOutputTray(page, s);
  Finishing_SelectOutputMode(page, s);
  Check(page, kPileModeCheck, s->bPileMode);
  Check(page, kTandemCheck, s->bTandem);
  Finishing_ShowPerfectBinding(page, s);
  Finishing_ShowTabImageShift(page, s);
  // FillCombos fills this combo under the same switch, so there are no rows to select from when it
  // is off.
  if (FinishSwitch(&DeviceModel::nPaperArrangement)) Finishing_SelectPaperArrangement(page, s);
}

// Each combo, edit or button follows the check box that governs it, read from the record and not
// from the screen.
void UpdateFinishControls(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s != nullptr) {
    EnableVisibleWindow(GetDlgItem(page, kStapleCombo), s->bStaple != 0);
    EnableVisibleWindow(GetDlgItem(page, kPunchCombo), s->bPunch != 0);
    EnableVisibleWindow(GetDlgItem(page, kFoldCombo), s->bFolding != 0);
    for (int control : {kDivisionLabel, kDivisionEdit, kDivisionRange})
      EnableVisibleWindow(GetDlgItem(page, control), s->bPageLoop != 0);
    if (HWND button = GetDlgItem(page, kPerfectBindingButton)) EnableWindow(button, s->bPerfectBinding != 0);
    if (HWND button = GetDlgItem(page, kTabShiftButton)) EnableWindow(button, s->bTABImageShift != 0);
  }
  UpdateDeviceWebButton(page, context);
  // Goes last, so that the enabling above cannot undo what it disables.
  DisableWithoutPermission(page, context, kLocked);
}

// Does nothing for a model with nBindingEdge4 set. It only adds marks; those of an earlier edge
// stay until ClearFinishingMarks zeroes them before the page becomes active. The result is TRUE in
// every case.
BOOL Finishing_MarkConstraints(HWND dialog, const PageContext* context, LPARAM) {
  DeviceModel* model = ModuleDeviceModel();
  const OEMDEV* s = GetPageSettings(context);
  if (model == nullptr || s == nullptr || model->nBindingEdge4 != 0) return TRUE;
  const BYTE edge = GetEffectiveBindingEdge(model, s->nOrientation, s);
  // MarkList turns the edge into an array index, so a value outside these edges must not reach it.
  if (edge >= kBindingLeft && edge <= kBindingTop) {
    MarkList(model->pStaple, FALSE, edge);
    MarkList(model->pHolePunch, TRUE, edge);
  }
  InvalidateRect(dialog, nullptr, FALSE);
  return TRUE;
}

}  // namespace vx::dproc
