// The Perfect Binding Setting dialog (template 2308): cover mode and tray,
// cover duplex and trimming, and the spine width in mm or inch; see
// dproc/finish_page.h.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "width_editor.h"

namespace vx::dproc {
namespace {

// Keeps the live OEMDEV in step with the dialog as the user works: a picked row or clicked check
// box is stored at once, judged by DoConstraints, and put back if the answer is declined or
// refused. SubDialogProc drives it through kSteps, with OnInit filling and showing the controls
// and OnCommand passing whatever is not a combo or check box on to the shared width editor by way
// of kWidthDialog. UpdatePerfectBindingControls follows these changes, because the cover mode
// decides whether the width can be edited. OnInit takes the backup last, after the constraints
// have run.
constexpr int kCoverMode = 2311, kCoverTray = 2313, kCoverDuplex = 2314, kCoverTrimming = 2315, kStopIcon = 2316;
constexpr int kWidthEdit = 2319, kWidthSpin = 2320, kWidthLabel = 2321, kDefault = 1032;
constexpr DWORD kHelpContext = 22300;
constexpr BYTE kFirstPrintedSpineMode = 3;  // "Cover_Print_2" and after have a spine

// Set by OnInit each time the dialog opens and handed to every DoConstraints call. kWidthDialog
// holds its address, not its value, because that table exists before the window does.
HWND g_tooltip = nullptr;

constexpr DWORD kMmMessage = 57, kInchMessage = 58;
// Binds the shared editor to this dialog by control ids and pointers to OEMDEV members. The width
// is kept twice, in 0.1 mm and in 0.001 inch, and ReadWidth writes both together. The range is a
// function, so it is asked for at each use.
const WidthEditor kSpine{kWidthEdit, kWidthSpin, kWidthLabel, &OEMDEV::nPBSpinWidth, &OEMDEV::nPBSpinWidth_Inch,
                         &OEMDEV::byPBUnit, PerfectBindingWidthRange, kMmMessage, kInchMessage};

// Pairs of control id and help context, closed by a zero pair; several controls may share one
// context.
const DWORD kHelp[] = {2309, 22310, 2310, 22320, 2311, 22320, 2312, 22330, 2313, 22330, 2314, 22340,
                       2315, 22350, 2317, 22360, 2318, 22360, 2316, 22360, 2319, 22360, 2320, 22360,
                       2321, 22360, 1409, 22370, 1240, 22370, 1241, 22370, 1069, DWORD(-1), 1032, 9510,
                       0,    0};
const int kLocked[] = {2309, 2310, 2311, 2312, 2313, 2314, 2315, 2317, 2319, 2320, 1409, 1240, 1241, 1032};
const int kSpineGroup[] = {2317, 2318, 2319, 2320, 2321, 1409, 1240, 1241};

OptionEntry* CoverModes() { return FindStaticChoiceList(u"PBCoverMode"); }
OptionEntry* CoverTrays() { return FindStaticChoiceList(u"PBCoverTray"); }

void DisableLocked(HWND dialog, const PageContext* context) {
  DisableWithoutPermission(dialog, context, kLocked);
}

// The unit radios come first, because OnWidthTyped reads them when setting the new text raises
// EN_UPDATE. The range must precede the width, since an up-down control forces a position into the
// range it has at that moment.
void ShowAll(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  ShowWidthUnit(dialog, s->byPBUnit);
  SetWidthRange(dialog, kSpine, *s);
  SelectRowByValue(dialog, kCoverMode, s->nPBCoverMode);
  SelectRowByValue(dialog, kCoverTray, s->nPBCoverTray);
  CheckDlgButton(dialog, kCoverDuplex, s->bPBCoverDuplex != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kCoverTrimming, s->bPBCoverTriming != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowWidth(dialog, kSpine, *s);
}

void OnInit(HWND dialog, const PageContext* context) {
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  // Runs before anything is shown, so that ShowAll displays the settings as the constraints leave
  // them.
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  FillRowCombo(dialog, kCoverMode, CoverModes(), 0);
  // Both combos need their rows before ShowAll can select one by value.
  FillRowCombo(dialog, kCoverTray, CoverTrays(), 0);
  for (int control = 2309; control <= 2315; ++control) EnableVisibleWindow(GetDlgItem(dialog, control), TRUE);
  PrepareWidthSpin(dialog, kSpine);
  ShowAll(dialog, context);
  UpdatePerfectBindingControls(dialog, context);
  DisableLocked(dialog, context);
  KeepBackup(context);
}

// The new value must be in the settings before DoConstraints runs, as the engine gets only the
// control id. With no selected row nothing changes; a declined or refused choice restores both the
// field and the visible row.
void OnCombo(HWND dialog, const PageContext* context, int control, BYTE OEMDEV::*field) {
  OEMDEV* s = GetPageSettings(context);
  LONG value = 0;
  if (s == nullptr || !SelectedRowValue(dialog, control, &value)) return;
  const BYTE old = s->*field;
  s->*field = BYTE(value);
  const LONG result = DoConstraints(0, dialog, g_tooltip, WORD(control), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->*field = old;
    SelectRowByValue(dialog, control, old);
  }
  DispHintControl(dialog, context, kPerfectBindingDialogId);
  UpdatePerfectBindingControls(dialog, context);
}

void OnCheck(HWND dialog, const PageContext* context, int control, BYTE OEMDEV::*field) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const BYTE old = s->*field;
  s->*field = IsDlgButtonChecked(dialog, control) == BST_CHECKED ? 1 : 0;
  const LONG result = DoConstraints(0, dialog, g_tooltip, WORD(control), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->*field = old;
    // CheckDlgButton raises no BN_CLICKED, so undoing the click does not enter OnCheck again.
    CheckDlgButton(dialog, control, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(dialog, context, kPerfectBindingDialogId);
  // After a rollback the field equals old again, so the parent is told only of a change that
  // lasted.
  if (s->*field != old) SendMessageW(GetParent(dialog), PSM_CHANGED, reinterpret_cast<WPARAM>(dialog), 0);
  UpdatePerfectBindingControls(dialog, context);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  FocusDlgItem(dialog, kDefault);
  if (s == nullptr || d == nullptr) return;
  s->nPBCoverMode = d->nPBCoverMode;
  s->nPBCoverTray = d->nPBCoverTray;
  s->bPBCoverDuplex = d->bPBCoverDuplex;
  s->bPBCoverTriming = d->bPBCoverTriming;
  s->nPBSpinWidth = d->nPBSpinWidth;
  s->byPBUnit = d->byPBUnit;
  // The inch width is derived from the default mm width, not copied, so the two agree: 100 (10.0
  // mm) gives 394 (0.394 inch). It must be set before ShowAll, which shows this field when the
  // default unit is inch.
  s->nPBSpinWidth_Inch = SHORT(MmToInchWidth(s->nPBSpinWidth));
  ShowAll(dialog, context);
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, kPerfectBindingDialogId);
  UpdatePerfectBindingControls(dialog, context);
}

const WidthDialog kWidthDialog{&kSpine, kPerfectBindingDialogId, kHelpContext, &g_tooltip, UpdatePerfectBindingControls,
                               OnDefault};

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kCoverMode:
    case kCoverTray:
      if (code != CBN_SELCHANGE) return FALSE;
      OnCombo(dialog, context, control, control == kCoverMode ? &OEMDEV::nPBCoverMode : &OEMDEV::nPBCoverTray);
      return TRUE;
    case kCoverDuplex:
    case kCoverTrimming:
      if (code != BN_CLICKED) return FALSE;
      OnCheck(dialog, context, control, control == kCoverDuplex ? &OEMDEV::bPBCoverDuplex : &OEMDEV::bPBCoverTriming);
      return TRUE;
    default: return WidthDialogCommand(kWidthDialog, dialog, context, control, code);
  }
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return TRUE;
  if (item->CtlID == kStopIcon) DrawStopInfoIcon(dialog, kStopIcon, item, StopIconTable());
  else if (item->CtlID == kCoverMode || item->CtlID == kCoverTray) DrawRowItem(item, false);
  return TRUE;
}

// Windows sends WM_MEASUREITEM for a fixed-height owner-drawn combo before WM_INITDIALOG, so this
// must not rely on anything OnInit sets up.
BOOL OnMeasureItem(MEASUREITEMSTRUCT* item) {
  if (item != nullptr && (item->CtlID == kCoverMode || item->CtlID == kCoverTray)) item->itemHeight = 16;
  return TRUE;
}

}  // namespace

