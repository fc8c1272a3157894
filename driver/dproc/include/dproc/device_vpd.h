// Reading the device description VORMEX_D.VPD at module start, and the one
// later look-up of a single text in it.
#pragma once

#include <plat/types.h>

namespace vx::dproc {

// Reads VORMEX_D.VPD beside the module into the module's tables, in the fixed
// order of the start-up; without the file the built-in content stays.
void LoadDeviceVpd(HINSTANCE instance);
// Releases what LoadDeviceVpd built.
void FreeDeviceData();

// The display text of `key` in `section` of VORMEX_D.VPD beside `module`, cut
// to `capacity` units. TRUE when the key was found (an empty text leaves the
// output as it was); FALSE when the file, section or key is missing, and with
// ERROR_INVALID_PARAMETER for a null argument or no room.
BOOL SetDispStringSingle(HINSTANCE module, LPCSTR section, LPCSTR key, LPWSTR output, DWORD capacity);

// The constraint file's version record: with the key "Ver_Cst" (case
// ignored) its 8-bit value becomes the constraint-file version text.
void SetConstraintFileVersion(LPCSTR key, LPCSTR value);

}  // namespace vx::dproc
