// The procedure of a dialog made of its steps; see dproc/dialog_services.h.
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>

namespace vx::dproc {

// Offers every message to the device hook first, under the dialog's template id; when the hook
// takes it, its answer is returned and no step runs. Otherwise the message goes to the matching
// step. pInit and pCommand are called without a null check, so a DialogSteps must set both, while
// pDrawItem and pDestroy may be null.
INT_PTR HookedDialogProc(const DialogSteps& steps, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (INT_PTR answer = 0; DeviceDialogHook(steps.wTemplate, dialog, message, wparam, lparam, &answer)) return answer;
  switch (message) {
    case WM_INITDIALOG: return steps.pInit(dialog, lparam);
    case WM_COMMAND: return steps.pCommand(dialog, wparam);
    case WM_DRAWITEM:
      return steps.pDrawItem != nullptr ? steps.pDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))
                                        : FALSE;
    case WM_DESTROY:
      if (steps.pDestroy != nullptr) steps.pDestroy(dialog);
      return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, reinterpret_cast<DWORD_PTR>(steps.pHelp));
    default: return FALSE;
  }
}

}  // namespace vx::dproc
