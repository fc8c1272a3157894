// The colour dialog procedures the hook names: those of the printer
// interface's sheet (123, 125, 2506, 2508, 2529, 2530) and the profile-aware
// ones of the other hosts (122, 124, 128, 2505, 2507). Each hands every
// message to RunColourDialog with its template
// (ddproc/colour_dialog_templates.h).
#pragma once

#include <plat/winuser.h>

namespace vx::ddproc {

INT_PTR ColorSetting123Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting123Type3Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting125Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2506Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2508Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2529Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2530Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);

INT_PTR ColorSetting122Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting124Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting128Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2505Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);
INT_PTR ColorSetting2507Proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LONG* handled);

}  // namespace vx::ddproc
