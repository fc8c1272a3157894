// The pane table of the Color Adjust dialog and the page work fields that
// keep the panes' windows.
#include <dproc/colour_adjust.h>

namespace vx::dproc {

// Ties each pane's template id to its dialog procedure and to the page work field holding its
// window. Pane initialisation walks the table, compares fields to find the id that owns the one it
// was given, and stores the window under that id. A new pane therefore needs a table row and a
// case in all three switches below, or its window is not registered or found.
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

// Null may mean no page work, an unknown id or a field that is still null; callers cannot tell
// which.
HWND ColorAdjust_PaneWindow(const PageWork* work, DWORD template_id) {
  if (work == nullptr) return nullptr;
  switch (template_id) {
    case kMatchPaneId: return work->hwndColAdjMatch;
    case kBalancePaneId: return work->hwndColAdjBalance;
    case kOthersPaneId: return work->hwndColAdjOthers;
    case kEtcPaneId: return work->hwndColAdjEtc;
    case kProfilePaneId: return work->hwndColAdjProfile;
    default: return nullptr;
  }
}

// Missing page work or an unknown id is ignored silently.
void ColorAdjust_SetPaneWindow(PageWork* work, DWORD template_id, HWND pane) {
  if (work == nullptr) return;
  switch (template_id) {
    case kMatchPaneId: work->hwndColAdjMatch = pane; break;
    case kBalancePaneId: work->hwndColAdjBalance = pane; break;
    case kOthersPaneId: work->hwndColAdjOthers = pane; break;
    case kEtcPaneId: work->hwndColAdjEtc = pane; break;
    case kProfilePaneId: work->hwndColAdjProfile = pane; break;
    default: break;
  }
}

}  // namespace vx::dproc
