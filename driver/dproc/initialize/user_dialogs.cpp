// The common steps of the Initialize page's dialogs; see initialize_parts.h.
#include <cstring>

#include <vx/page_services.h>

#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/sub_dialog.h>

#include "initialize_parts.h"

namespace vx::dproc {
namespace {

// Carries a dialog's messages through the steps common to the page's dialogs and then to the
// methods of its description. UserDialogProc asks PreProc first; a message it does not finish goes
// on to pInit or OnCommand. WM_INITDIALOG passes through both, so the tooltip, the constraint pass
// and the backup are done before the dialog shows its own values. The tooltip handle is shared by
// the dialogs and replaced each time one opens.
constexpr int kDefaultButton = 1032, kHelpButton = 9;

HWND g_tooltip = nullptr;

void OnInit(const UserDialogDescription& d, HWND dialog, const PageContext* context) {
  RecreateToolWnds(dialog);
  // Must be set before DoConstraints, which is given this window.
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, d.wTemplate);
  const OEMDEV* live = GetPageSettings(context);
  OEMDEV* backup = GetPageSettingsBackup(context);
  // Taken after the constraint pass and before the user can change anything, so it holds the
  // settings the dialog opens with. The two pointers are compared because memcpy must not be given
  // overlapping blocks.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(backup, live, sizeof(OEMDEV));
}

// TRUE when the message ends here with *result.
BOOL PreProc(const UserDialogDescription& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                       INT_PTR* result) {
  if (SubDialogPreProc(d.wTemplate, d.pStrings, dialog, message, wparam, lparam, result)) return TRUE;
  const auto help = reinterpret_cast<DWORD_PTR>(d.pHelp);
  *result = TRUE;
  switch (message) {
    // FALSE although the work is done, so that UserDialogProc goes on to the dialog's own pInit.
    case WM_INITDIALOG: OnInit(d, dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item == nullptr) return FALSE;
      // The hint icon has a drawing routine of its own; other owner-drawn controls go through the
      // stop icon table.
      if (LONG(item->CtlID) == kHintIconControl) DrawStopIconItem(dialog, item);
      else DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable());
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR OnCommand(const UserDialogDescription& d, HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  // The dialog's own controls come first, and the common buttons are looked at only if it returns
  // FALSE.
  if (d.pCommand(dialog, context, control, code)) return TRUE;
  switch (control) {
    case kDefaultButton: d.pDefault(dialog, context); return TRUE;
    case IDOK: d.pOk(dialog, context); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, d.dwHelpButton); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

HWND UserDialogTooltip() { return g_tooltip; }

INT_PTR UserDialogProc(const UserDialogDescription& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (PreProc(d, dialog, message, wparam, lparam, &result)) return result;
  switch (message) {
    // TRUE lets the system give the focus to the first control.
    case WM_INITDIALOG: d.pInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return TRUE;
    case WM_COMMAND: return OnCommand(d, dialog, wparam);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
