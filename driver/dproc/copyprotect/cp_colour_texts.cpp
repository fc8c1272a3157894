// The string sets of the two colour adjustments and the swatch of their
// colour rows; see dproc/copy_protect_colour.h.
#include <dproc/copy_protect_colour.h>

namespace vx::dproc {
namespace {

// Supplies the string sets of the two colour dialogs, each closed by an empty entry, and the
// number of the swatch drawn for a colour value.
DlgDispString g_cpColour[] = {
    {{2090}, {}, "Dlg_CPE_CP_ColorSetting"}, {{2091}, {}, "CPE_CCA_Color"},
    {{2093}, {}, "CPE_CCA_Density"},         {{2097}, {}, "CPE_CCA_DensityMin"},
    {{2098}, {}, "CPE_CCA_DensityMax"},      {{2099}, {}, "CPE_CCA_Contrast"},
    {{2120}, {}, "CPE_CCA_ContrastMin"},     {{2121}, {}, "CPE_CCA_ContrastMax"},
    {},
};

DlgDispString g_ssColour[] = {
    {{2103}, {}, "Dlg_CPE_SS_ColorSetting"}, {{2104}, {}, "CPE_SCA_Color"},
    {{2106}, {}, "CPE_SCA_Density"},         {{2111}, {}, "CPE_SCA_DensityMin"},
    {{2112}, {}, "CPE_SCA_DensityMax"},      {},
};

}  // namespace

DlgDispString* CpColourStrings() { return g_cpColour; }
DlgDispString* SsColourStrings() { return g_ssColour; }

// Value 1 has no case of its own and takes the default, 1068, as does any value outside 2 to 7. Of
// the other listed colours, magenta (6) gives 1071 and cyan (7) gives 1069.
UINT ColourAdjustSwatch(LONG value) {
  switch (value) {
    case 2: return 1072;
    case 3: return 1070;
    case 4: return 1067;
    case 5: return 1073;
    case 6: return 1071;
    case 7: return 1069;
    default: return 1068;
  }
}

}  // namespace vx::dproc
