// Calls of the document pages into parts of the module that are not built
// yet. Each is called at its place in the page frame and does nothing but
// note that it ran (the page step trace); the code that builds such a part
// replaces its function here.
#pragma once

#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

// The easy-set selector of every document page (the Save Easy Set dialog
// and the preset comment tooltip with it); its answer is not used.
LRESULT EasySet_PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The settings match no preset any more.
void EasySet_MarkUntitled(HWND page, OEMDEV* settings);
// The authentication reminder, once per sheet (sets bAuthChecked).
void CheckAuthenticationSet(HWND page, WPARAM wparam, LPARAM lparam);
// The device's header and footer settings.
void LoadDevHeaderFooterList(HWND page, const PageContext* context);
// The function-status panel of control 1123.
void DrawFunctionStatusPanel(HDC dc, const RECT* rect, HWND page, HWND tooltip);

}  // namespace vx::dproc
