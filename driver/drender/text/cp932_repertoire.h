// The characters the printer's Japanese device fonts can print: the code units
// of the code page 932 table, less controls, U+007F, U+0080, the user-defined
// area U+E000-U+E757 and U+F8F0-U+F8F3.
#pragma once

#include <plat/types.h>

// TRUE when `unit` is in the repertoire.
BOOL IsCp932Char(WCHAR unit);
// The same answer for units below 0x8000.
BOOL IsCp932CharBelow8000(WCHAR unit);
