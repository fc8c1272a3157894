// The Color Adjust dialog (template 146): one setting for all objects
// (1740) or one per object (1741 with the object list 1739), two or three tabs over
// the five panes of the pane table, the two profile buttons and OK, Cancel
// and Help. The panes edit the live settings; OK has every pane store and
// stays open when one refuses, Cancel puts the backup back.
#include <plat/commctrl.h>
#include <plat/prsht.h>
#include <vx/page_services.h>
#include <vx/static_choice_lists.h>

#include <dproc/colour_adjust.h>
#include <dproc/colour_profile_dialogs.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/easy_set_ui.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

constexpr int kAllObjects = 1740, kEachObject = 1741, kObjectList = 1739, kTabControl = 1877, kFrame = 1890,
              kHelp = 9;
constexpr DWORD kHelpContext = 6160;
constexpr LONG kTabs = 3;
constexpr DWORD kNoHelp = DWORD(-1);

const DWORD kHelpIds[] = {1740, 6160, 1741, 6170, 1739, 6170, 1528, 6171, 1393, 6172,
                          1877, kNoHelp, 1878, kNoHelp, 0, 0};

// The dialog's own state: which panes were refreshed since the group last
// changed, and whether a pane reported a change. One Color Adjust dialog is
// open at a time on the dialog thread.
struct HostState {
  DWORD refreshed = 0;  // bit i: row i of the pane table
  bool changed = false;
};
HostState g_state;

const PageContext* ContextOf(HWND dialog) { return GetPageContext(dialog); }

HWND PaneWindow(const PageContext* page, DWORD template_id) {
  return ColorAdjust_PaneWindow(GetPageWork(page), template_id);
}

int TableRow(DWORD template_id) {
  for (int i = 0; i < kColorAdjustTabs; ++i)
    if (ColorAdjustTabTable[i].dwTemplateId == template_id) return i;
  return -1;
}

LPCSTR TitleKey(DWORD template_id) {
  switch (template_id) {
    case kBalancePaneId: return "ColAdj_TabBalance";
    case kOthersPaneId: return "ColAdj_TabOthers";
    case kEtcPaneId: return "ColAdj_TabObject";
    case kProfilePaneId: return "ColAdj_TabProfile";
    default: return "ColAdj_TabMatching";
  }
}

// The tabs that show a pane of their own: the last tab is left out where it
// would show the first tab's pane again.
LONG TabCount(const PageContext* page) {
  return ColorAdjust_PaneForTab(page, kTabs - 1) == ColorAdjust_PaneForTab(page, 0) ? kTabs - 1 : kTabs;
}

// Each tab titled for the pane it shows now. A tab that goes away while
// chosen hands its place to the first tab, which shows the same pane.
void TitleTabs(HWND dialog, const PageContext* page) {
  HWND tabs = GetDlgItem(dialog, kTabControl);
  const LONG count = TabCount(page);
  while (SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) > count) {
    const LRESULT last = SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) - 1;
    const bool chosen = SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == last;
    SendMessageW(tabs, TCM_DELETEITEM, WPARAM(last), 0);
    if (!chosen) continue;
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    if (PageWork* work = GetPageWork(page)) work->nColAdjTab = 0;
  }
  for (LONG i = 0; i < count; ++i) {
    const DlgDispString* entry = FindDispString(ColorAdjustHostStrings(), TitleKey(ColorAdjust_PaneForTab(page, i)));
    WCHAR title[kDlgTextCapacity] = {};
    if (entry != nullptr) lstrcpynW(title, entry->szText, kDlgTextCapacity);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    if (SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) <= i) SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    else SendMessageW(tabs, TCM_SETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
}