// Limits in 0.1 mm. Only a range with both ends zero counts as not given and becomes 10 to 300,
// that is 1.0 to 30.0 mm; a range with a single zero end is used as it is.
IntLimits PerfectBindingWidthRange() {
  const IntLimits range = ModuleDialogRanges().pbSpineWidth;
  return range.nMin == 0 && range.nMax == 0 ? IntLimits{10, 300} : range;
}

BOOL PerfectBinding_ReadWidth(HWND dialog, const PageContext* context, BOOL clamp) {
  return ReadWidth(dialog, kSpine, GetPageSettings(context), clamp);
}

void PerfectBinding_SetWidthRange(HWND dialog, const PageContext* context) {
  if (const OEMDEV* s = GetPageSettings(context)) SetWidthRange(dialog, kSpine, *s);
}

void PerfectBinding_RangeMessage(HWND dialog, const PageContext* context) {
  if (const OEMDEV* s = GetPageSettings(context)) ShowWidthRangeMessage(dialog, kSpine, *s);
}

// Mode 2 turns the width controls off and mode 3 turns them on; missing settings count as off.
// DisableLocked has to come last, because the loop would otherwise enable controls that the user
// has no permission to change.
void UpdatePerfectBindingControls(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  const BOOL spine = s != nullptr && s->nPBCoverMode >= kFirstPrintedSpineMode;
  for (int control : kSpineGroup) EnableVisibleWindow(GetDlgItem(dialog, control), spine);
  DisableLocked(dialog, context);
}

namespace {

const SubDialogSteps kSteps{.wTemplate = kPerfectBindingDialogId,
                            .pStrings = PerfectBindingStrings,
                            .pHelp = kHelp,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDeltaPos = WidthSpin_OnDeltaPos,
                            .pDrawItem = OnDrawItem,
                            .pMeasureItem = OnMeasureItem};

}  // namespace

INT_PTR CALLBACK PerfectBindingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
