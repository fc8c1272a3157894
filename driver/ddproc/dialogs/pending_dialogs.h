// The dialog procedures the hook names whose own parts are not built yet.
// The colour procedures leave every message to the settings core's
// procedure.
#pragma once

#include <plat/winuser.h>

namespace vx::ddproc::pending {

INT_PTR ColorSetting122Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting124Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting128Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2505Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2507Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);

}  // namespace vx::ddproc::pending
