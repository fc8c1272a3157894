// The colour adjustments of the copy-protect patterns: the unauthorized-copy
// pattern's colour, density and contrast (template 2090) and the second
// pattern's colour and density (2103), each opened from the pattern page.
#pragma once

#include <plat/winuser.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

// The string sets "Dlg_CPE_CP_ColorSetting" and "Dlg_CPE_SS_ColorSetting".
DlgDispString* CpColourStrings();
DlgDispString* SsColourStrings();

// The swatch of a colour row of the two dialogs: 1072 for value 2, 1070 for
// 3, 1067 for 4, 1073 for 5, 1071 for 6, 1069 for 7 and 1068 for any other.
UINT ColourAdjustSwatch(LONG value);

}  // namespace vx::dproc
