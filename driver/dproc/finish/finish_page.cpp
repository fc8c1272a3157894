// The Finish page (template 110): the page description the frame runs, its
// set-up, activation and the check when it is left; see dproc/finish_page.h.
#include <plat/commctrl.h>
#include <plat/prsht.h>
#include <plat/winuser.h>
#include <vx/device_model.h>

#include <dproc/consistency_rules.h>
#include <dproc/dialog_services.h>
#include <dproc/doc_page.h>
#include <dproc/easy_set.h>
#include <dproc/easy_set_ui.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "finish_page_parts.h"

namespace vx::dproc {
namespace {

// Describes the Finish page to the shared page frame and supplies its hooks. Set-up prepares the
// spin, hides what the model lacks and subclasses the fold combo; destruction takes the subclass
// off again. On activation the row marks are cleared and set anew, ruled-out staple and punch
// choices are corrected, and then the combos are filled and the settings shown. Leaving the page
// reads the controls back and names the first one that fails. The spin's steps are written to the
// division edit by OnOther.
constexpr int kFoldItemHeight = 32;

const PageHelpEntry kHelp[] = {
    {1199, -1},    {1235, -1},    {1123, -1},    {1131, 9570},  {1132, 9570},  {1133, 9580},  {1134, 9590},
    {1069, -1},    {1026, 12190}, {1047, 12190}, {1029, 12200}, {1050, 12200}, {1780, 12210}, {1781, 12215},
    {1037, 12220}, {1053, 12220}, {1044, 12240}, {1135, -1},    {1182, 12250}, {1021, 12260}, {1184, 12260},
    {1185, 12260}, {1186, 12270}, {1177, 12280}, {1179, 12280}, {1142, 12290}, {1144, 12290}, {1183, 12300},
    {1055, 12310}, {2304, 12330}, {2305, 12340}, {2306, 12350}, {2307, 12360}, {1074, -1},    {1015, -1},
    {1016, -1},    {1201, 9520},  {1130, 11000}, {2117, 12320}, {2118, 12320}, {1032, 9510},  {0, 0},
};

// The controls of each feature, hidden when the model has it off.
struct SwitchedControls {
  LONG DeviceModel::*feature;
  // A shorter list is ended by a 0; nDivideOutput uses all six places and is ended by the array's
  // size.
  int controls[6];
};
const SwitchedControls kSwitched[] = {
    {&DeviceModel::nStaple, {1026, 1047, 2197}},
    {&DeviceModel::nHolePunch, {1029, 1050, 2198}},
    {&DeviceModel::nCenterStaple, {1780, 2200}},
    {&DeviceModel::nCenterErase, {1781, 2201}},
    {&DeviceModel::nFolding, {1037, 1053, 2199}},
    {&DeviceModel::nTrim, {1044, 2202}},
    {&DeviceModel::nDivideOutput, {2203, 1182, 1021, 1184, 1185, 1186}},
    {&DeviceModel::nOutputTray, {1177, 1179, 2204}},
    {&DeviceModel::nOutputOrder, {1142, 1144, 2205}},
    {&DeviceModel::nPileMode, {1183, 2207}},
    {&DeviceModel::nTandem, {1055, 2208}},
    {&DeviceModel::nPerfectBinding, {2304, 2305, 2303}},
    {&DeviceModel::nTABImageShift, {2306, 2307}},
    {&DeviceModel::nPaperArrangement, {2117, 2118, 2206}},
};

// The spin gets the same limits that Finishing_GetDivisionCount checks on leaving, and the edit's
// text length is derived from the two ends of that range.
void PrepareDivisionSpin(HWND page) {
  const IntLimits range = DivisionCountRange();
  SendDlgItemMessageW(page, kDivisionEdit, EM_LIMITTEXT, WPARAM(MaxDigitCount(DWORD(range.nMin), DWORD(range.nMax))),
                      0);
  HWND spin = GetDlgItem(page, kDivisionSpin);
  // The buddy is set explicitly because OnOther asks the spin for it to find the edit to write to.
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(page, kDivisionEdit)), 0);
  if (SendMessageW(spin, UDM_GETBASE, 0, 0) != 10) SendMessageW(spin, UDM_SETBASE, 10, 0);
  SendMessageW(spin, UDM_SETRANGE32, WPARAM(range.nMin), LPARAM(range.nMax));
}

