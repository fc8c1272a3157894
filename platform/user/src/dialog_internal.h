// The dialog manager's own parts: template lookup and the modal scripts.
#pragma once

#include <optional>
#include <vector>

#include <plat/ui_driver.h>

#include "dialog_template.h"
#include "window.h"

namespace plat::user {

struct TemplateBytes {
  const void* data = nullptr;
  size_t size = 0;  // 0: unknown
  int id = 0;       // the resource id, 0 for a string name or unknown
};
// The template of (module, name): one a test registered, else the module's
// RT_DIALOG resource.
std::optional<TemplateBytes> FindDialogTemplate(HINSTANCE module, LPCWSTR name);
// The id a test registered an in-memory template under (0 if none).
int RegisteredTemplateId(const void* data);
// The id of an in-memory template: the registered one, else that of the
// module's registered or RT_DIALOG template it copies (SameDialog); 0 if none.
int IdentifyTemplate(HINSTANCE module, const void* data, const DialogDescription& d);

// Creates the dialog and its controls, sends WM_INITDIALOG; the dialog is
// shown afterwards when its template says WS_VISIBLE or `show` is set. A
// child dialog carries `control_id` from its creation on.
HWND CreateDialogFrom(HINSTANCE instance, const DialogDescription& d, int template_id, HWND parent, DLGPROC proc,
                      LPARAM param, bool show, int control_id = 0);
// Runs a modal dialog with its script; returns the EndDialog value or -1.
INT_PTR RunModal(HINSTANCE instance, const DialogDescription& d, int template_id, HWND parent, DLGPROC proc,
                 LPARAM param);
// The next script for a template id, if one was registered.
std::optional<std::vector<plat::ui::Step>> TakeScript(int template_id);
void ForgetDialogState();

}  // namespace plat::user
