// The simple copy-protect dialog (template 198) of type-3 models: the stamp
// text and the background pattern only. OK takes what the combos show and
// never refuses; Cancel gives the page's backup back.
#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/copy_protect.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

constexpr DWORD kHelpContext = 4700;
constexpr int kStampLabel = 2367, kPatternLabel = 2154, kDefault = 1032, kHelp = 9;

// Pairs of control and help topic, closed by a zero pair. A label and its combo share a topic, so
// help on either one opens the same text.
const DWORD kHelpIds[] = {kStampLabel, 4710, kCopyProtectStampCombo, 4710, kPatternLabel, 4720,
                          kCopyProtectPatternCombo, 4720, kDefault, 9510, 0, 0};
const int kLocked[] = {kStampLabel, kCopyProtectStampCombo, kPatternLabel, kCopyProtectPatternCombo, kDefault};

// Both results count as a refusal and make the caller put the old values back; with any other
// result the new choice stands.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// The combos are filled first, because a selection needs rows to find. The constraint run for
// control 0 comes before the selections, so they show the settings as they stand after it. The
// permission lock comes last, so no earlier step can undo it.
void OnInit(HWND dialog, const PageContext* context) {
  StoreStopIconRect(dialog, StopIconTable());
  FillInvalidCopyCombo(dialog);
  FillCopyProtectPatternCombo(dialog);
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kCopyProtectSimpleTemplate);
  CopyProtect_SelectStamp(dialog, context);
  CopyProtect_SelectBackPattern(dialog, context);
  DisableWithoutPermission(dialog, context, kLocked);
}

// One choice in the stamp combo is held in three settings fields, so all three are saved before
// CopyProtect_GetStamp overwrites them and go back together on a refusal. The combo is then
// selected again, as it still shows the refused row.
void OnStamp(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE type = s->nStampType, fixed = s->nFixedStamp, record = s->nRecordStamp;
  CopyProtect_GetStamp(dialog, context);
  if (!Refused(DoConstraints(0, dialog, nullptr, kCopyProtectStampCombo, -1))) return;
  s->nStampType = type, s->nFixedStamp = fixed, s->nRecordStamp = record;
  CopyProtect_SelectStamp(dialog, context);
}

void OnPattern(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE pattern = s->nBackPattern;
  CopyProtect_GetBackPattern(dialog, context);
  // The engine judges the pattern already stored in the settings, so the order is save, write,
  // judge and only then undo.
  if (!Refused(DoConstraints(0, dialog, nullptr, kCopyProtectPatternCombo, -1))) return;
  s->nBackPattern = pattern;
  CopyProtect_SelectBackPattern(dialog, context);
}

// Copies only this dialog's four fields. Without default settings the current values stay and the
// controls are simply selected again.
void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  if (const OEMDEV* d = GetDefaultSettings(context)) {
    s->nStampType = d->nStampType;
    s->nFixedStamp = d->nFixedStamp;
    s->nRecordStamp = d->nRecordStamp;
    s->nBackPattern = d->nBackPattern;
  }
  CopyProtect_SelectStamp(dialog, context);
  CopyProtect_SelectBackPattern(dialog, context);
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kCopyProtectSimpleTemplate);
}

// The switch takes the whole wparam. A button click has a zero high word, so the bare identifier
// matches it; a combo matches only with CBN_SELENDOK in the high word, and its other notifications
// end in the default case with FALSE.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  switch (wparam) {
    case IDOK:
      CopyProtect_GetStamp(dialog, context);
      CopyProtect_GetBackPattern(dialog, context);
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog, context, s); break;
    case MAKEWPARAM(kCopyProtectStampCombo, CBN_SELENDOK): OnStamp(dialog, context, s); break;
    case MAKEWPARAM(kCopyProtectPatternCombo, CBN_SELENDOK): OnPattern(dialog, context, s); break;
    default: return FALSE;
  }
  // Reached only after Default or a combo choice, the cases that run the constraints; the others
  // have returned by now.
  DisableWithoutPermission(dialog, context, kLocked);
  return TRUE;
}

const SubDialogSteps kSteps{.wTemplate = kCopyProtectSimpleTemplate,
                            .pStrings = CopyProtectSimpleStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .bInitResult = TRUE,
                            .pCommand = OnCommand};

}  // namespace

INT_PTR CALLBACK CopyProtectSimpleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
