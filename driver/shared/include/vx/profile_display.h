// How a printer-resident colour profile is shown in the lists of the colour
// dialogs: its download name, its profile name in brackets and the name of
// the place the printer keeps it ("Prof_Location" of the device model).
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>

namespace vx {

// Room for the longest display text and its terminator.
inline constexpr DWORD kProfileDisplayCapacity = 260;

// Writes "download (profile) location", or "download location" when the
// profile name is empty, cut to `capacity` - 1 characters. The names are read
// within their 41 units, whatever the record holds. FALSE, and nothing
// written, without an output buffer.
BOOL FormatProfileDisplayName(const ColorProfileRef& profile, LPWSTR out, DWORD capacity);

}  // namespace vx
