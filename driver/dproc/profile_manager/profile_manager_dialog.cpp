// The Color Profile Management dialog's procedures: template 126 with the
// device's profiles beside the driver's lists, template 2524 with the
// driver's lists only. Each opening works on copies of the sheet's shared
// lists; OK puts them back and into the registry.
#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/colour_profile_dialogs.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/device_profile_lists.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_string_sets.h>
#include <dproc/text_labels.h>

#include "profile_manager.h"

namespace vx::dproc {
namespace {


// Runs both variants of the dialog from one dispatcher; the template ID alone decides whether the
// device list, its buttons and a possible third tab take part. WM_INITDIALOG stores the page
// context in DWLP_USER and rebuilds the module's single ProfileManagerState, which the handlers
// then share until WM_DESTROY resets it. Leaving a tab saves its entries and arriving on one
// refills the lists. OK saves the visible tab before copying the working lists back, while Cancel
// ends the dialog without that copy.
constexpr WORD kDeviceHint = 2287;
constexpr DWORD kHelpContext = 6900;
constexpr DWORD kNoHelp = DWORD(-1);

// Pairs of control ID and help context, closed by two zeros; the context -1 marks a control that
// has no help. A new control needs its pair ahead of the closing zeros.
const DWORD kManagerHelp[] = {1532, 6910, 1533, 6910, 1537, 6915, 1538, 6915, 1534, 6920, 1535, 6925,
                              1536, 6930, 1540, 6935, 1542, 6945, 1543, 6945, 1544, 6950, 1545, 6950,
                              1621, 6955, 1640, 6955, 1624, 6955, 1541, kNoHelp, 1015, kNoHelp,
                              1016, kNoHelp, 1531, kNoHelp, 0, 0};
// The same pairs without controls 1532 to 1535. A changed context has to be changed in both
// tables.
const DWORD kListHelp[] = {1537, 6915, 1538, 6915, 1536, 6930, 1540, 6935, 1542, 6945, 1543, 6945,
                           1544, 6950, 1545, 6950, 1621, 6955, 1640, 6955, 1624, 6955, 1541, kNoHelp,
                           1015, kNoHelp, 1016, kNoHelp, 1531, kNoHelp, 0, 0};

// Null until OnInitDialog has stored the context, because a dialog's user data starts at zero.
// Messages sent while the controls are being created therefore see no page.
const PageContext* StoredContext(HWND dialog) {
  return reinterpret_cast<const PageContext*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Without a model the answer is 0, which TabCount treats like any type other than 2 and 5.
LONG ColorSettingType() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr ? model->nDlgColorSettingType : 0;
}

// The tabs of the variant: the destination tab only in template 126 of a
// type that has it.
int TabCount(bool full) {
  // For example, the full dialog gets two tabs with type 2 and three with type 0, while the
  // list-only dialog gets two whatever the type is.
  if (!full) return 2;
  const LONG type = ColorSettingType();
  return type == 2 || type == 5 ? 2 : 3;
}

// Tab i takes label i, so the order of szProfileKind fixes the order of the tabs.
void InsertTabs(HWND dialog, int count) {
  HWND tabs = GetDlgItem(dialog, kPmTabs);
  for (int i = 0; i < count; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = ModuleTextLabels().szProfileKind[i];
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
}

void InsertColumns(HWND list) {
  if (list == nullptr) return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  int margin = 0;
  if (header != nullptr) {
    // Without HDS_BUTTONS the headers no longer behave as push buttons.
    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) & ~LONG_PTR(HDS_BUTTONS));
    margin = int(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  }
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = ModuleTextLabels().szProfileColumn[i];
    // Wide enough for the heading plus the header's margin on both sides: a heading of 60 pixels
    // with a margin of 6 gives 72. If the list has no header, the margin stays 0.
    column.cx = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(column.pszText))) +
                2 * margin;
    column.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
  }
}

