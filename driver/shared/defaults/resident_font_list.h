// The font module's list of resident fonts as the substitution table looks
// them up: each enabled font's name in the ANSI code page and its index. The
// list depends only on the module file and the enable list in the data file
// beside it, so it is read once per process for each module path (kept among
// the platform's process values, shared by every module of the process) and
// read again when either file's size or times change: start-ups then load the
// font module once instead of at every attach of each module.
#pragma once

#include <vector>

#include <plat/types.h>

namespace vx {

struct ResidentFont {
  CHAR name[32];  // zero-terminated
  BYTE index;     // the font's index in the module
};

// The list of the module at `font_module_path`; FALSE, with `fonts`
// untouched, when the module cannot be loaded or its list cannot be built
// (such a result is not kept: the next call tries again).
BOOL ReadResidentFonts(LPCWSTR font_module_path, std::vector<ResidentFont>* fonts);

}  // namespace vx