void OnInit(HWND page, const PageContext* context) {
  PrepareDivisionSpin(page);
  for (const SwitchedControls& entry : kSwitched) {
    if (FinishSwitch(entry.feature)) continue;
    for (int control : entry.controls) {
      if (control == 0) break;
      ShowDlgItem(page, control, FALSE);
      // Hiding alone would leave the control enabled, so it is disabled as well.
      if (HWND item = GetDlgItem(page, control)) EnableWindow(item, FALSE);
    }
  }
  PageWork* work = GetPageWork(context);
  HWND fold = GetDlgItem(page, kFoldCombo);
  // Without the work record there is nowhere to keep the previous window procedure, so the combo
  // is not subclassed.
  if (work == nullptr || fold == nullptr) return;
  // Stored before the subclass goes in, since messages can reach the new procedure from that
  // moment on.
  work->nComboId = kFoldCombo;
  work->pfnComboPrevProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(fold, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboListSubclassProc)));
}

// Zeroes the whole mark of each staple and punch row, not just the bits of the binding edge. The
// rows belong to the model and outlive the page, so marks of an earlier edge would otherwise
// remain; OnRefresh sets the current ones again.
void ClearFinishingMarks(HWND, const PageContext*) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return;
  for (FinisherEntry* list : {model->pStaple, model->pHolePunch})
    for (FinisherEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row) row->head.nMark = 0;
}

// The fold rows get the same height of 32 that FinishPage_MeasureItem reports; the other combos
// pass 0.
void FillCombos(HWND page) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return;
  FillRowCombo(page, kStapleCombo, model->pStaple, 0);
  FillRowCombo(page, kPunchCombo, model->pHolePunch, 0);
  FillRowCombo(page, kFoldCombo, model->pFolding, kFoldItemHeight);
  FillRowCombo(page, kOutputTrayCombo, model->pOutputTray, 0);
  FillRowCombo(page, kOutputModeCombo, model->pOutputOrder, 0);
  if (FinishSwitch(&DeviceModel::nPaperArrangement))
    FillRowCombo(page, kArrangementCombo, model->pPaperArrangementList, 0);
}

// A staple or punch choice the binding edge rules out was replaced: the
// sheet changes, and the selected preset loses its name only when it
// restores the paper and orientation, which decide that edge.
void MarkFinisherCorrected(HWND page, const PageContext* context) {
  NotifySheetChanged(page);
  const EasySetList* list = EasySet_PageList(context);
  if (list != nullptr && list->pCurrent != nullptr && list->pCurrent->Header.byRestore[0] != 0)
    EasySet_MarkUntitled(page, GetPageSettings(context));
}

// PSN_SETACTIVE after the common pass.
void OnRefresh(HWND page, const PageContext* context) {
  // The marks come first and the normalizers next, so that a choice ruled out by the binding edge
  // is replaced before anything is shown. Filling and selecting follow, and the combos therefore
  // show the corrected values. The enabling comes last because it reads the same record.
  Finishing_MarkConstraints(page, context, 0);
  DispHintControl(page, context, kFinishPageId);
  OEMDEV* settings = GetPageSettings(context);
  if (NormalizeStapleMode(context) != 0) MarkFinisherCorrected(page, context);
  // NormalizePunchNum takes the record itself, so it needs the null test that the staple call
  // leaves to its context.
  if (settings != nullptr && NormalizePunchNum(settings) != 0) MarkFinisherCorrected(page, context);
  FillCombos(page);
  if (settings != nullptr) FinishPage_ShowSettings(page, settings);
  UpdateFinishControls(page, context);
}

// A combo stops the page only while the person can operate it: a combo
// hidden by its switch or disabled by its check box keeps its field.
bool Operable(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  return combo != nullptr && IsWindowVisible(combo) && IsWindowEnabled(combo);
}

// Returns the id of the first control that fails, or 0 when the page may be left. The arrangement
// combo is not among the checks; OnChange stores its field when the selection changes.
LONG CheckOnLeave(HWND page, OEMDEV* settings) {
  struct Check {
    int control;
    BOOL (*get)(HWND, OEMDEV*);
  };
  const Check checks[] = {{kStapleCombo, Finishing_GetStaple},         {kPunchCombo, Finishing_GetPunch},
                          {kOutputTrayCombo, Finishing_GetOutputTray}, {kOutputModeCombo, Finishing_GetOutputMode},
                          {kFoldCombo, Finishing_GetFold}};
  // The getter runs before Operable, so a hidden or disabled combo with a selected row still
  // stores its value; only its failure is forgiven.
  for (const Check& check : checks)
    if (!check.get(page, settings) && Operable(page, check.control)) return check.control;
  // Tested whether or not division is on, which is why unchecking it puts a bad count back to the
  // default.
  if (!Finishing_GetDivisionCount(page, settings)) return kDivisionEdit;
  settings->bPerfectBinding = IsDlgButtonChecked(page, kPerfectBindingCheck) == BST_CHECKED ? 1 : 0;
  return 0;
}

