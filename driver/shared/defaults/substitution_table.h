// The TrueType-to-printer-font substitution table of the default OEMDEV.
#pragma once

#include <vx/oemdev.h>
#include <vx/xl_font_module.h>

namespace vx {

// Clears the 27 entries and writes the built-in pairs: the five Latin faces,
// and with `japanese` the four Japanese faces (names in code page 932).
void WriteBuiltInSubstitutes(OEMDEV* record, bool japanese);
// Empties the table and its entry count.
void ClearSubstitutes(OEMDEV* record);
// Appends an entry (names cut to 31 characters) and its number; false when full.
bool AppendSubstitute(OEMDEV* record, LPCSTR truetype, LPCSTR printer, BYTE index);

}  // namespace vx
