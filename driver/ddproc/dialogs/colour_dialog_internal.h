// Steps shared by the colour dialog engine's message handling and its
// record steps; private to the engine.
#pragma once

#include <ddproc/colour_dialog.h>

namespace vx::ddproc::colour_dialog {

// Loads VORMEX_U, binds its exports and runs the initial string, tooltip,
// stop-icon, constraint and hint calls of those that are found.
void BindUiModule(HWND dialog, LPARAM page_context);
// The bound DoConstraints (0, dialog, tooltip, control, -1); 0 when VORMEX_U
// or the export is missing.
LONG CheckConstraints(HWND dialog, WORD control);
void ShowHints(HWND dialog);
void RunSteps(HWND dialog, const ColourStep* steps);
void SetHandled(LONG* handled);
INT_PTR DefaultStep(const ColourDialogTemplate& t, HWND dialog, LONG* handled);

}  // namespace vx::ddproc::colour_dialog
