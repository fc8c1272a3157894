// The ICM setting dialog (template 129): the ICM method and intent of the
// colour matching choice "ICM", as radio buttons in two groups, each click
// judged by the constraint engine at once.
#include <plat/kernel.h>
#include <plat/winuser.h>
#include <vx/option_item_host.h>
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/quality_dialogs.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

// Maps two settings fields, method and intent, to two groups of radio buttons and back. A
// RadioGroup describes each field, so the same check, read and click code serves both. A click
// writes the field, lets DoConstraints judge it and then sets the buttons from whatever the field
// holds. OK reads both groups once more and passes the results to the host's option items.
constexpr WORD kDialogId = 129;
constexpr int kStopIcon = 1464, kDefault = 1032, kHelp = 9;
constexpr DWORD kHelpContext = 6520;
constexpr BYTE kIcmMethodItem = 10, kIcmIntentItem = 11;

// Field value to button, for values 1 to 4; reading back takes the first
// value whose button is checked, so 1355 gives 2.
const int kMethodButtons[] = {1355, 1355, 1356, 1357};
// Intents 1 and 2 are crossed against the button ids: value 1 checks 1359 and value 2 checks 1358.
// kIntentValues is the inverse and must change along with this table.
const int kIntentButtons[] = {1359, 1358, 1360, 1361};
const BYTE kMethodValues[] = {2, 3, 4};        // 1355, 1356, 1357
const BYTE kIntentValues[] = {2, 1, 3, 4};     // 1358, 1359, 1360, 1361

const DWORD kHelpIds[] = {1464, 6525, 1381, 6525, 1355, 6530, 1356, 6535, 1357, 6540, 1382, 6545, 1358, 6550,
                          1359, 6555, 1360, 6560, 1361, 6565, 1032, 9510, 1069, DWORD(-1), 0, 0};
const int kLocked[] = {1381, 1355, 1356, 1357, 1382, 1358, 1359, 1360, 1361, 1032};

HWND g_tooltip = nullptr;

// The two tables run in opposite directions: `buttons` is indexed by value less one, `values` by
// button id less `first`. The ids from `first` to `last` must therefore be consecutive, with one
// entry in `values` for each.
struct RadioGroup {
  int first, last;
  const int* buttons;  // by value 1..4
  const BYTE* values;  // by button first..last
  BYTE OemColorICM::*field;
};
const RadioGroup kMethod{1355, 1357, kMethodButtons, kMethodValues, &OemColorICM::nMethod};
const RadioGroup kIntent{1358, 1361, kIntentButtons, kIntentValues, &OemColorICM::nIntent};

void CheckGroup(HWND dialog, const RadioGroup& group, BYTE value) {
  // A value outside 1 to 4 would index past the table, so the buttons are left as they are.
  if (value < 1 || value > 4) return;
  CheckRadioButton(dialog, group.first, group.last, group.buttons[value - 1]);
}

// With no button checked the field keeps its value, so an unexpected stored value survives until a
// button is chosen.
void ReadGroup(HWND dialog, const RadioGroup& group, OemColorICM* icm) {
  for (int id = group.first; id <= group.last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
      icm->*group.field = group.values[id - group.first];
      return;
    }
}

void CheckBoth(HWND dialog, const OEMDEV& s) {
  CheckGroup(dialog, kMethod, s.ColorICM.nMethod);
  CheckGroup(dialog, kIntent, s.ColorICM.nIntent);
}

// NT 6.0 and later: only the host system matches colours.
bool HostMatchingOnly() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  // If the version query fails the answer is false, and the buttons stay as the permission check
  // left them.
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 5;
}

void OnInit(HWND dialog, const PageContext* context) {
  g_tooltip = StartDialogTips(dialog, context, kDialogId);
  if (const OEMDEV* s = GetPageSettings(context)) CheckBoth(dialog, *s);
  DisableWithoutPermission(dialog, context, kLocked);
  // Comes after the permission check and only disables, so it cannot give back a control that was
  // locked there.
  if (HostMatchingOnly())
    for (int id : {1356, 1357}) EnableWindow(GetDlgItem(dialog, id), FALSE);
}

void OnClick(HWND dialog, const PageContext* context, const RadioGroup& group, int control) {
  OEMDEV* s = GetPageSettings(context);
  // The old value must be taken before ReadGroup overwrites the field, as it is what a declined or
  // refused choice returns to.
  const BYTE old = s->ColorICM.*group.field;
  ReadGroup(dialog, group, &s->ColorICM);
  const LONG result = DoConstraints(0, dialog, g_tooltip, WORD(control), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) s->ColorICM.*group.field = old;
  DispHintControl(dialog, context, kDialogId);
  CheckGroup(dialog, group, s->ColorICM.*group.field);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  ReadGroup(dialog, kMethod, &s->ColorICM);
  ReadGroup(dialog, kIntent, &s->ColorICM);
  // The host receives each value less one. A stored method 1 checks button 1355, is read back as 2
  // and so goes out as 1.
  UpdateOptItemSel(context, kIcmMethodItem, LONG(s->ColorICM.nMethod) - 1);
  UpdateOptItemSel(context, kIcmIntentItem, LONG(s->ColorICM.nIntent) - 1);
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context) {
  FocusDlgItem(dialog, kDefault);
  OEMDEV* s = GetPageSettings(context);
  if (const OEMDEV* d = GetDefaultSettings(context)) {
    s->ColorICM.nMethod = d->ColorICM.nMethod;
    s->ColorICM.nIntent = d->ColorICM.nIntent;
  }
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, kDialogId);
  // The buttons are set after the constraint call, so they show the values that stand once it has
  // run.
  CheckBoth(dialog, *s);
}

// Only clicks (notification code 0) act.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  // The handlers below use the settings without a null test of their own, so this check has to
  // stay ahead of them.
  if (GetPageSettings(context) == nullptr) return FALSE;
  // The whole wparam is compared, so a nonzero notification code in its high word matches no case.
  switch (wparam) {
    case IDOK: OnOk(dialog, context); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog, context); return TRUE;
    case 1355: case 1356: case 1357: OnClick(dialog, context, kMethod, int(wparam)); return TRUE;
    case 1358: case 1359: case 1360: case 1361: OnClick(dialog, context, kIntent, int(wparam)); return TRUE;
    default: return FALSE;
  }
}

BOOL DrawStopIcon(HWND dialog, const DRAWITEMSTRUCT* item) { return DrawDialogStopIcon(dialog, kStopIcon, item); }

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = IcmSettingStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDrawItem = DrawStopIcon};

}  // namespace

INT_PTR CALLBACK IcmSettingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