// The flag must be true only around this check: it turns on the range message in
// Finishing_GetDivisionCount, and left set it would bring that message up at each keystroke in the
// edit.
LONG OnKillActive(HWND page, const PageContext* context) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr) return 0;
  FinishValidating() = true;
  const LONG failed = CheckOnLeave(page, settings);
  FinishValidating() = false;
  return failed;
}

// Puts the fold combo's own window procedure back while the work record that holds it can still be
// reached. Both members are cleared, so a second call finds nothing to undo.
void OnDestroy(HWND page) {
  PageWork* work = GetPageWork(GetPageContext(page));
  if (work == nullptr) return;
  if (work->hComboTooltip != nullptr) DestroyWindow(work->hComboTooltip);
  work->hComboTooltip = nullptr;
  if (work->pfnComboPrevProc != nullptr)
    if (HWND fold = GetDlgItem(page, kFoldCombo))
      SetWindowLongPtrW(fold, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(work->pfnComboPrevProc));
  work->pfnComboPrevProc = nullptr;
}

// Answers the spin's UDN_DELTAPOS by writing the coming value into the edit itself. With a range
// of 1 to 9999, a step of 1 from 9999 gives 10000 and is held at 9999; a step of -1 from 1 gives 0
// and is held at 1.
INT_PTR OnOther(HWND page, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_NOTIFY) return FALSE;
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header == nullptr || header->code != UINT(UDN_DELTAPOS) || header->idFrom != UINT_PTR(kDivisionSpin))
    return FALSE;
  const auto* change = reinterpret_cast<const NMUPDOWN*>(lparam);
  INT low = 0, high = 0;
  SendMessageW(header->hwndFrom, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  LONG value = change->iPos + change->iDelta;
  if (value > high) value = high;
  if (value < low) value = low;
  // Must be set before SetDlgItemInt, whose EN_CHANGE reaches OnDivisionTyped inside that call and
  // is told apart from typing by this flag.
  if (PageWork* work = GetPageWork(GetPageContext(page))) work->nPageFlags |= kSubDlgSpinStep;
  HWND buddy = reinterpret_cast<HWND>(SendMessageW(header->hwndFrom, UDM_GETBUDDY, 0, 0));
  SetDlgItemInt(page, GetDlgCtrlID(buddy), UINT(value), TRUE);
  SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);  // the spin takes the step
  return TRUE;
}

// The frame gets this handle by address through the page description, while the commands reach the
// same one through FinishPageTooltip.
HWND g_tooltip = nullptr;

// ClearFinishingMarks and OnRefresh work as a pair: the first removes the row marks before
// activation and the second puts back those that hold for the current edge.
const DocPageDescription kFinishPage{.wPageId = kFinishPageId,
                                     .bCommonBeforeLists = FALSE,
                                     .pStrings = FinishPageStrings(),
                                     .nLogoKind = 2,
                                     .pHelp = kHelp,
                                     .dwHelpContext = 12001,
                                     .pTooltip = &g_tooltip,
                                     .pfnInit = OnInit,
                                     .pfnRefresh = OnRefresh,
                                     .pfnKillActive = OnKillActive,
                                     .pfnClipTest = FinishPage_ClipTest,
                                     .pfnCommand = FinishPage_OnCommand,
                                     .pfnDrawItem = FinishPage_DrawItem,
                                     .pfnMeasureItem = FinishPage_MeasureItem,
                                     .pfnDestroy = OnDestroy,
                                     .pfnOther = OnOther,
                                     .pfnBeforeActive = ClearFinishingMarks};

}  // namespace

HWND& FinishPageTooltip() { return g_tooltip; }

// Set and cleared by OnKillActive and read by Finishing_GetDivisionCount; returning a reference
// lets both share the one static.
bool& FinishValidating() {
  static bool validating = false;
  return validating;
}

// Without a device model each feature counts as off, so OnInit then hides all the switched
// controls.
bool FinishSwitch(LONG DeviceModel::*field) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*field != 0;
}

INT_PTR CALLBACK FinishPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return RunDocPage(kFinishPage, page, message, wparam, lparam);
}

}  // namespace vx::dproc
