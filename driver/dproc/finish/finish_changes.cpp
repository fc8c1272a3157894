// The Finish page's commands: one change per check box and combo, the
// division count with its spin, Default and the two setting dialogs; see
// dproc/finish_page.h.
#include <plat/prsht.h>
#include <plat/winuser.h>

#include <dproc/consistency_rules.h>
#include <dproc/constraint_engine.h>
#include <dproc/doc_page.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/preview_overrides.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "finish_page_parts.h"

namespace vx::dproc {
namespace {

// Turns the page's WM_COMMAND notifications into changes of the settings record.
// FinishPage_OnCommand looks the control up in kRows; a hit goes through OnChange, which stores
// the new value, runs the constraints and takes the value back if they turn it down. The division
// count is stored as it is typed but meets the constraints only when its edit loses the focus.
// Default copies all fields first and then runs one pass over the result. Each path ends by
// bringing the controls' enabling or the hints up to date.
constexpr int kNoSlot = -1;

// A control and the field it edits (a byte, or nOutBin), with the preview
// override of the field and the select function of a combo.
struct ChangeRow {
  int control;
  bool combo;
  // Null stands for nOutBin, which is wider than a byte; Value and SetValue make that choice for
  // all callers.
  BYTE OEMDEV::*field;
  int paper_slot;
  int printer_slot;
  // Shows the field in its combo again after a rollback or Default; null for the check boxes,
  // which are set with CheckDlgButton instead.
  void (*select)(HWND, const OEMDEV*);
  // When false, the property sheet alone is told of the change through PSM_CHANGED, and
  // MarkPageChanged is not called.
  bool marks_untitled;
};

const ChangeRow kRows[] = {
    {kStapleCheck, false, &OEMDEV::bStaple, kPaperViewStaple, kNoSlot, nullptr, true},
    {kStapleCombo, true, &OEMDEV::nStapleMode, kPaperViewStapleMode, kNoSlot, Finishing_SelectStaple, true},
    {kPunchCheck, false, &OEMDEV::bPunch, kPaperViewPunch, kNoSlot, nullptr, true},
    {kPunchCombo, true, &OEMDEV::nPunchNum, kPaperViewPunchNum, kNoSlot, Finishing_SelectPunch, true},
    {kCenterStapleCheck, false, &OEMDEV::bCenterStapleFold, kNoSlot, kPrnViewCenterStapleFold, nullptr, true},
    {kCenterEraseCheck, false, &OEMDEV::bCenterErase, kNoSlot, kNoSlot, nullptr, true},
    {kFoldCheck, false, &OEMDEV::bFolding, kNoSlot, kPrnViewFolding, nullptr, true},
    {kFoldCombo, true, &OEMDEV::nFoldingMode, kNoSlot, kPrnViewFoldingMode, Finishing_SelectFold, true},
    {kTrimCheck, false, &OEMDEV::bTrim, kNoSlot, kNoSlot, nullptr, true},
    {kOutputTrayCombo, true, nullptr, kNoSlot, kPrnViewOutBin, Finishing_SelectOutputTray, true},
    {kOutputModeCombo, true, &OEMDEV::nOutputMode, kNoSlot, kNoSlot, Finishing_SelectOutputMode, true},
    {kArrangementCombo, true, &OEMDEV::bPaperArrangement, kNoSlot, kNoSlot, Finishing_SelectPaperArrangement, true},
    {kPileModeCheck, false, &OEMDEV::bPileMode, kNoSlot, kNoSlot, nullptr, true},
    {kTandemCheck, false, &OEMDEV::bTandem, kNoSlot, kNoSlot, nullptr, true},
    {kPerfectBindingCheck, false, &OEMDEV::bPerfectBinding, kNoSlot, kNoSlot, nullptr, false},
    {kTabShiftCheck, false, &OEMDEV::bTABImageShift, kNoSlot, kNoSlot, nullptr, false},
    {kDivisionCheck, false, &OEMDEV::bPageLoop, kNoSlot, kNoSlot, nullptr, true},
};

const ChangeRow* RowOf(int control) {
  for (const ChangeRow& row : kRows)
    if (row.control == control) return &row;
  return nullptr;
}

// The field's value widened with its sign (nOutBin), or the byte.
LONG Value(const OEMDEV& s, const ChangeRow& row) { return row.field != nullptr ? s.*row.field : s.nOutBin; }
void SetValue(OEMDEV* s, const ChangeRow& row, LONG value) {
  if (row.field != nullptr) s->*row.field = BYTE(value);
  else s->nOutBin = SHORT(value);
}

void Changed(HWND page, bool marks_untitled) {
  if (marks_untitled) MarkPageChanged(page);
  else SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

// The pass for changes that belong to no single control, hence control 0; OnChange passes its own
// control's id instead.
void FullPass(HWND page, const PageContext* context) {
  DoConstraints(0, page, FinishPageTooltip(), 0, -1);
  Finishing_MarkConstraints(page, context, 0);
  DispHintControl(page, context, kFinishPageId);
}

// Unchecking Division Finish with a count outside the range brings back
// the default count first.
void ResetDivisionCount(HWND page, const PageContext* context, OEMDEV* s) {
  const IntLimits range = DivisionCountRange();
  const OEMDEV* defaults = GetDefaultSettings(context);
  // The caller has already stored the check box, so a nonzero bPageLoop means it was just checked
  // and the count stays. CheckOnLeave tests the count even while division is off, so a bad one
  // left in the disabled edit would hold the person on the page.
  if (s->bPageLoop != 0 || defaults == nullptr) return;
  if (s->nPageLoopNum >= range.nMin && s->nPageLoopNum <= range.nMax) return;
  s->nPageLoopNum = defaults->nPageLoopNum;
  Finishing_ShowDivisionCount(page, s);
  FullPass(page, context);
  MarkPageChanged(page);
}

// The order matters: remember the old value, store the new one, run the constraints, roll back if
// needed, and only then compare and redraw. The constraints read the settings record, so the field
// must be written before DoConstraints.
void OnChange(HWND page, const ChangeRow& row) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const LONG old = Value(*s, row);
  PreviewOverrideScope overrides(context);
  // The paper override takes a byte by address; the rows with a paper slot all edit byte fields,
  // so nothing is lost by narrowing. The printer override takes the LONG, as nOutBin needs.
  const BYTE old_byte = BYTE(old);
  if (row.paper_slot != kNoSlot) overrides.Paper(PaperViewSlot(row.paper_slot), &old_byte);
  if (row.printer_slot != kNoSlot) overrides.Printer(PrnViewSlot(row.printer_slot), old);
  if (row.combo) {
    LONG value = 0;
    // Without a selected row the field keeps its value, and the rest of the pass still runs.
    if (SelectedRowValue(page, row.control, &value)) SetValue(s, row, value);
  } else {
    SetValue(s, row, IsDlgButtonChecked(page, row.control) == BST_CHECKED ? 1 : 0);
  }
  if (row.control == kDivisionCheck) ResetDivisionCount(page, context, s);
  const LONG result = DoConstraints(0, page, FinishPageTooltip(), WORD(row.control), -1);
  Finishing_MarkConstraints(page, context, 0);
  // Both answers undo the change: the field gets its old value first, since the select functions
  // read the record to choose the row.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    SetValue(s, row, old);
    if (row.select != nullptr) row.select(page, s);
    else CheckDlgButton(page, row.control, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  // The overrides carry the old value only while the constraints run; they are dropped before the
  // repaint below, so the preview is drawn from the final settings.
  overrides.Clear();
  DispHintControl(page, context, kFinishPageId);
  // Compared after the rollback, so a declined change from 2 to 3 ends at 2 again and does not
  // mark the page.
  if (Value(*s, row) != old) Changed(page, row.marks_untitled);
  InvalidateRect(page, nullptr, FALSE);
  UpdateFinishControls(page, context);
}

// Runs on each EN_CHANGE, whether the text came from the keyboard, the spin or
// Finishing_ShowDivisionCount.
void OnDivisionTyped(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const SHORT old = s->nPageLoopNum;
  PageWork* work = GetPageWork(context);
  // OnOther sets this flag just before it writes the text for a spin step. The spin is then still
  // taking that step itself, so its position is left alone here and the flag is used up; typed
  // text moves the spin instead.
  if (work != nullptr && (work->nPageFlags & kSubDlgSpinStep) != 0) {
    work->nPageFlags &= ~kSubDlgSpinStep;
  } else {
    BOOL read = FALSE;
    const UINT typed = GetDlgItemInt(page, kDivisionEdit, &read, FALSE);
    SendDlgItemMessageW(page, kDivisionSpin, UDM_SETPOS32, 0, LPARAM(SHORT(typed)));
  }
  // FinishValidating is false while typing, so a count outside the range is stored without a
  // message; an empty edit reads as 0. The range is enforced when the page is left.
  Finishing_GetDivisionCount(page, s);
  // Text written from an unchanged count arrives here too and must not mark the page.
  if (s->nPageLoopNum != old) MarkPageChanged(page);
  UpdateFinishControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// Waits for the loss of focus so that the constraints do not judge half-typed numbers. A declined
// count sends the focus back to the edit, and the marks are refreshed but the hints are not.
void OnDivisionLeft(HWND page) {
  const PageContext* context = GetPageContext(page);
  const LONG result = DoConstraints(0, page, FinishPageTooltip(), kDivisionEdit, -1);
  Finishing_MarkConstraints(page, context, 0);
  if (result == kConstraintDeclined) {
    FocusDlgItem(page, kDivisionEdit);
    SetWindowLongPtrW(page, DWLP_MSGRESULT, 1);
    return;
  }
  DispHintControl(page, context, kFinishPageId);
}

// Copies each field of the defaults that differs and shows it; TRUE when
// anything changed.
bool CopyDefaults(HWND page, const PageContext* context, OEMDEV* s, const OEMDEV* d) {
  bool changed = false;
  for (const ChangeRow& row : kRows) {
    // The division check box is handled after the loop, together with its count.
    if (row.control == kDivisionCheck) continue;
    if (Value(*s, row) == Value(*d, row)) continue;
    SetValue(s, row, Value(*d, row));
    changed = true;
    // Normalizing comes before the select call, so the combo shows the value that was really kept,
    // which may differ from the default.
    if (row.control == kStapleCombo) NormalizeStapleMode(context);
    if (row.control == kPunchCombo) NormalizePunchNum(s);
    if (row.select != nullptr) row.select(page, s);
    else CheckDlgButton(page, row.control, Value(*s, row) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  if (s->bPageLoop != d->bPageLoop) {
    s->bPageLoop = d->bPageLoop;
    CheckDlgButton(page, kDivisionCheck, s->bPageLoop != 0 ? BST_CHECKED : BST_UNCHECKED);
    changed = true;
  }
  if (s->nPageLoopNum != d->nPageLoopNum) {
    s->nPageLoopNum = d->nPageLoopNum;
    Finishing_ShowDivisionCount(page, s);
    changed = true;
  }
  return changed;
}

void OnDefault(HWND page) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  FocusDlgItem(page, kFinishDefault);
  // One pass after all fields are in place; running it per field would test mixtures of old
  // settings and defaults. With nothing changed the page is neither checked nor marked.
  if (CopyDefaults(page, context, s, d)) {
    FullPass(page, context);
    MarkPageChanged(page);
  }
  UpdateFinishControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// Any result but IDOK leaves the page as it was.
void OnSettingsDialog(HWND page, WORD template_id, DLGPROC procedure) {
  const PageContext* context = GetPageContext(page);
  if (RunSubDialog(page, context, template_id, procedure, 0) != IDOK) return;
  UpdateFinishControls(page, context);
  InvalidateRect(page, nullptr, FALSE);
}

// The handle is cleared after the window is destroyed, so OnDestroy does not destroy it a second
// time.
void OnFoldListClosed(HWND page) {
  PageWork* work = GetPageWork(GetPageContext(page));
  if (work == nullptr || work->hComboTooltip == nullptr) return;
  DestroyWindow(work->hComboTooltip);
  work->hComboTooltip = nullptr;
}

}  // namespace

BOOL FinishPage_OnCommand(HWND page, WPARAM wparam, LPARAM) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  if (const ChangeRow* row = RowOf(control)) {
    // Closing the fold list removes its tooltip and then falls to the next test, which reports the
    // notification as not handled.
    if (row->combo && code == CBN_CLOSEUP && control == kFoldCombo) OnFoldListClosed(page);
    if (code != (row->combo ? CBN_SELCHANGE : BN_CLICKED)) return FALSE;
    OnChange(page, *row);
    return TRUE;
  }
  switch (control) {
    case kDivisionEdit:
      if (code == EN_CHANGE) OnDivisionTyped(page);
      else if (code == EN_KILLFOCUS) OnDivisionLeft(page);
      else return FALSE;
      return TRUE;
    case kFinishDefault:
      if (code != BN_CLICKED) return FALSE;
      OnDefault(page);
      return TRUE;
    case kPerfectBindingButton:
      if (code != BN_CLICKED) return FALSE;
      OnSettingsDialog(page, kPerfectBindingDialogId, PerfectBindingDlgProc);
      return TRUE;
    case kTabShiftButton:
      if (code != BN_CLICKED) return FALSE;
      OnSettingsDialog(page, kTabShiftDialogId, TabImageShiftDlgProc);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
