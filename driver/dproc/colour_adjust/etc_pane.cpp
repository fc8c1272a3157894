// The per-object pane (template 162): what figures borrow when each kind of
// object has its own colour adjustment, their colour matching and balance
// and their screen and smoothing (automatic, as text or as photo).
#include <iterator>

#include <dproc/colour_adjust.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

enum EtcControl : int { kMatchLabel = 1883, kMatchList = 1887, kScreenLabel = 1885, kScreenList = 1889 };

using EtcRow = ColourListRow<OemColorAdjustEtc>;
constexpr EtcRow kRows[] = {
    {kMatchList, u"ColAdj_MatchBalance", &OemColorAdjustEtc::nMatchBalance},
    {kScreenList, u"ColAdj_ScreenSmooth", &OemColorAdjustEtc::nScreenSmooth},
};
constexpr int kLockedControls[] = {kMatchLabel, kScreenLabel, kMatchList, kScreenList, IDC_DEFAULT_BUTTON};
constexpr DWORD kHelpMap[] = {kMatchLabel, 6290, kMatchList, 6290, kScreenLabel, 6300, kScreenList, 6300,
                              IDC_DEFAULT_BUTTON, 9510, 0, 0};
// The value of the object list's figure row; rows of other values than text
// and photo count as figures too.
constexpr LONG kTextRow = 0, kPhotoRow = 1;

const EtcRow* RowOf(int control) { return ColorAdjust_ListRowOf(kRows, control); }

OemColorAdjustEtc* Members(HWND pane) {
  OEMDEV* s = GetPageSettings(GetPageContext(pane));
  return s != nullptr ? &s->ColorAdjustMFP.EachEtc : nullptr;
}

void Lock(HWND pane, const PageContext* page) {
  DisableWithoutPermission(pane, page, kLockedControls);
}

void SelectRows(HWND pane) {
  if (const OemColorAdjustEtc* etc = Members(pane))
    for (const EtcRow& row : kRows) ColorAdjust_SelectValue(pane, row.control, etc->*row.member);
}

void Refresh(HWND pane) {
  ColorAdjust_ApplyStrings(pane, kEtcPaneId, true);
  ColorAdjust_FillListRows(pane, kRows);
  SelectRows(pane);
  Lock(pane, GetPageContext(pane));
}

BOOL OnStore(HWND pane) { return ColorAdjust_StoreListRows(pane, kRows, Members(pane)); }

// Only figures borrow: Default copies for a per-object setting with the
// figure row chosen in the Color Adjust dialog's object list.
void OnDefault(HWND pane) {
  const PageContext* page = GetPageContext(pane);
  FocusDlgItem(pane, IDC_DEFAULT_BUTTON);
  OEMDEV* s = GetPageSettings(page);
  const OEMDEV* d = GetDefaultSettings(page);
  const LONG object = ColorAdjust_SelectedObject(page);
  bool copied = false;
  if (s != nullptr && d != nullptr && s->ColorAdjustMFP.nMatchSettings == 1 && object != -1 && object != kTextRow &&
      object != kPhotoRow) {
    copied = ColorAdjust_CopyMembers(s->ColorAdjustMFP.EachEtc, d->ColorAdjustMFP.EachEtc, kRows);
  }
  ColorAdjust_FinishDefault(pane, kEtcPaneId, copied, SelectRows);
}

BOOL OnCommand(HWND pane, WPARAM wparam) {
  if (IsCommand(wparam, IDC_DEFAULT_BUTTON, BN_CLICKED)) {
    OnDefault(pane);
    return TRUE;
  }
  return ColorAdjust_OnListRowChoice(pane, kEtcPaneId, kRows, wparam, Members(pane));
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_EtcPaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: ColorAdjust_InitPane(pane, lparam, &PageWork::hwndColAdjEtc, nullptr, 0, true); return TRUE;
    case WM_MEASUREITEM: return ColorAdjust_MeasureListRow(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam), kRows);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      return item != nullptr && RowOf(int(item->CtlID)) != nullptr ? ColorAdjust_DrawListItem(pane, item) : FALSE;
    }
    case WM_HELP:
    case WM_CONTEXTMENU: return ColorAdjust_AnswerHelp(message, wparam, lparam, kHelpMap);
    case WM_COMMAND: return OnCommand(pane, wparam);
    case WM_COLORADJUST_REFRESH: Refresh(pane); return TRUE;
    case WM_COLORADJUST_STORE: return OnStore(pane);
    default: return FALSE;
  }
}

void ColorAdjust_UpdateEtcPane(const PageContext* page, int) {
  const PageWork* work = GetPageWork(page);
  if (work != nullptr && work->hwndColAdjEtc != nullptr) Lock(work->hwndColAdjEtc, page);
}

}  // namespace vx::dproc
