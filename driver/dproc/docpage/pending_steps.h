// Calls of the document pages into parts of the module that are not built
// yet. Each is called at its place in the page frame and does nothing but
// note that it ran (the page step trace); the code that builds such a part
// replaces its function here.
#pragma once

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/devoption.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

// ---- Dialogs the stamp page opens --------------------------------------------
// Until they are built each only keeps the page context of its
// WM_INITDIALOG and ends with IDOK on button 1 and IDCANCEL on button 2.
// Date / Time / Page Edit (2055 or 191).
INT_PTR CALLBACK DateTimePageEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Header / Footer Detail (185).
INT_PTR CALLBACK HeaderFooterDetailDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Numbering (193).
INT_PTR CALLBACK NumberingDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Copy protection (198 or 2124).
INT_PTR CALLBACK CopyProtectEditDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::dproc
