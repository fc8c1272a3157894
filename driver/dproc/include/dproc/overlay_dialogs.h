// The overlay form dialogs: the form file name dialog (the system's file
// dialog with a child panel that shows or asks for the form's name), the
// overlay information dialog and the form file management dialog.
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

// Overlay Information (template 119 in form-file mode, 195 in device-form
// mode), run with MyDialogBox, the page as parent and the page context as
// parameter: picks the form of the job, maintains the sheet's form list and
// sets the pages and side the form is printed on. IDOK, or IDCANCEL when
// cancelled without a change of the form list.
INT_PTR CALLBACK OverlayInfoDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Overlay Form file Management (template 127, or 194 without the list of
// the printer's other forms), run like OverlayInfoDlgProc: builds the
// driver's list of forms stored in the printer; OK replaces the sheet's
// device form list.
INT_PTR CALLBACK FormFileMgrDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// The display name of the model's overlay location whose value is
// `location`, in `units` units; FALSE and an empty name when none has it.
BOOL GetOverlayLocationName(LONG location, LPWSTR name, DWORD units);

}  // namespace vx::dproc