// Every row of the model's location list, at its index, with its value.
void FillLocations(HWND dialog) {
  HWND combo = GetDlgItem(dialog, kPmLocation);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // Item -1 addresses the combo box's selection field, which has a height of its own beside those
  // of the rows.
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), kPmRowHeight);
  const DeviceModel* model = ModuleDeviceModel();
  const OptionHead* row = model != nullptr && model->pProfLocation != nullptr ? &model->pProfLocation->head : nullptr;
  int count = 0;
  for (; OptionIsRow(row); row = OptionNext(row), ++count) {
    const auto* entry = reinterpret_cast<const OptionWideTextEntry*>(row);
    WCHAR display[kPmLocationUnits] = {};
    // Stops at a NUL, after 48 source characters or one short of the buffer, whichever comes
    // first. The zeroed buffer supplies the terminator, so a source field without NUL is still
    // read within bounds.
    for (int i = 0; i + 1 < kPmLocationUnits && i < 48 && entry->szDisplay[i] != 0; ++i) display[i] = entry->szDisplay[i];
    const LRESULT item = SendMessageW(combo, CB_INSERTSTRING, WPARAM(count), reinterpret_cast<LPARAM>(display));
    if (item < 0) continue;
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(item), LPARAM(row->nValue));
    SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(item), kPmRowHeight);
  }
  // LocationValueOf uses this count to limit its walk through the model's rows, so it finds
  // nothing before this point.
  PmState().location_count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
}

void OnInitDialog(HWND dialog, LPARAM lparam, bool full) {
  ProfileManagerState& state = PmState();
  // The state outlives a single dialog, so values from an earlier opening must be cleared before
  // anything below reads or sets it.
  state = ProfileManagerState{};
  state.full = full;
  // Stored ahead of the filling below, since changes to the list views send notifications back
  // into Dispatch and their handlers fetch the page from here.
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* page = reinterpret_cast<const PageContext*>(lparam);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, ManageProfileStrings());
  RecreateToolWnds(dialog);
  state.tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  OEMDEV* settings = GetPageSettings(page);
  // Every opening starts from the default source type, not from the one last chosen. It is set
  // before DoConstraints runs and before the location is selected from it.
  if (settings != nullptr) settings->dwProfSrcType = ModuleDefaults().oemdev.dwProfSrcType;
  DoConstraints(0, dialog, state.tooltip, 0, -1);
  // Taken after DoConstraints, so that it records the icon's state as the constraints leave it.
  state.location_stop_shown = !IsStopIconHidden(kPmLocationStop);
  InsertTabs(dialog, TabCount(full));
  if (full) InsertColumns(GetDlgItem(dialog, kPmAvailable));
  InsertColumns(GetDlgItem(dialog, kPmDriver));
  // The number of kinds follows the variant, not the tabs, so the full dialog copies kProfileKinds
  // kinds even when it shows two tabs. OnOk must pass the same number when it copies back.
  MakeWorkingCopies(GetPageWork(page), full ? kProfileKinds : 2);
  // Comes before the available list is filled and only in the full variant, the one that has that
  // list. The query may have to contact the device.
  if (full) QueryDeviceProfileLists(dialog, page);
  SendDlgItemMessageW(dialog, kPmFileEdit, EM_LIMITTEXT, kPmNameChars, 0);
  SendDlgItemMessageW(dialog, kPmProfileEdit, EM_LIMITTEXT, kPmNameChars, 0);
  if (full) ProfileManager_FillAvailableList(dialog, page, kRgbSourceKind);
  ProfileManager_FillDriverList(dialog, page, kRgbSourceKind);
  FillLocations(dialog);
  // The combo box must already hold its rows here. Without settings, value 0 is requested.
  ProfileManager_SelectLocation(dialog, settings != nullptr ? settings->dwProfSrcType : 0);
  ProfileManager_UpdateControls(dialog, page);
  DispHintControl(dialog, page, kDeviceHint);
}

// Tabs are otherwise saved only when the user leaves them, so the visible one has to be saved
// first or its latest edits would be missing from the copy.
void OnOk(HWND dialog, const PageContext* page) {
  ProfileManager_SaveTab(dialog, page);
  CopyWorkingToShared(page, PmState().full ? kProfileKinds : 2);
  EndDialog(dialog, IDOK);
}

