// The TAB image shift dialog (template 2322): the shift width in mm or inch;
// see dproc/finish_page.h. Its hints are those of dialog 2308.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/finish_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include "width_editor.h"

namespace vx::dproc {
namespace {

// Puts one width, the TAB image shift, on top of the shared width editor: kShift names the
// controls and OEMDEV fields, and kWidthDialog adds what differs between dialogs. SubDialogProc
// calls OnInit and OnCommand through kSteps, and OnCommand leaves all its work to
// WidthDialogCommand. The width goes into the live settings while the user types, so OnInit ends
// with KeepBackup.
constexpr int kWidthEdit = 2325, kWidthSpin = 2326, kWidthLabel = 2327, kDefault = 1032;
constexpr DWORD kHelpContext = 22400;
constexpr DWORD kMmMessage = 55, kInchMessage = 56;

// OnInit replaces it on each opening; kWidthDialog reads it through its address at the time of a
// click.
HWND g_tooltip = nullptr;

const WidthEditor kShift{kWidthEdit, kWidthSpin, kWidthLabel, &OEMDEV::nTABImageShift, &OEMDEV::nTABImageShift_Inch,
                         &OEMDEV::byTABImageShiftUnit, TabShiftWidthRange, kMmMessage, kInchMessage};

const DWORD kHelp[] = {2323, 22410, 2324, 22410, 2325, 22410, 2326, 22410, 2327, 22410,   1409, 22420,
                       1240, 22420, 1241, 22420, 1069, DWORD(-1), 1032, 9510, 0, 0};
const int kLocked[] = {2323, 2325, 2326, 1409, 1240, 1241, 1032};
const int kShiftGroup[] = {2323, 2324, 2325, 2326, 2327, 1409, 1240, 1241};

void DisableLocked(HWND dialog, const PageContext* context) {
  DisableWithoutPermission(dialog, context, kLocked);
}

// Unit, range, width is a needed order: the text's EN_UPDATE is read by the checked radio, and the
// spin forces its position into the range already set.
void ShowAll(HWND dialog, const OEMDEV& s) {
  ShowWidthUnit(dialog, s.byTABImageShiftUnit);
  SetWidthRange(dialog, kShift, s);
  ShowWidth(dialog, kShift, s);
}

void OnInit(HWND dialog, const PageContext* context) {
  g_tooltip = StartDialogTips(dialog, context, kPerfectBindingDialogId);
  // Sets the mm range whatever the unit is; SetWidthRange in ShowAll then replaces it with the
  // range of the stored unit.
  PrepareWidthSpin(dialog, kShift);
  if (const OEMDEV* s = GetPageSettings(context)) ShowAll(dialog, *s);
  UpdateTabShiftControls(dialog, context);
  DisableLocked(dialog, context);
  KeepBackup(context);
}

// Without settings or defaults only the focus moves. Otherwise the fields are all written before
// ShowAll reads them.
void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  FocusDlgItem(dialog, kDefault);
  if (s == nullptr || d == nullptr) return;
  s->nTABImageShift = d->nTABImageShift;
  s->byTABImageShiftUnit = d->byTABImageShiftUnit;
  // Worked out from the mm width just stored, so both fields name the same shift: 120 (12.0 mm)
  // gives 472 (0.472 inch).
  s->nTABImageShift_Inch = SHORT(MmToInchWidth(s->nTABImageShift));
  ShowAll(dialog, *s);
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, kPerfectBindingDialogId);
  UpdateTabShiftControls(dialog, context);
}

// Its hints are those of the Perfect Binding dialog.
const WidthDialog kWidthDialog{&kShift, kPerfectBindingDialogId, kHelpContext, &g_tooltip, UpdateTabShiftControls,
                               OnDefault};

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  return WidthDialogCommand(kWidthDialog, dialog, GetPageContext(dialog), LOWORD(wparam), HIWORD(wparam));
}

}  // namespace

// Limits in 0.1 mm; a range with both ends zero becomes 100 to 150, or 10.0 to 15.0 mm. In inches
// the editor turns that into 394 to 590, or 0.394 to 0.590.
IntLimits TabShiftWidthRange() {
  const IntLimits range = ModuleDialogRanges().tabImageShift;
  return range.nMin == 0 && range.nMax == 0 ? IntLimits{100, 150} : range;
}

BOOL TabShift_ReadWidth(HWND dialog, const PageContext* context, BOOL clamp) {
  return ReadWidth(dialog, kShift, GetPageSettings(context), clamp);
}

void TabShift_SetWidthRange(HWND dialog, const PageContext* context) {
  if (const OEMDEV* s = GetPageSettings(context)) SetWidthRange(dialog, kShift, *s);
}

void TabShift_RangeMessage(HWND dialog, const PageContext* context) {
  if (const OEMDEV* s = GetPageSettings(context)) ShowWidthRangeMessage(dialog, kShift, *s);
}

// Nothing in the settings turns these controls off, so all are enabled and DisableLocked then
// takes back those the user may not change. The reverse order would undo the lock.
void UpdateTabShiftControls(HWND dialog, const PageContext* context) {
  for (int control : kShiftGroup) EnableVisibleWindow(GetDlgItem(dialog, control), TRUE);
  DisableLocked(dialog, context);
}

namespace {

// This dialog sets no draw or measure step, unlike the Perfect Binding one.
const SubDialogSteps kSteps{.wTemplate = kTabShiftDialogId,
                            .pStrings = TabShiftStrings,
                            .pHelp = kHelp,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDeltaPos = WidthSpin_OnDeltaPos};

}  // namespace

INT_PTR CALLBACK TabImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
