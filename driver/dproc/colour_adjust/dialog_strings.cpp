// The string sets of the Color Adjust dialog and its matching pane, and the
// sets of all six templates by dialog id. The six sets take their texts from
// the one data-file section "Dlg_ColorAdjust".
#include <dproc/colour_adjust.h>

namespace vx::dproc {
namespace {

constexpr LONG kNone = kNoControl;

// Entries 1 to 5 are the titles a tab takes for the pane it shows.
DlgDispString g_host[] = {
    {{146}, {}, "Dlg_ColorAdjust"},      {{kNone}, {}, "ColAdj_TabMatching"}, {{kNone}, {}, "ColAdj_TabBalance"},
    {{kNone}, {}, "ColAdj_TabOthers"},   {{kNone}, {}, "ColAdj_TabObject"},   {{kNone}, {}, "ColAdj_TabProfile"},
    {{1740}, {}, "ColAdj_AllObject"},    {{1741}, {}, "ColAdj_EachObject"},   {{1878}, {}, "ColAdj_Object"},
    {{1528}, {}, "ColAdj_ManageProfile"}, {{1393}, {}, "ColAdj_DLManager"},   {},
};

DlgDispString g_match[] = {
    {{147}, {}, "ColAdj_MatchPane"},  {{1742}, {}, "ColAdj_MatchType"}, {{1452}, {}, "ColAdj_Brightness"},
    {{1458}, {}, "ColAdj_Contrast"},  {{1470}, {}, "ColAdj_Chroma"},    {},
};

}  // namespace

DlgDispString* ColorAdjustHostStrings() { return g_host; }
DlgDispString* ColorAdjustMatchStrings() { return g_match; }

DlgDispString* ColorAdjustStrings(WORD dialog_id) {
  switch (dialog_id) {
    case kColorAdjustDialogId: return ColorAdjustHostStrings();
    case kMatchPaneId: return ColorAdjustMatchStrings();
    case kBalancePaneId: return ColorAdjustBalanceStrings();
    case kOthersPaneId: return ColorAdjustOthersStrings();
    case kEtcPaneId: return ColorAdjustEtcStrings();
    case kProfilePaneId: return ColorAdjustProfileStrings();
    default: return nullptr;
  }
}

}  // namespace vx::dproc
