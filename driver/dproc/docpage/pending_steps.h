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

// ---- Dialogs the Basic page opens --------------------------------------------
// The middle-server authentication form; answers IDCANCEL (2).
INT_PTR RunMiddleServerAuthDlg(HWND owner, OEMDEV* settings, DevOption* options, HANDLE printer);

}  // namespace vx::dproc
