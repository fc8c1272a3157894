// The pattern page of the copy-protect dialog (template 2145, or the reduced
// 192 on models of copy-protect dialog type 2): which pattern makes a copy of
// the printed page recognisable and how it looks. The frame asks it to store
// its controls and to show the settings; see dproc/copy_protect.h.
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

#include <dproc/choice_row_combo.h>
#include "pattern_page_parts.h"

namespace vx::dproc {
namespace {


// Copies the pattern settings between OEMDEV and the page's controls in both directions. Showing
// goes from the settings to the refilled lists and radio buttons and ends with the enabling;
// storing reads the selections back, and how much it stores depends on the model's dialog type.
// The dialog procedure takes the frame's show and store messages itself and hands commands,
// measuring and drawing to the page's other parts. The settings are fetched anew from the page
// context in each step, and without them a step does nothing.
constexpr WORD kFullTemplate = 2145, kReducedTemplate = 192;

// The unauthorized-copy pattern's controls, and the second pattern's.
const int kUnjustCopyControls[] = {2149, 2150, 2151, 2152, 2153, 2154, 2155, 2156, 2157, 2158};
const int kSecondControls[] = {2159, 2160, 2161, 2162, 2105, 2164};
// Controls handed to DisableWithoutPermission. The two colour adjustment buttons, 2158 and 2164,
// are not among them.
const int kLocked[] = {2147, 2148, 2149, 2150, 2151, 2152, 2153, 2154, 2155, 2156, 2157,
                       2159, 2160, 2161, 2162, 2105, 1032};

void FillLists(HWND page) {
  FillRowCombo(page, kPatternEffect, CopyProtectEffectRows(), 0);
  FillRowCombo(page, kPatternPlacement, CopyProtectPlacementRows(), 0);
  FillCopyProtectPatternCombo(page);
  FillRowCombo(page, kPatternColour, CopyProtectCpColorRows(), 0);
  FillRowCombo(page, kPatternSecondPlacement, CopyProtectSsPlacementRows(), 0);
  FillRowCombo(page, kPatternSecondColour, CopyProtectSsColorRows(), 0);
}

// The context goes into the window first, because later messages bring only the window to find it
// by. The first show passes true and so skips the constraint pass.
void OnInit(HWND page, const PageContext* context) {
  SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
  ReplaceDlgDispStringCmnItem(page, PropertyPageStrings());
  ReplaceDlgDispString(page, CopyProtectEditStrings());
  StoreStopIconRect(page, StopIconTable());
  PatternShow(page, context, true);
}

}  // namespace

LONG PatternDlgType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->nCopyProtectDlgType : 0;
}

WORD PatternPageId() { return PatternDlgType() == 2 ? kReducedTemplate : kFullTemplate; }

bool PatternEditsAll() { return PatternDlgType() == 1; }

// The order matters: the constraint pass runs before the settings are read, so the controls show
// what it leaves, and the lists are filled before a row can be selected by its value.
void PatternShow(HWND page, const PageContext* context, bool initial) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  if (!initial) DoConstraints(0, page, nullptr, 0, -1);
  FillLists(page);
  CheckRadioButton(page, kPatternUnjustCopy, kPatternSecond,
                   s->bCompositeMethod != 0 ? kPatternUnjustCopy : kPatternSecond);
  SelectRowByValue(page, kPatternEffect, s->nPattern);
  SelectRowByValue(page, kPatternPlacement, s->nCPE_CP_Placement);
  SelectRowByValue(page, kPatternColour, s->nCPE_CP_Color);
  // The full page shows the background and second pattern as set on every
  // model, as its lists change them on every model; only storing on leaving
  // the tab is the type-1 model's.
  if (PatternPageId() == kFullTemplate) {
    CopyProtect_SelectBackPattern(page, context);
    SelectRowByValue(page, kPatternSecondPlacement, s->nCPE_SS_Placement);
    SelectRowByValue(page, kPatternSecondColour, s->nCPE_SS_Color);
  }
  // Comes last because the enabling follows bCompositeMethod as the constraint pass left it.
  PatternUpdateControls(page, context);
}

// Effect, placement and colour are stored on every model; the composite method, background and
// second pattern only on type 1. A list that yields no value leaves its field as it was, so an
// empty selection never overwrites a setting.
void PatternStore(HWND page, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const bool all = PatternEditsAll();
  if (all) s->bCompositeMethod = IsDlgButtonChecked(page, kPatternUnjustCopy) == BST_CHECKED ? 1 : 0;
  LONG value = 0;
  if (SelectedRowValue(page, kPatternEffect, &value)) s->nPattern = BYTE(value);
  if (SelectedRowValue(page, kPatternPlacement, &value)) s->nCPE_CP_Placement = BYTE(value);
  if (SelectedRowValue(page, kPatternColour, &value)) s->nCPE_CP_Color = SHORT(value);
  if (!all) return;
  CopyProtect_GetBackPattern(page, context);
  if (SelectedRowValue(page, kPatternSecondPlacement, &value)) s->nCPE_SS_Placement = BYTE(value);
  if (SelectedRowValue(page, kPatternSecondColour, &value)) s->nCPE_SS_Color = SHORT(value);
}

// Decides by the stored bCompositeMethod, not by the radio buttons, so a caller must write the
// setting first. With 1 the first group is enabled and the second disabled; with 0 the reverse.
void PatternUpdateControls(HWND page, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BOOL unjust_copy = s->bCompositeMethod != 0;
  for (int control : kUnjustCopyControls) EnableVisibleWindow(GetDlgItem(page, control), unjust_copy);
  for (int control : kSecondControls) EnableVisibleWindow(GetDlgItem(page, control), !unjust_copy);
  // Must follow the two loops, which would otherwise enable locked controls again.
  DisableWithoutPermission(page, context, kLocked);
}

INT_PTR CALLBACK CopyProtectPatternDlgProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (INT_PTR answer = 0; DeviceDialogHook(PatternPageId(), page, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(page, message, wparam, lparam);
  const PageContext* context = GetPageContext(page);
  switch (message) {
    // Owner-drawn combos ask for their item height before WM_INITDIALOG, so this answer must not
    // need the page context.
    case WM_MEASUREITEM: return PatternMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam));
    case WM_INITDIALOG: OnInit(page, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case kCopyProtectShow: PatternShow(page, context, false); return TRUE;
    case kCopyProtectStore:
      PatternStore(page, context);
      // The frame's SendMessage receives this value; the TRUE returned below only says that the
      // message was handled.
      SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_COMMAND: return PatternOnCommand(page, wparam);
    case WM_DRAWITEM: return PatternDrawItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    default: return FALSE;
  }
}

}  // namespace vx::dproc
