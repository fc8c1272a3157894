// The profile download manager: a program of the printer's software that
// registers its folder under HKLM's 32-bit "App Paths" key of its file name
// ("DLFileName" of the device description, "VXPROFDL.EXE" when empty).
#pragma once

#include <plat/types.h>

namespace vx::dproc {

// Units of the program path buffer.
inline constexpr DWORD kDLManagerPathUnits = 520;

// The program path into `path` (520 units): the registered "Path" with a
// backslash and the program file name appended; empty when the key or the
// value is missing, empty, or the whole path would not fit.
void GetDLManagerPath(LPWSTR path);
// TRUE when the program path names an existing file; a path with '*' or
// '?' names none.
BOOL IsInstalledDLManager();
// Starts the program at its exact path, with no command line; FALSE when it
// is not installed or its process was not created.
BOOL LaunchDLManager();

// The "Download Manager" buttons' click (the colour setting dialog's and the
// overlay dialogs' 1393 and 1210): starts the program, or shows the warning
// that it could not be started (MessageStr caption 8, text 410). TRUE when
// it started.
BOOL LaunchDLManagerOrWarn(HWND dialog);

}  // namespace vx::dproc
