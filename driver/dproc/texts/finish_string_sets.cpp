// The string sets of the Finish page and its two dialogs: the caption, then
// one entry per labelled control under its feature's name.
#include <dproc/module_string_sets.h>

namespace vx::dproc {
namespace {

DlgDispString g_finishPage[] = {
    {{110}, {}, "Prop_Finisher"},      {{1026}, {}, "Staple"},          {{1029}, {}, "HolePunch"},
    {{1037}, {}, "Folding"},           {{1780}, {}, "CenterStaple"},    {{1781}, {}, "CenterErase"},
    {{1044}, {}, "Trim"},              {{1182}, {}, "DivideOutput"},    {{1021}, {}, "DivideFinish"},
    {{1177}, {}, "OutputTray"},        {{1142}, {}, "OutputOrder"},     {{2117}, {}, "PaperArrangement"},
    {{1183}, {}, "PileMode"},          {{1055}, {}, "Tandem"},          {{2304}, {}, "PerfectBinding"},
    {{2305}, {}, "SetPerfectBinding"}, {{2306}, {}, "TABImageShift"},   {{2307}, {}, "SetTABImageShift"},
    {},
};

DlgDispString g_perfectBinding[] = {
    {{2308}, {}, "Caption"},       {{2310}, {}, "PBCoverMode"},    {{2312}, {}, "PBCoverTray"},
    {{2314}, {}, "PBCoverDuplex"}, {{2315}, {}, "PBCoverTriming"}, {{2318}, {}, "PBSpinWidth"},
    {},
};

DlgDispString g_tabShift[] = {
    {{2322}, {}, "Caption"},
    {{2324}, {}, "TABImageShiftValue"},
    {},
};

}  // namespace

DlgDispString* FinishPageStrings() { return g_finishPage; }
DlgDispString* PerfectBindingStrings() { return g_perfectBinding; }
DlgDispString* TabShiftStrings() { return g_tabShift; }

}  // namespace vx::dproc
