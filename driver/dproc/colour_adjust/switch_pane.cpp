// Choosing the pane of the Color Adjust dialog: which template a tab shows
// for the host form, the model's profile switch and the object chosen, and
// the dialog's controls that follow the choice.
#include <vx/device_model.h>
#include <vx/static_choice_lists.h>

#include <dproc/colour_adjust.h>
#include <dproc/download_manager.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Decides from three things which pane is visible: the kind of host, the model's profile switch
// and whether object type 2 has settings of its own. ColorAdjust_PaneForTab maps a tab to a
// template, and SwitchColorPane shows that pane, runs its update and adjusts the host dialog's
// buttons, tab control and frame. Without the profile switch, object type 2 has no tabs and the
// Etc pane takes the place of the tabbed one. The result follows the current settings, so
// SwitchColorPane has to run again after they change.
constexpr int kAllObjects = 1740, kEachObject = 1741, kObjectList = 1739, kManageProfiles = 1528,
              kDownloadManager = 1393, kTabControl = 1877, kFrame = 1890;

bool ProfileSwitch() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nColorAdjustIccProf != 0;
}

bool FiguresPerObject(const OEMDEV* s) {
  return s != nullptr && s->ColorAdjustMFP.nMatchSettings == 1 && s->ColorAdjustMFP.nMatchType == 2;
}

// The pane's update for `show`.
void UpdatePane(const PageContext* page, DWORD template_id, int show) {
  switch (template_id) {
    case kMatchPaneId: ColorAdjust_UpdateMatchPane(page, show); break;
    case kBalancePaneId: ColorAdjust_UpdateBalancePane(page, show); break;
    case kOthersPaneId: ColorAdjust_UpdateOthersPane(page, show); break;
    case kEtcPaneId: ColorAdjust_UpdateEtcPane(page, show); break;
    case kProfilePaneId: ColorAdjust_UpdateProfilePane(page, show); break;
    default: break;
  }
}

}  // namespace

// False in one case only: no profile switch, nMatchSettings 1 and nMatchType 2. Without page
// settings the answer is TRUE.
BOOL ColorAdjust_IsTabMode(const PageContext* page) {
  return ProfileSwitch() || !FiguresPerObject(GetPageSettings(page)) ? TRUE : FALSE;
}

DWORD ColorAdjust_ChosenPane(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  return ColorAdjust_PaneForTab(page, work != nullptr ? work->nColAdjTab : 0);
}

// The same tab number can mean different panes as the settings change. On a model with the profile
// switch, tab 1 is the Profile pane in general but the Etc pane for object type 2. A number
// outside the range falls back to the first pane of the case at hand, so tab 5 gives the Match
// pane on a sheet host.
DWORD ColorAdjust_PaneForTab(const PageContext* page, LONG tab) {
  if (page != nullptr && IsSheetStateHost(page)) {
    static constexpr DWORD kSheet[] = {kMatchPaneId, kBalancePaneId, kOthersPaneId};
    return tab >= 0 && tab < 3 ? kSheet[tab] : kMatchPaneId;
  }
  if (page == nullptr || !ProfileSwitch()) return tab == 1 ? kOthersPaneId : kMatchPaneId;
  if (!FiguresPerObject(GetPageSettings(page))) {
    static constexpr DWORD kProfiles[] = {kMatchPaneId, kProfilePaneId, kOthersPaneId};
    return tab >= 0 && tab < 3 ? kProfiles[tab] : kMatchPaneId;
  }
  return tab == 1 ? kEtcPaneId : kProfilePaneId;
}

void SwitchColorPane(const PageContext* page) {
  const PageWork* work = GetPageWork(page);
  const OEMDEV* s = GetPageSettings(page);
  if (work == nullptr || work->hwndColAdjHost == nullptr) return;
  HWND host = work->hwndColAdjHost;
  const bool icc = ProfileSwitch();
  EnableVisibleWindow(GetDlgItem(host, kObjectList), s != nullptr && s->ColorAdjustMFP.nMatchSettings == 1);
  ShowDlgItem(host, kManageProfiles, icc);
  ShowDlgItem(host, kDownloadManager, icc);
  if (icc) EnableVisibleWindow(GetDlgItem(host, kDownloadManager), IsInstalledDLManager());
  const bool tabs = ColorAdjust_IsTabMode(page) != FALSE;
  // Exactly one of the two is nonzero: show drives the tab control and the chosen pane, alt the
  // frame and the Etc pane that replace them.
  const int show = tabs ? SW_SHOW : 0, alt = tabs ? 0 : SW_SHOW;
  ShowDlgItem(host, kTabControl, show);
  const DWORD chosen = ColorAdjust_ChosenPane(page);
  // Without tabs the chosen pane is still looked up, because this is where it gets hidden.
  if (HWND pane = ColorAdjust_PaneWindow(work, chosen); pane != nullptr) {
    ShowWindowEnable(pane, show != 0);
    UpdatePane(page, chosen, show);
  }
  ShowDlgItem(host, kFrame, alt != 0);
  // With the profile switch the Etc pane is reached as a tab and may be the pane just shown above.
  // Since alt is then 0, running this block would hide it again.
  if (!icc && work->hwndColAdjEtc != nullptr) {
    ShowWindowEnable(work->hwndColAdjEtc, alt != 0);
    ColorAdjust_UpdateEtcPane(page, alt);
  }
  // A disabled window takes no mouse or keyboard input, so the frame cannot catch clicks.
  EnableWindow(GetDlgItem(host, kFrame), FALSE);
}

void ColorAdjust_SetMatchSettings(HWND host, const PageContext* page) {
  const OEMDEV* s = GetPageSettings(page);
  if (s == nullptr) return;
  const BYTE settings = s->ColorAdjustMFP.nMatchSettings;
  // For a value above 1 both radio buttons keep their state.
  if (settings > 1) return;
  CheckDlgButton(host, kAllObjects, settings == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(host, kEachObject, settings == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Finds the item by the value of the row its data points to, not by position. The static rows end
// at an empty keyword, and their number also bounds the search. Without a match the selection
// stays unchanged.
void ColorAdjust_SelectMatchType(HWND host, const PageContext* page) {
  const OEMDEV* s = GetPageSettings(page);
  const OptionEntry* rows = FindStaticChoiceList(u"ColAdj_EachObject_op");
  if (s == nullptr || rows == nullptr) return;
  LONG row_count = 0;
  while (rows[row_count].head.szKeyword[0] != 0) ++row_count;
  HWND list = GetDlgItem(host, kObjectList);
  const LRESULT items = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < items && i < row_count; ++i) {
    const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(i), 0);
    if (data == 0 || data == LB_ERR) continue;
    if (reinterpret_cast<const OptionEntry*>(data)->head.nValue == s->ColorAdjustMFP.nMatchType) {
      SendMessageW(list, LB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
}

}  // namespace vx::dproc
