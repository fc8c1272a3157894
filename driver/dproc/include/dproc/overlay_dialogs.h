// The overlay form dialogs: the form file name dialog (the system's file
// dialog with a child panel that shows or asks for the form's name).
#pragma once

#include <plat/winuser.h>
#include <vx/form_file.h>

namespace vx::dproc {

inline constexpr WORD kFormFilePanelId = 108;

// Asks for a form file to import (bImport 1) or to create (0); TRUE when the
// person chose one: its path is in szPath and, when creating, the typed form
// name in szFormName. The chosen folder is remembered for the printer.
BOOL GetFormFileName(FormFileDlgParams* params);

// The hook of the file dialog's child panel (template 108).
UINT_PTR CALLBACK FormFileDlgHook(HWND panel, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
