// The pane table of the Color Adjust dialog and the page work fields that
// keep the panes' windows.
#include <dproc/colour_adjust.h>

namespace vx::dproc {

const ColorAdjustTab ColorAdjustTabTable[kColorAdjustTabs] = {
    {kMatchPaneId, ColorAdjust_MatchPaneProc, 0},     {kProfilePaneId, ColorAdjust_ProfilePaneProc, 0},
    {kBalancePaneId, ColorAdjust_BalancePaneProc, 0}, {kOthersPaneId, ColorAdjust_OthersPaneProc, 0},
    {kEtcPaneId, ColorAdjust_EtcPaneProc, 0},
};

HWND PageWork::*ColorAdjust_PaneField(DWORD template_id) {
  switch (template_id) {
    case kMatchPaneId: return &PageWork::hwndColAdjMatch;
    case kBalancePaneId: return &PageWork::hwndColAdjBalance;
    case kOthersPaneId: return &PageWork::hwndColAdjOthers;
    case kEtcPaneId: return &PageWork::hwndColAdjEtc;
    case kProfilePaneId: return &PageWork::hwndColAdjProfile;
    default: return nullptr;
  }
}

}  // namespace vx::dproc
