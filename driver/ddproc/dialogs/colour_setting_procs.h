// The colour dialog procedures the hook names for the templates of the
// printer interface's sheet: each hands every message to RunColourDialog
// with its template (ddproc/colour_dialog_templates.h).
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

}  // namespace vx::ddproc