void CreatePanes(HWND dialog, const PageContext* page) {
  PageWork* work = GetPageWork(page);
  const RECT area = TabPageArea(dialog, kTabControl);
  for (const ColorAdjustTab& row : ColorAdjustTabTable) {
    const WORD id = WORD(row.dwTemplateId);
    HWND pane = MyCreateDialog(Module().hDialogResources, dialog, id, row.pfnDlgProc, reinterpret_cast<LPARAM>(page));
    if (pane == nullptr) continue;
    ColorAdjust_SetPaneWindow(work, id, pane);
    SetWindowPos(pane, HWND_TOP, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(pane, SW_HIDE);
  }
}

void Refresh(const PageContext* page, DWORD template_id) {
  const int row = TableRow(template_id);
  HWND pane = PaneWindow(page, template_id);
  if (row < 0 || pane == nullptr || (g_state.refreshed & (1u << row)) != 0) return;
  g_state.refreshed |= 1u << row;
  SendMessageW(pane, WM_COLORADJUST_REFRESH, 0, 0);
}

// Where the pane about to show lies: on the tab's page, or, standing in for
// the tabs, at the top of the frame that takes their place, as far in from
// its top as from its side.
void PlacePane(HWND dialog, HWND pane, bool in_place) {
  RECT area = TabPageArea(dialog, kTabControl);
  if (in_place) {
    RECT frame{};
    GetWindowRect(GetDlgItem(dialog, kFrame), &frame);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    area.top = frame.top + (area.left - frame.left);
  }
  SetWindowPos(pane, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Hides every pane but the one about to show (and the per-object pane when
// it stands in for the tabs), places and refreshes that one before it shows
// and lets SwitchColorPane show it.
void ShowChosenPane(HWND dialog, const PageContext* page) {
  const DWORD chosen = ColorAdjust_ChosenPane(page);
  const bool in_place = ColorAdjust_IsTabMode(page) == FALSE;
  for (const ColorAdjustTab& row : ColorAdjustTabTable) {
    const bool shown = in_place ? row.dwTemplateId == kEtcPaneId : row.dwTemplateId == chosen;
    HWND pane = PaneWindow(page, row.dwTemplateId);
    if (shown && pane != nullptr) PlacePane(dialog, pane, in_place);
    if (shown) Refresh(page, row.dwTemplateId);
    else if (pane != nullptr) ShowWindow(pane, SW_HIDE);
  }
  TitleTabs(dialog, page);
  SwitchColorPane(page);
}

void GroupChanged(HWND dialog, const PageContext* page) {
  g_state.refreshed = 0;
  ShowChosenPane(dialog, page);
}

void FillObjectList(HWND dialog) {
  HWND list = GetDlgItem(dialog, kObjectList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const OptionEntry* row = FindStaticChoiceList(u"ColAdj_EachObject_op"); row != nullptr && row->head.szKeyword[0] != 0;
       ++row) {
    const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row->szDisplay));
    if (index >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
  }
}

void OnInit(HWND dialog, const PageContext* page) {
  g_state = HostState{};
  if (PageWork* work = GetPageWork(page)) {
    work->hwndColAdjHost = dialog;
    work->nColAdjTab = 0;
  }
  FillObjectList(dialog);
  ColorAdjust_SetMatchSettings(dialog, page);
  ColorAdjust_SelectMatchType(dialog, page);
  TitleTabs(dialog, page);
  SendDlgItemMessageW(dialog, kTabControl, TCM_SETCURSEL, 0, 0);
  CreatePanes(dialog, page);
  DoConstraints(0, dialog, ColorAdjust_Tooltip(), 0, -1);
  ShowChosenPane(dialog, page);
}

// 1740 and 1741 write nMatchSettings, the list's row nMatchType; a refusal
// puts the old value and the control back.
void OnGroupControl(HWND dialog, int control) {
  const PageContext* page = ContextOf(dialog);
  OEMDEV* s = GetPageSettings(page);
  if (s == nullptr) return;
  ColorAdjustMFP& adjust = s->ColorAdjustMFP;
  BYTE& field = control == kObjectList ? adjust.nMatchType : adjust.nMatchSettings;
  const BYTE before = field;
  if (control == kObjectList) {
    const LONG object = ColorAdjust_SelectedObject(page);
    if (object < 0) return;
    field = BYTE(object);
  } else {
    field = control == kEachObject ? 1 : 0;
  }
  const LONG r = DoConstraints(0, dialog, ColorAdjust_Tooltip(), WORD(control), -1);
  if (r == 100 || r == 101) field = before;
  ColorAdjust_SetMatchSettings(dialog, page);
  ColorAdjust_SelectMatchType(dialog, page);
  DispHintControl(dialog, page, kColorAdjustDialogId);
  if (field == before) return;
  g_state.changed = true;
  EasySet_MarkUntitled(dialog, s);
  GroupChanged(dialog, page);
}

// Every pane stores; the first that refuses keeps the dialog open.
void OnOk(HWND dialog) {
  const PageContext* page = ContextOf(dialog);
  for (const ColorAdjustTab& row : ColorAdjustTabTable) {
    HWND pane = PaneWindow(page, row.dwTemplateId);
    if (pane != nullptr && SendMessageW(pane, WM_COLORADJUST_STORE, 0, 0) == 0) return;
  }
  if (g_state.changed) {
    if (HWND owner = GetWindow(dialog, GW_OWNER))
      SendMessageW(owner, PSM_CHANGED, reinterpret_cast<WPARAM>(dialog), 0);
  }
  EndDialog(dialog, IDOK);
}

// "Manage Profiles..." and "Download Manager" as the colour setting dialog
// serves them; after the profile manager's OK the profile pane offers the
// new lists. FALSE for any other command.
bool OnProfileButton(HWND dialog, WPARAM wparam) {
  const PageContext* page = ContextOf(dialog);
  const ProfileButtonResult result = RunProfileButton(dialog, page, wparam);
  if (result == kProfilesChanged) {
    if (HWND pane = PaneWindow(page, kProfilePaneId)) SendMessageW(pane, WM_COLORADJUST_REFRESH, 0, 0);
    ColorAdjust_UpdateProfilePane(page, ColorAdjust_ChosenPane(page) == kProfilePaneId ? SW_SHOW : 0);
  }
  return result != kProfileButtonNone;
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  if (IsCommand(wparam, kAllObjects, BN_CLICKED) || IsCommand(wparam, kEachObject, BN_CLICKED)) {
    OnGroupControl(dialog, LOWORD(wparam));
    return TRUE;
  }
  if (IsCommand(wparam, kObjectList, LBN_SELCHANGE)) {
    OnGroupControl(dialog, kObjectList);
    return TRUE;
  }
  switch (wparam) {
    case MAKEWPARAM(IDOK, BN_CLICKED): OnOk(dialog); return TRUE;
    case MAKEWPARAM(IDCANCEL, BN_CLICKED): SubDialogCancel(dialog); return TRUE;
    case MAKEWPARAM(kHelp, BN_CLICKED): ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: break;
  }
  return OnProfileButton(dialog, wparam) ? TRUE : FALSE;
}

void OnTabChange(HWND dialog) {
  const PageContext* page = ContextOf(dialog);
  if (PageWork* work = GetPageWork(page))
    work->nColAdjTab = LONG(SendDlgItemMessageW(dialog, kTabControl, TCM_GETCURSEL, 0, 0));
  ShowChosenPane(dialog, page);
}

void OnDestroy(const PageContext* page) {
  PageWork* work = GetPageWork(page);
  if (work == nullptr) return;
  for (const ColorAdjustTab& row : ColorAdjustTabTable) ColorAdjust_SetPaneWindow(work, row.dwTemplateId, nullptr);
  work->hwndColAdjHost = nullptr;
}

}  // namespace

INT_PTR CALLBACK ColorAdjustDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (SubDialogPreProc(kColorAdjustDialogId, ColorAdjustHostStrings(), dialog, message, wparam, lparam, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header != nullptr && header->idFrom == UINT_PTR(kTabControl) && header->code == TCN_SELCHANGE) OnTabChange(dialog);
      return FALSE;
    }
    case PSM_CHANGED: g_state.changed = true; return TRUE;
    case WM_HELP:
    case WM_CONTEXTMENU: AnswerHelpMessage(message, wparam, lparam, kHelpIds); return FALSE;
    case WM_DESTROY: OnDestroy(ContextOf(dialog)); return FALSE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
