// The dialog procedures the hook names whose own parts are not built yet:
// the media-type procedures only end their dialog with IDOK or IDCANCEL on
// buttons 1 and 2.
#pragma once

#include <plat/winuser.h>

namespace vx::ddproc::pending {

INT_PTR CALLBACK MediaType155Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MediaType165Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK MediaType166Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace vx::ddproc::pending