// The whole wParam is compared: the notification code is part of the match.
INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* page = StoredContext(dialog);
  // Before the context is stored no command is handled, not even OK or Cancel.
  if (page == nullptr) return FALSE;
  const bool full = PmState().full;
  // A plain button ID matches a click because BN_CLICKED is 0, which makes wParam equal to the ID.
  // Another notification from the same button has a nonzero high word and falls through to the
  // default.
  switch (wparam) {
    case IDOK: OnOk(dialog, page); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kPmHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kPmRemove: ProfileManager_Remove(dialog, page); return TRUE;
    case kPmNew: ProfileManager_New(dialog, page); return TRUE;
    case MAKEWPARAM(kPmLocation, CBN_SELENDOK): ProfileManager_OnLocationChange(dialog, page); return TRUE;
    case MAKEWPARAM(kPmFileEdit, EN_CHANGE): ProfileManager_OnFileNameChange(dialog, page); return TRUE;
    case MAKEWPARAM(kPmProfileEdit, EN_CHANGE): ProfileManager_OnProfileNameChange(dialog, page); return TRUE;
    // EN_UPDATE arrives before the edit control shows the new text and EN_CHANGE after it, so the
    // filter works ahead of the name handlers. The low word tells the filter which of the two
    // fields to treat.
    case MAKEWPARAM(kPmFileEdit, EN_UPDATE):
    case MAKEWPARAM(kPmProfileEdit, EN_UPDATE):
      FilterEditFieldText(dialog, page, LOWORD(wparam), 0, 0, 0, kPmNameChars);
      return TRUE;
    case MAKEWPARAM(kPmFileEdit, EN_KILLFOCUS): return TRUE;
    case kPmAddSelected:
      // The list-only template has no device list to add from, so the command is reported as
      // unhandled.
      if (!full) return FALSE;
      ProfileManager_AddSelected(dialog, page);
      return TRUE;
    case kPmAddAll:
      if (!full) return FALSE;
      ProfileManager_AddAll(dialog, page);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR OnNotify(HWND dialog, const NMHDR* header) {
  const PageContext* page = StoredContext(dialog);
  if (header == nullptr) return FALSE;
  switch (header->code) {
    case TCN_SELCHANGING:
      // An invalid entry keeps the user on the tab: TRUE in DWLP_MSGRESULT forbids the change,
      // while the returned TRUE only says that the message was handled. The permitting FALSE below
      // is written the same way.
      if (!ProfileManager_IsEntryValid(dialog)) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, FALSE);
      // Must happen in this notification, while the old tab is still the selected one; by
      // TCN_SELCHANGE the selection has already moved.
      if (header->idFrom == UINT_PTR(kPmTabs)) ProfileManager_SaveTab(dialog, page);
      return TRUE;
    case TCN_SELCHANGE:
      if (header->idFrom != UINT_PTR(kPmTabs)) return FALSE;
      // The new tab is current by now, so both lists are refilled for its kind before the controls
      // are updated to match them.
      if (PmState().full) ProfileManager_FillAvailableList(dialog, page, CurrentKind(dialog));
      ProfileManager_FillDriverList(dialog, page, CurrentKind(dialog));
      SetFocus(dialog);
      ProfileManager_UpdateControls(dialog, page);
      return TRUE;
    case LVN_ITEMCHANGED:
      // Also reached when code changes a row, for example through SelectListRow or
      // ClearListSelection. The control ignores the value returned for this notification.
      ProfileManager_OnItemChanged(dialog, page, reinterpret_cast<const NMLISTVIEW*>(header));
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  switch (item->CtlID) {
    case kHintIconControl: DrawStopIconItem(dialog, item); return TRUE;
    case kPmAvailable: ProfileManager_DrawAvailableRow(item); return TRUE;
    case kPmDriver: ProfileManager_DrawDriverRow(item); return TRUE;
    case kPmLocationStop: DrawStopInfoIcon(dialog, kPmLocationStop, item, StopIconTable()); return TRUE;
    default: return FALSE;
  }
}

INT_PTR Dispatch(WORD id, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The hook sees each message first. When it claims one, its answer is final and nothing below
  // runs, neither the common processing nor the cleanup on WM_DESTROY.
  if (INT_PTR answer = 0; DeviceDialogHook(id, dialog, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(dialog, message, wparam, lparam);
  const bool full = id == kProfileManagerId;
  const auto help = reinterpret_cast<DWORD_PTR>(full ? kManagerHelp : kListHelp);
  switch (message) {
    case WM_DESTROY:
      // Called while PmState still holds this opening's values; the reset has to stay after it.
      ProfileManager_OnDestroy(StoredContext(dialog));
      PmState() = ProfileManagerState{};
      return FALSE;
    case WM_DRAWITEM: return OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    // An owner-drawn list view asks for its row height while it is being created, before
    // WM_INITDIALOG, so this case must rely on neither the page context nor the state.
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item == nullptr || (item->CtlID != UINT(kPmAvailable) && item->CtlID != UINT(kPmDriver))) return FALSE;
      item->itemHeight = kPmRowHeight;
      return TRUE;
    }
    case WM_NOTIFY: return OnNotify(dialog, reinterpret_cast<const NMHDR*>(lparam));
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    // FALSE tells the system not to set the default keyboard focus itself.
    case WM_INITDIALOG: OnInitDialog(dialog, lparam, full); return FALSE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ProfileManagerDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatch(kProfileManagerId, dialog, message, wparam, lparam);
}

INT_PTR CALLBACK ProfileListDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatch(kProfileListId, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
