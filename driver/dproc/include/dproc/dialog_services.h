// Services the property pages and dialogs of VORMEX_U and VORMEX_D share:
// running a modal dialog from a template of a resource module with the
// system's dialog font, the colour-setting dialog of the model, the common
// first handler of every page and sub-dialog message (drop-down lists with
// the extended keyboard interface, a tooltip beside the highlighted item and
// the selection restored on cancel) and the combo box subclass that shows
// the full text of the selected item while its list is open.
#pragma once

#include <plat/winuser.h>

#include <vx/page_context.h>

namespace vx::dproc {

// Runs template `id` of `module` modally; the dialog's result.
INT_PTR MyDialogBox(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter);
// The same as a modeless child of `parent` (a tab dialog's page), with the
// template id as its identifier from its first message; the window, or null.
HWND MyCreateDialog(HINSTANCE module, HWND parent, WORD id, DLGPROC procedure, LPARAM parameter);
// The display area of the tab control `tab_control` of `dialog`, in the
// dialog's client coordinates: where its modeless pages go.
RECT TabPageArea(HWND dialog, int tab_control);

// Copies template `id` into `buffer` with its font replaced by the system's
// DEFAULT_GUI_FONT (face and size, and weight, italic and character set in
// an extended template); the items move to the first 32-bit boundary after
// the new face. Answers the size a buffer needs: twice the resource size, or
// more when the new face needs more. Without a buffer only the size is
// answered; a buffer smaller than that size gets nothing and the answer is
// 0, as for a missing template.
DWORD LoadDialogTemplateFixFont(HINSTANCE module, WORD id, LPVOID buffer, DWORD size);

// The colour-setting dialog of the model for the page; its result.
INT_PTR OpenColorSettingDialog(HWND parent, const PageContext* page);
// The template of the colour-setting dialog by the model's "Dlg_ColorSetting"
// type, under the printer interface's sheet or the option-item host.
WORD ColorSettingTemplate(LONG type, BOOL sheet_host);

// Called first by every page and sub-dialog procedure with every message.
void CommonDlgPreProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The window procedure a page installs on a combo box; the combo box's own
// procedure and id are kept in the page work area.
LRESULT CALLBACK ComboListSubclassProc(HWND combo, UINT message, WPARAM wparam, LPARAM lparam);

// The combo box whose list the common handler serves, or null.
HWND DropDownCombo();

// What a dialog without the sub-dialog steps does of its own, for
// HookedDialogProc; a step left null is a message the dialog does not
// answer (FALSE).
struct DialogSteps {
  WORD wTemplate;
  const void* pHelp;  // control, context pairs ending at 0 (DWORD pairs or PageHelpEntry rows)
  INT_PTR (*pInit)(HWND dialog, LPARAM lparam);
  INT_PTR (*pCommand)(HWND dialog, WPARAM wparam);
  INT_PTR (*pDrawItem)(HWND dialog, const DRAWITEMSTRUCT* item) = nullptr;
  void (*pDestroy)(HWND dialog) = nullptr;  // WM_DESTROY, answered FALSE
};

// The procedure of a dialog made of `steps`: VORMEX_D's hook for the
// template first, then the dialog's steps, and help from its control/help
// pairs.
INT_PTR HookedDialogProc(const DialogSteps& steps, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
