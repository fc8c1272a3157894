// The others pane (template 149): gray compensation, screen and smoothing of
// the current group of the colour adjustment (all objects, text or photo),
// each a list of fixed rows whose choice is stored at once and judged by the
// constraint engine.
#include <iterator>

#include <dproc/colour_adjust.h>
#include <dproc/feature_table.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

enum OthersControl : int {
  kGrayLabel = 1776, kGrayList = 1777, kGrayIcon = 2282,
  kScreenLabel = 1746, kScreenList = 1748,
  kSmoothLabel = 1750, kSmoothList = 1752, kSmoothIcon = 2221,
};

using OthersRow = ColourListRow<OemColorOthers>;
constexpr OthersRow kRows[] = {
    {kGrayList, u"ColAdj_PureBlack", &OemColorOthers::nPureBlack},
    {kScreenList, u"ColAdj_Screen", &OemColorOthers::nScreen},
    {kSmoothList, u"ColAdj_Smoothing", &OemColorOthers::nSmoothing},
};
constexpr int kStopIcons[] = {kSmoothIcon, kGrayIcon};
constexpr int kLockedControls[] = {kGrayLabel,   kGrayList,   kScreenLabel, kScreenList,
                                   kSmoothLabel, kSmoothList, IDC_DEFAULT_BUTTON};
constexpr DWORD kHelpMap[] = {kGrayLabel,   6260, kGrayList,   6260, kGrayIcon,   6260, kScreenLabel,       6270,
                              kScreenList,  6270, kSmoothLabel, 6280, kSmoothList, 6280, IDC_DEFAULT_BUTTON, 9510,
                              0,            0};

const OthersRow* RowOf(int control) { return ColorAdjust_ListRowOf(kRows, control); }

// Each list at the group's member; no selection without a group.
void SelectRows(HWND pane) {
  const ColourGroup group = ColorAdjust_CurrentGroup(GetPageContext(pane));
  for (const OthersRow& row : kRows) {
    if (group) ColorAdjust_SelectValue(pane, row.control, group.others->*row.member);
    else SendDlgItemMessageW(pane, row.control, CB_SETCURSEL, WPARAM(-1), 0);
  }
}

void Refresh(HWND pane) {
  ColorAdjust_ApplyStrings(pane, kOthersPaneId, true);
  ColorAdjust_FillListRows(pane, kRows);
  SelectRows(pane);
}

BOOL OnStore(HWND pane) {
  return ColorAdjust_StoreListRows(pane, kRows, ColorAdjust_CurrentGroup(GetPageContext(pane)).others);
}

// The three members of the default group, each copied where it differs.
void OnDefault(HWND pane) {
  const PageContext* page = GetPageContext(pane);
  FocusDlgItem(pane, IDC_DEFAULT_BUTTON);
  const ColourGroup to = ColorAdjust_DefaultGroup(page, false), from = ColorAdjust_DefaultGroup(page, true);
  const bool copied = to && from && ColorAdjust_CopyMembers(*to.others, *from.others, kRows);
  ColorAdjust_FinishDefault(pane, kOthersPaneId, copied, SelectRows);
}

BOOL OnDrawItem(HWND pane, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (RowOf(int(item->CtlID)) != nullptr) return ColorAdjust_DrawListItem(pane, item);
  if (item->CtlID == UINT(kGrayIcon) || item->CtlID == UINT(kSmoothIcon)) return ColorAdjust_DrawStopIcon(pane, item);
  return FALSE;
}

BOOL OnCommand(HWND pane, WPARAM wparam) {
  if (IsCommand(wparam, IDC_DEFAULT_BUTTON, BN_CLICKED)) {
    OnDefault(pane);
    return TRUE;
  }
  return ColorAdjust_OnListRowChoice(pane, kOthersPaneId, kRows, wparam,
                                     ColorAdjust_CurrentGroup(GetPageContext(pane)).others);
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_OthersPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      ColorAdjust_InitPane(pane, lparam, &PageWork::hwndColAdjOthers, kStopIcons, 2, true);
      return TRUE;
    case WM_MEASUREITEM: return ColorAdjust_MeasureListRow(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam), kRows);
    case WM_DRAWITEM: return OnDrawItem(pane, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return ColorAdjust_AnswerHelp(message, wparam, lparam, kHelpMap);
    case WM_COMMAND: return OnCommand(pane, wparam);
    case WM_COLORADJUST_REFRESH: Refresh(pane); return TRUE;
    case WM_COLORADJUST_STORE: return OnStore(pane);
    default: return FALSE;
  }
}

// With the pane shown, the smoothing row follows the object chosen and the
// rules: text has no smoothing, and a rule may disable it for every object.
void ColorAdjust_UpdateOthersPane(const PageContext* page, int show) {
  const PageWork* work = GetPageWork(page);
  HWND pane = work != nullptr ? work->hwndColAdjOthers : nullptr;
  const OEMDEV* s = GetPageSettings(page);
  if (pane == nullptr || s == nullptr) return;
  ColorAdjust_ShowStopIcons(pane, kStopIcons, 1, show);
  if (show == SW_SHOW) {
    const FeatureRecord* rows = ModuleFeatureRecords();
    const LONG at = ModuleFeatureRowNumbers().nColAdjSmoothing;
    const bool ruled_out = rows != nullptr && at >= 0 && rows[at].nState == 1;
    bool enable = !ruled_out, decided = true;
    if (s->ColorAdjustMFP.nMatchSettings == 1) {
      const LONG object = ColorAdjust_SelectedObject(page);
      decided = object != -1;
      enable = enable && object != 0;
    }
    if (decided) {
      EnableVisibleWindow(GetDlgItem(pane, kSmoothLabel), enable ? TRUE : FALSE);
      EnableVisibleWindow(GetDlgItem(pane, kSmoothList), enable ? TRUE : FALSE);
    }
  }
  DisableWithoutPermission(pane, page, kLockedControls);
}

}  // namespace vx::dproc
