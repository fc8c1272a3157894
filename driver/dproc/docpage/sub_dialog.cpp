// The sub-dialog pattern of the document pages; see dproc/sub_dialog.h.
#include <cstring>

#include <plat/winuser.h>

#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_step_trace.h>
#include <dproc/sub_dialog.h>
#include <vx/page_services.h>

namespace vx::dproc {
namespace {


// Runs modal dialogs over a document page that edit the page's live settings directly and can undo
// it. RunSubDialog marks the page as having a dialog open, raises the caller's mode bits and
// passes the page context as the dialog's parameter. SubDialogProc sends each message through
// SubDialogPreProc first, which on WM_INITDIALOG copies the live settings to the backup that
// SubDialogCancel copies back. Inside a dialog, ControlChange keeps the old bytes of the fields a
// control edits, and its Judge lets the constraints decide whether the edit stays.
void SetModeBits(const PageContext* context, LONG bits, bool on) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr || bits == 0) return;
  if (on) work->nPageFlags |= bits;
  else work->nPageFlags &= ~bits;
}

}  // namespace

// The mode bits are simply cleared at the end, so a bit that was already set before the call is
// lost as well. With mode_bits 0 the page flags stay as they are.
INT_PTR RunSubDialog(HWND page, const PageContext* context, WORD template_id, DLGPROC procedure, LONG mode_bits) {
  SetModeBits(context, mode_bits, true);
  SetSubDialogActive(context, 1);
  const INT_PTR result = MyDialogBox(Module().hDialogResources, page, template_id, procedure,
                                     reinterpret_cast<LPARAM>(context));
  SetSubDialogActive(context, 0);
  if (result == IDOK) MarkPageChanged(page);
  SetModeBits(context, mode_bits, false);
  return result;
}

// TRUE means the device hook has answered the message and *result holds that answer; FALSE leaves
// the message to the caller, even after the WM_INITDIALOG work here.
BOOL SubDialogPreProc(WORD template_id, const DlgDispString* strings, HWND dialog, UINT message, WPARAM wparam,
                      LPARAM lparam, INT_PTR* result, BOOL common_step) {
  // The hook comes first and may take any message. If it takes WM_INITDIALOG, neither the context
  // pointer nor the backup below is stored.
  if (INT_PTR answer = 0; DeviceDialogHook(template_id, dialog, message, wparam, lparam, &answer)) {
    if (result != nullptr) *result = answer;
    return TRUE;
  }
  if (common_step) CommonDlgPreProc(dialog, message, wparam, lparam);
  if (message != WM_INITDIALOG) return FALSE;
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  const OEMDEV* live = GetPageSettings(context);
  OEMDEV* backup = GetPageSettingsBackup(context);
  // The backup has to be taken before the dialog's own init step can touch the live settings. The
  // pointer comparison avoids a memcpy of a record onto itself.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(backup, live, sizeof(OEMDEV));
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  if (strings != nullptr) ReplaceDlgDispString(dialog, strings);
  DispHintControl(dialog, context, template_id);
  return FALSE;
}

// Returns the tooltip window for the dialog to keep, since later constraint runs, such as
// ControlChange's, take it again. The run here names control 0 because no single control has
// changed yet.
HWND StartDialogTips(HWND dialog, const PageContext* context, WORD hint_dialog) {
  RecreateToolWnds(dialog);
  HWND tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  DoConstraints(0, dialog, tooltip, 0, -1);
  DispHintControl(dialog, context, hint_dialog);
  return tooltip;
}

BOOL DrawDialogStopIcon(HWND dialog, int control, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->CtlID != UINT(control)) return FALSE;
  DrawStopInfoIcon(dialog, control, item, StopIconTable());
  return TRUE;
}

// pStrings and pInit are called without a test and must be set; the command, notify, draw, measure
// and destroy steps may be null.
INT_PTR SubDialogProc(const SubDialogSteps& steps, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (SubDialogPreProc(steps.wTemplate, steps.pStrings(), dialog, message, wparam, lparam, &result,
                       steps.bCommonStep))
    return result;
  switch (message) {
    case WM_INITDIALOG: steps.pInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return steps.bInitResult;
    case WM_COMMAND: return steps.pCommand != nullptr ? steps.pCommand(dialog, wparam) : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      // Only for this code does lparam point to an NMUPDOWN, so the code is tested before the
      // cast.
      if (steps.pDeltaPos == nullptr || header == nullptr || header->code != UINT(UDN_DELTAPOS)) return FALSE;
      return steps.pDeltaPos(dialog, GetPageContext(dialog), reinterpret_cast<const NMUPDOWN*>(lparam));
    }
    case WM_DRAWITEM:
      return steps.pDrawItem != nullptr ? steps.pDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))
                                        : FALSE;
    case WM_MEASUREITEM:
      return steps.pMeasureItem != nullptr ? steps.pMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam)) : FALSE;
    case WM_DESTROY:
      if (steps.pDestroy != nullptr) steps.pDestroy(dialog);
      return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, steps.pHelp);
    default: return FALSE;
  }
}

void SubDialogCancel(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* live = GetPageSettings(context);
  const OEMDEV* backup = GetPageSettingsBackup(context);
  // The settings go back before the dialog ends, so code after RunSubDialog already sees the old
  // record. Only the OEMDEV record is restored.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(live, backup, sizeof(OEMDEV));
  EndDialog(dialog, IDCANCEL);
}

ControlChange::ControlChange(HWND dialog, WORD dialog_id, HWND tooltip, WORD control)
    : dialog_(dialog), dialog_id_(dialog_id), tooltip_(tooltip), control_(control),
      overrides_(GetPageContext(dialog)) {}

// Must run before the field gets its new value. A field that is too large, or one beyond
// kMaxFields, is skipped without notice and then is neither put back nor counted as a change.
void ControlChange::KeepBytes(void* field, size_t size) {
  if (field == nullptr || size > kMaxFieldBytes || count_ == kMaxFields) return;
  Kept& kept = kept_[count_++];
  kept.field = field;
  kept.size = size;
  std::memcpy(kept.old, field, size);
}

LONG ControlChange::Judge(BOOL restore_on_refusal) {
  const LONG result = DoConstraints(0, dialog_, tooltip_, control_, -1);
  // A declined change is always put back, a refused one only if the caller asks for it; with any
  // other result the new values stay.
  restored_ = result == kConstraintDeclined || (result == kConstraintRefused && restore_on_refusal);
  bool changed = false;
  for (int i = 0; i < count_; ++i) {
    if (restored_) std::memcpy(kept_[i].field, kept_[i].old, kept_[i].size);
    // The comparison follows the restore, so an edit that was put back, or that chose the same
    // value again, does not mark the page as changed.
    changed = changed || std::memcmp(kept_[i].field, kept_[i].old, kept_[i].size) != 0;
  }
  // The pending values go before the hints are refreshed, so from here on the preview reads the
  // live fields.
  overrides_.Clear();
  DispHintControl(dialog_, GetPageContext(dialog_), dialog_id_);
  if (changed) MarkPageChanged(dialog_);
  return result;
}

// A negative key state means Enter is held down. While it is, calls alternate: with toggle_ at 0
// the first gives TRUE and the next FALSE. Without Enter the answer is TRUE and the toggle stays
// put.
BOOL EnterKeyToggle::ShouldOpen() {
  if (GetKeyState(VK_RETURN) >= 0) return TRUE;
  toggle_ ^= 1;
  return toggle_ == 1 ? TRUE : FALSE;
}

}  // namespace vx::dproc
