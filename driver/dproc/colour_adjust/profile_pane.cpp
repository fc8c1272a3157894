// The profile pane (template 189): per kind of object the RGB source and
// destination profile, for the job the simulation profile, paper colour
// matching and the simulation's CMYK gray. The lists offer the driver's
// fixed profiles and, under an option-item host, the printer-resident
// profiles of the sheet's shared lists. Every choice is stored at once and
// judged by the constraint engine; a refusal puts the index and its profile
// reference back.
#include <iterator>
#include <utility>

#include <vx/static_choice_lists.h>

#include <dproc/colour_adjust.h>
#include <dproc/constraint_engine.h>
#include <dproc/page_helpers.h>

#include "profile_pane.h"

namespace vx::dproc {
namespace {

// Carries the pane's messages into the page's OEMDEV settings and back. WM_COLORADJUST_REFRESH
// fills the lists and shows the stored values. A click or list choice goes through OnCommand to
// OnChange, which stores it, asks the constraint engine, undoes a refusal and lets SwitchColorPane
// bring the dialog in line. WM_COLORADJUST_STORE writes the shown choices once more. The controls
// are stored only while nMatchSettings is 1; the three profile choices belong to the object kind
// in nMatchType, whereas paper colour and CMYK gray are single values. The lists must be filled
// before they can be shown or stored.
constexpr ProfileList kLists[] = {ProfileList::kRgbSource, ProfileList::kDestination, ProfileList::kSimulation};
// The same array serves ColorAdjust_InitPane and ColorAdjust_ShowStopIcons. An icon added here
// also needs its case in OnDrawItem, or it is never painted.
constexpr int kStopIcons[] = {kProfileSimIcon, kProfileRgbIcon, kProfileDestIcon, kProfilePaperColorIcon,
                              kProfileGrayIcon};
constexpr int kLockedControls[] = {kProfileRgbLabel, kProfileRgbList, kProfileDestLabel, kProfileDestList,
                                   kProfileSimLabel, kProfileSimList, kProfilePaperColor, kProfileGrayLabel,
                                   kProfileGrayList, IDC_DEFAULT_BUTTON};
// Pairs of control id and help context, ended by 0, 0. The pairs must stay whole, since one number
// left out would shift the meaning of all that follow.
constexpr DWORD kHelpMap[] = {kProfileRgbLabel,  6330, kProfileRgbList,    6330, kProfileRgbIcon,        6330,
                          kProfileDestLabel, 6331, kProfileDestList,   6331, kProfileDestIcon,       6331,
                          kProfileSimLabel,  6332, kProfileSimList,    6332, kProfileSimIcon,        6332,
                          kProfilePaperColor, 6333, kProfilePaperColorIcon, 6333, kProfileGrayLabel, 6334,
                          kProfileGrayList,  6334, kProfileGrayIcon,   6334, IDC_DEFAULT_BUTTON,     9510,
                          0,                 0};

// 0 and values above 1 both answer false here, but ShowList and ShowGray tell them apart: 0 shows
// the first row, a value above 1 leaves the selection alone.
bool PerObject(const OEMDEV& s) { return s.ColorAdjustMFP.nMatchSettings == 1; }
ProfileObject StoredKind(const OEMDEV& s) { return ProfileObjectOf(s.ColorAdjustMFP.nMatchType); }

// An id that is neither the RGB nor the destination list comes back as kSimulation, so the result
// means something only for the three profile lists. OnChange calls it for the other controls too
// and uses the result only under is_list.
ProfileList ListOfControl(int control) {
  return control == kProfileRgbList ? ProfileList::kRgbSource : control == kProfileDestList ? ProfileList::kDestination
                                                                                            : ProfileList::kSimulation;
}

const OptionEntry* GrayRows() { return FindStaticChoiceList(u"ColAdj_Simu_CMYKGray"); }

// ---- Storing ------------------------------------------------------------------------
BOOL StoreList(HWND pane, const PageContext* page, ProfileList list) {
  OEMDEV* s = GetPageSettings(page);
  LONG value = 0;
  // With nothing selected, SelectedProfileValue fails and the stored choice stays as it was.
  if (s == nullptr || !PerObject(*s) || !SelectedProfileValue(pane, page, list, &value)) return FALSE;
  SetProfileChoice(page, list, StoredKind(*s), value);
  return TRUE;
}

BOOL StorePaperColor(HWND pane, OEMDEV* s) {
  if (s == nullptr || !PerObject(*s)) return FALSE;
  s->bMatchPaperColor = IsDlgButtonChecked(pane, kProfilePaperColor) == BST_CHECKED ? 1 : 0;
  return TRUE;
}

BOOL StoreGray(HWND pane, OEMDEV* s) {
  LONG value = 0;
  if (s == nullptr || !PerObject(*s) || !ColorAdjust_SelectedValue(pane, kProfileGrayList, &value)) return FALSE;
  s->nSimCMYKGray = SHORT(value);
  return TRUE;
}

// ---- Showing ------------------------------------------------------------------------
void ShowList(HWND pane, const PageContext* page, ProfileList list) {
  OEMDEV* s = GetPageSettings(page);
  if (s == nullptr) return;
  HWND combo = GetDlgItem(pane, ProfileListControl(list));
  if (s->ColorAdjustMFP.nMatchSettings == 0) {
    // The first row is only displayed here, not stored, so the choices made per object survive
    // while one setting covers all objects.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
  } else if (PerObject(*s)) {
    // The stored value may have no item, for example when its row is hidden or its resident entry
    // is not in the shared list. The first row is then selected and also stored, so that the
    // settings agree with what the user sees. Showing a list can therefore change the settings.
    if (SelectProfileValue(pane, page, list, ProfileIndexOf(*s, list, StoredKind(*s)))) return;
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    StoreList(pane, page, list);
  }
}

void ShowGray(HWND pane, OEMDEV* s) {
  if (s == nullptr) return;
  if (s->ColorAdjustMFP.nMatchSettings == 0) {
    SendDlgItemMessageW(pane, kProfileGrayList, CB_SETCURSEL, 0, 0);
  } else if (PerObject(*s)) {
    ColorAdjust_SelectValue(pane, kProfileGrayList, s->nSimCMYKGray);
    // The combo itself is asked whether the value was found: CB_GETCURSEL gives -1 when nothing is
    // selected. Row 0 is then selected and stored, as ShowList does for the profiles.
    if (SendDlgItemMessageW(pane, kProfileGrayList, CB_GETCURSEL, 0, 0) >= 0) return;
    SendDlgItemMessageW(pane, kProfileGrayList, CB_SETCURSEL, 0, 0);
    StoreGray(pane, s);
  }
}

void ShowAll(HWND pane, const PageContext* page) {
  OEMDEV* s = GetPageSettings(page);
  for (ProfileList list : kLists) ShowList(pane, page, list);
  if (s != nullptr) CheckDlgButton(pane, kProfilePaperColor, s->bMatchPaperColor != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowGray(pane, s);
}

// The pane notes that it was filled (GWLP_USERDATA 1).
void Refresh(HWND pane, const PageContext* page) {
  ColorAdjust_ApplyStrings(pane, kProfilePaneId, false);
  // Filling has to come before ShowAll, which looks for the stored values among the items; in an
  // empty list it would find none and could select nothing.
  for (ProfileList list : kLists) FillProfileList(pane, page, list);
  ColorAdjust_FillList(pane, kProfileGrayList, GrayRows());
  ShowAll(pane, page);
  SetWindowLongPtrW(pane, GWLP_USERDATA, 1);
}

// ---- Changes --------------------------------------------------------------------------
// What a change may have to put back: the index with its profile reference,
// or the paper colour flag, or the gray value.
struct Remembered {
  SHORT index = 0;
  ColorProfileRef profile{};
  BYTE paper = 0;
  SHORT gray = 0;
};

void OnChange(HWND pane, const PageContext* page, int control) {
  OEMDEV* s = GetPageSettings(page);
  if (s == nullptr) return;
  if (!PerObject(*s)) {
    SwitchColorPane(page);
    return;
  }
  const bool is_list = control == kProfileRgbList || control == kProfileDestList || control == kProfileSimList;
  const ProfileList list = ListOfControl(control);
  // The kind is taken once, before the store and the constraint run, so that saving, putting back
  // and comparing all address the fields of the same object.
  const ProfileObject kind = StoredKind(*s);
  Remembered old;
  if (is_list) old.index = ProfileIndexField(*s, list, kind), old.profile = ProfileRefField(*s, list, kind);
  old.paper = s->bMatchPaperColor;
  old.gray = s->nSimCMYKGray;

  if (is_list) StoreList(pane, page, list);
  else if (control == kProfilePaperColor) StorePaperColor(pane, s);
  else StoreGray(pane, s);

  // The new value must already be in the settings at this point, because the engine is given only
  // the control and not the value. Results 100 and 101 are the refusals that put the old value
  // back.
  const LONG r = DoConstraints(0, pane, ColorAdjust_Tooltip(), WORD(control), -1);
  if (r == 100 || r == 101) {
    if (is_list) {
      ProfileIndexField(*s, list, kind) = old.index;
      ProfileRefField(*s, list, kind) = old.profile;
      // ShowList reads the settings again, so both fields have to be restored before it is called.
      ShowList(pane, page, list);
    } else if (control == kProfilePaperColor) {
      s->bMatchPaperColor = old.paper;
      CheckDlgButton(pane, kProfilePaperColor, old.paper != 0 ? BST_CHECKED : BST_UNCHECKED);
    } else {
      s->nSimCMYKGray = old.gray;
      ShowGray(pane, s);
    }
  }
  // The comparison is made after a possible put-back. If index 2 was stored and 5 is chosen, an
  // accepted choice leaves 5 and is notified, while a refused one is back at 2 and is not.
  const bool changed = is_list ? ProfileIndexField(*s, list, kind) != old.index
                       : control == kProfilePaperColor ? s->bMatchPaperColor != old.paper
                                                       : s->nSimCMYKGray != old.gray;
  if (changed) ColorAdjust_NotifyChange(pane);
  SwitchColorPane(page);
}

// The controls are shown again from the settings in either case, but the constraint run and the
// notification follow only when the copy changed something. The control id passed is 0, as no
// single control stands for the change.
void OnDefault(HWND pane, const PageContext* page) {
  FocusDlgItem(pane, IDC_DEFAULT_BUTTON);
  const BOOL changed = ColorAdjust_CopyDefaultProfiles(page);
  ShowAll(pane, page);
  if (changed) {
    DoConstraints(0, pane, ColorAdjust_Tooltip(), 0, -1);
    ColorAdjust_NotifyChange(pane);
  }
  SwitchColorPane(page);
}

// A pane never filled (never shown) stores nothing: its unticked paper
// colour box would otherwise clear bMatchPaperColor.
BOOL OnStore(HWND pane, const PageContext* page) {
  OEMDEV* s = GetPageSettings(page);
  if (GetWindowLongPtrW(pane, GWLP_USERDATA) != 0) {
    for (ProfileList list : kLists) StoreList(pane, page, list);
    StorePaperColor(pane, s);
    StoreGray(pane, s);
  }
  // A dialog procedure's return value only says that the message was handled; the sender receives
  // what is in DWLP_MSGRESULT, here 1 even for a pane that stored nothing.
  SetWindowLongPtrW(pane, DWLP_MSGRESULT, 1);
  return TRUE;
}

// Windows sends WM_MEASUREITEM for a fixed-height owner-drawn combo before WM_INITDIALOG, when the
// pane has no page context yet. This handler therefore works from the message alone.
BOOL OnMeasureItem(LPARAM lparam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
  if (measure == nullptr) return FALSE;
  switch (measure->CtlID) {
    case kProfileRgbList: case kProfileDestList: case kProfileSimList: case kProfileGrayList:
      return ColorAdjust_MeasureItem(measure);
    default: return FALSE;
  }
}

BOOL OnDrawItem(HWND pane, const PageContext* page, LPARAM lparam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
  if (item == nullptr) return FALSE;
  switch (item->CtlID) {
    case kProfileRgbList: case kProfileDestList: case kProfileSimList:
      DrawProfileItem(page, ListOfControl(int(item->CtlID)), item);
      return TRUE;
    case kProfileGrayList: return ColorAdjust_DrawListItem(pane, item);
    case kProfileRgbIcon: case kProfileDestIcon: case kProfileSimIcon: case kProfilePaperColorIcon: case kProfileGrayIcon:
      return ColorAdjust_DrawStopIcon(pane, item);
    default: return FALSE;
  }
}

BOOL OnCommand(HWND pane, WPARAM wparam) {
  const PageContext* page = reinterpret_cast<const PageContext*>(GetWindowLongPtrW(pane, DWLP_USER));
  // Controls can send notifications before the context has been put into DWLP_USER; these are left
  // unhandled.
  if (page == nullptr) return FALSE;
  if (IsCommand(wparam, IDC_DEFAULT_BUTTON, BN_CLICKED)) {
    OnDefault(pane, page);
    return TRUE;
  }
  if (IsCommand(wparam, kProfilePaperColor, BN_CLICKED)) {
    OnChange(pane, page, kProfilePaperColor);
    return TRUE;
  }
  // CBN_SELENDOK comes from the user's choice and not from CB_SETCURSEL, so ShowList and ShowGray
  // can set a selection without running OnChange again.
  for (int list : {kProfileRgbList, kProfileDestList, kProfileSimList, kProfileGrayList}) {
    if (!IsCommand(wparam, list, CBN_SELENDOK)) continue;
    OnChange(pane, page, list);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK ColorAdjust_ProfilePaneProc(HWND pane, UINT message, WPARAM wparam, LPARAM lparam) {
  const PageContext* page = GetPageContext(pane);
  switch (message) {
    case WM_INITDIALOG:
      ColorAdjust_InitPane(pane, lparam, &PageWork::hwndColAdjProfile, kStopIcons, int(std::size(kStopIcons)), true);
      return TRUE;
    case WM_MEASUREITEM: return OnMeasureItem(lparam);
    case WM_DRAWITEM: return OnDrawItem(pane, page, lparam);
    case WM_HELP:
    case WM_CONTEXTMENU: return ColorAdjust_AnswerHelp(message, wparam, lparam, kHelpMap);
    case WM_COMMAND: return OnCommand(pane, wparam);
    case WM_COLORADJUST_REFRESH: Refresh(pane, page); return TRUE;
    case WM_COLORADJUST_STORE: return OnStore(pane, page);
    default: return FALSE;
  }
}

// Does nothing until the pane exists. It works in three steps whose order matters: the icons, then
// enabling by nMatchSettings, then the locks for missing permission.
void ColorAdjust_UpdateProfilePane(const PageContext* page, int show) {
  const PageWork* work = GetPageWork(page);
  HWND pane = work != nullptr ? work->hwndColAdjProfile : nullptr;
  const OEMDEV* s = GetPageSettings(page);
  if (pane == nullptr || s == nullptr) return;
  ColorAdjust_ShowStopIcons(pane, kStopIcons, int(std::size(kStopIcons)), show);
  const BOOL per = PerObject(*s) ? TRUE : FALSE;
  const std::pair<int, int> rows[] = {{kProfileRgbLabel, kProfileRgbList},
                                      {kProfileDestLabel, kProfileDestList},
                                      {kProfileSimLabel, kProfileSimList},
                                      {kProfileGrayLabel, kProfileGrayList},
                                      {0, kProfilePaperColor}};
  for (const auto& [label, control] : rows) {
    // A control found disabled is kept disabled, even with per-object settings; this step can only
    // take the enabled state away. The label gets the same state as its control. Paper colour has
    // no separate label, hence the 0 in its row.
    const BOOL enable = per && IsWindowEnabled(GetDlgItem(pane, control)) ? TRUE : FALSE;
    if (label != 0) EnableVisibleWindow(GetDlgItem(pane, label), enable);
    EnableVisibleWindow(GetDlgItem(pane, control), enable);
  }
  EnableVisibleWindow(GetDlgItem(pane, IDC_DEFAULT_BUTTON), per);
  // This comes last so that the enabling above, including that of the default button, cannot undo
  // a lock.
  DisableWithoutPermission(pane, page, kLockedControls);
}

}  // namespace vx::dproc
