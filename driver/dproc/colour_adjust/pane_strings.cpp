// The string sets of the balance, others, per-object and profile panes, read
// with the Color Adjust dialog's from the data file's section
// "Dlg_ColorAdjust"; entry 0 carries the title of the pane's tab.
#include <dproc/colour_adjust.h>

namespace vx::dproc {
namespace {

DlgDispString g_balancePane[] = {
    {{148}, {}, "ColAdj_TabBalance"}, {{1766}, {}, "ColAdj_Yellow"}, {{1759}, {}, "ColAdj_Magenta"},
    {{1754}, {}, "ColAdj_Cyan"},      {{1481}, {}, "ColAdj_Black"},  {},
};

DlgDispString g_othersPane[] = {
    {{149}, {}, "ColAdj_TabOthers"},  {{1776}, {}, "ColAdj_PureBlack"}, {{1746}, {}, "ColAdj_Screen"},
    {{1750}, {}, "ColAdj_Smoothing"}, {},
};

DlgDispString g_etcPane[] = {
    {{162}, {}, "ColAdj_TabObject"}, {{1883}, {}, "ColAdj_MatchBalance"}, {{1885}, {}, "ColAdj_ScreenSmooth"}, {},
};

DlgDispString g_profilePane[] = {
    {{189}, {}, "ColAdj_TabProfile"},       {{2267}, {}, "ColAdj_RGBProf"},
    {{2269}, {}, "ColAdj_DestinationProf"}, {{2272}, {}, "ColAdj_SimulationProf"},
    {{2274}, {}, "ColAdj_MatchPaperColor"}, {{2275}, {}, "ColAdj_Simu_CMYKGray"},
    {},
};

}  // namespace

DlgDispString* ColorAdjustBalanceStrings() { return g_balancePane; }
DlgDispString* ColorAdjustOthersStrings() { return g_othersPane; }
DlgDispString* ColorAdjustEtcStrings() { return g_etcPane; }
DlgDispString* ColorAdjustProfileStrings() { return g_profilePane; }

}  // namespace vx::dproc
