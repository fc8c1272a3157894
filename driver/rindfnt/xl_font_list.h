// The list of device-font families the user may choose, built from the
// module's font resources and the enable list of the device description file.
#pragma once

#include <vector>

#include <plat/win.h>

namespace vx::rindfnt {

#pragma pack(push, 1)
// One listed family.
struct XLFontListEntry {
  WORD wFontIndex;  // family number, 1-based, counted over all families
  BYTE name[64];    // ANSI or UTF-16 family name, zero-filled behind it
  WORD wKind;       // character set: 0, 2 or 128
};
// One item of section "XLUserDeviceFont".
struct XLUserDeviceFont {
  CHAR szName[32];
  LONG bEnabled;
};
#pragma pack(pop)
static_assert(sizeof(XLFontListEntry) == 68);
static_assert(sizeof(XLUserDeviceFont) == 36);

extern HINSTANCE g_module;

// Reads the enable list beside the module when none is held; false when the
// data file cannot be opened or read.
bool ReadEnableList(std::vector<XLUserDeviceFont>& list, bool& held);
// Whether a font of this ANSI name is enabled by the list.
bool IsFontEnabled(const std::vector<XLUserDeviceFont>& list, const CHAR* name);

}  // namespace vx::rindfnt
