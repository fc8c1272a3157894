// The pattern page's commands: the choice of pattern, each list's change as
// the constraint engine allows it, the two colour adjustments and Default.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/copy_protect_colour.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_page.h>

#include <dproc/choice_row_combo.h>
#include "pattern_page_parts.h"

namespace vx::dproc {
namespace {

// Carries out the page's WM_COMMAND messages as edits of the settings. An edit made in a list or
// by a radio button is written to its field first, then judged by the constraint engine, and on a
// refusal both the field and the control go back to the old value. PatternOnCommand bundles
// window, context and settings once for all handlers, so the settings pointer is known to be
// non-null in them. Handle sorts by notification code and control, and the enabling is renewed
// after each command it accepts.
struct Call {
  HWND page;
  const PageContext* context;
  OEMDEV* s;
};

// The engine's judgement of a change of `control`; TRUE when it refused or
// the user declined, so that the old value goes back.
bool Refused(const Call& c, int control) {
  // The engine is told only which control changed, not the new value, so callers must have written
  // the field before asking.
  const LONG result = DoConstraints(0, c.page, StampPageTooltip(), WORD(control), -1);
  return result == kConstraintDeclined || result == kConstraintRefused;
}

void OnPatternChosen(const Call& c, int pressed) {
  CheckRadioButton(c.page, kPatternUnjustCopy, kPatternSecond, pressed);
  // Example: with 0 kept, pressing kPatternUnjustCopy writes 1. If that is refused, the field
  // returns to 0, kPatternSecond is checked again, and the comparison at the end finds no change,
  // so the picture is not repainted.
  const BYTE kept = c.s->bCompositeMethod;
  c.s->bCompositeMethod = pressed == kPatternUnjustCopy ? 1 : 0;
  if (Refused(c, pressed)) {
    c.s->bCompositeMethod = kept;
    CheckRadioButton(c.page, kPatternUnjustCopy, kPatternSecond, kept != 0 ? kPatternUnjustCopy : kPatternSecond);
  }
  if (c.s->bCompositeMethod != kept) PatternInvalidatePicture(c.page);
}

// A row chosen in `control`: its value into `field`, or the old value and
// selection back when the engine refuses.
template <typename Field>
void OnRowChosen(const Call& c, int control, Field& field) {
  LONG value = 0;
  // Without a selected row the field stays and the engine is not asked.
  if (!SelectedRowValue(c.page, control, &value)) return;
  const Field kept = field;
  field = Field(value);
  if (!Refused(c, control)) return;
  field = kept;
  SelectRowByValue(c.page, control, kept);
}

void OnBackgroundChosen(const Call& c) {
  // Kept before the call below, which reaches the settings through the context and not through a
  // field passed to it. If that call reports failure, the engine is not consulted and nothing is
  // put back.
  const BYTE kept = c.s->nBackPattern;
  if (!CopyProtect_GetBackPattern(c.page, c.context) || !Refused(c, kPatternBackground)) return;
  c.s->nBackPattern = kept;
  CopyProtect_SelectBackPattern(c.page, c.context);
}

// The colour comes by reference so that it is read after the dialog has closed: on IDOK the list
// then selects the value the field holds at that moment. A copy would select the colour from
// before the dialog.
void OnColourAdjust(const Call& c, WORD dialog_template, DLGPROC procedure, int combo, const SHORT& colour) {
  const INT_PTR result = MyDialogBox(Module().hDialogResources, c.page, dialog_template, procedure,
                                     reinterpret_cast<LPARAM>(c.context));
  if (result == IDOK) SelectRowByValue(c.page, combo, colour);
}

void OnDefault(const Call& c) {
  FocusDlgItem(c.page, kPatternDefault);
  const OEMDEV* d = GetDefaultSettings(c.context);
  if (d == nullptr) return;
  c.s->bCompositeMethod = d->bCompositeMethod;
  c.s->nPattern = d->nPattern;
  c.s->nBackPattern = d->nBackPattern;
  c.s->nCPE_CP_Placement = d->nCPE_CP_Placement;
  c.s->nCPE_CP_Color = d->nCPE_CP_Color;
  c.s->nCPE_SS_Placement = d->nCPE_SS_Placement;
  c.s->nCPE_SS_Color = d->nCPE_SS_Color;
  // Densities and contrast have no list on this page, yet Default resets them along with the rest.
  c.s->nCPE_CP_Density = d->nCPE_CP_Density;
  c.s->nCPE_CP_Contrast = d->nCPE_CP_Contrast;
  c.s->nCPE_SS_Density = d->nCPE_SS_Density;
  // Passing true skips the pass inside PatternShow; the one that follows runs with the tooltip
  // window instead, after the controls already show the defaults.
  PatternShow(c.page, c.context, true);
  DoConstraints(0, c.page, StampPageTooltip(), 0, -1);
  PatternInvalidatePicture(c.page);
}

// A row chosen in one of the lists.
bool HandleList(const Call& c, int control) {
  switch (control) {
    case kPatternEffect: OnRowChosen(c, control, c.s->nPattern); return true;
    case kPatternPlacement: OnRowChosen(c, control, c.s->nCPE_CP_Placement); return true;
    case kPatternBackground: OnBackgroundChosen(c); return true;
    case kPatternColour: OnRowChosen(c, control, c.s->nCPE_CP_Color); return true;
    case kPatternSecondPlacement: OnRowChosen(c, control, c.s->nCPE_SS_Placement); return true;
    case kPatternSecondColour: OnRowChosen(c, control, c.s->nCPE_SS_Color); return true;
    default: return false;
  }
}

bool Handle(const Call& c, int control, int code) {
  // Lists act on CBN_SELENDOK and buttons on BN_CLICKED; other notifications stay unhandled, so
  // they cause no enabling update.
  if (code == CBN_SELENDOK) return HandleList(c, control);
  if (code != BN_CLICKED) return false;
  switch (control) {
    case kPatternUnjustCopy:
    case kPatternSecond: OnPatternChosen(c, control); return true;
    case kPatternColourAdjust:
      OnColourAdjust(c, kCopyProtectCpColorTemplate, CopyProtectCpColorDlgProc, kPatternColour, c.s->nCPE_CP_Color);
      return true;
    case kPatternSecondAdjust:
      OnColourAdjust(c, kCopyProtectSsColorTemplate, CopyProtectSsColorDlgProc, kPatternSecondColour, c.s->nCPE_SS_Color);
      return true;
    case kPatternDefault: OnDefault(c); return true;
    default: return false;
  }
}

}  // namespace

BOOL PatternOnCommand(HWND page, WPARAM wparam) {
  const PageContext* context = GetPageContext(page);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const Call c{page, context, s};
  if (!Handle(c, LOWORD(wparam), HIWORD(wparam))) return FALSE;
  // Runs after a refused change too, since the handlers report the command as handled either way.
  PatternUpdateControls(page, context);
  return TRUE;
}

}  // namespace vx::dproc
