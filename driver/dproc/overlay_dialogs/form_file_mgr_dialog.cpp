// The form file management dialog (template 127, or 194 without the list of
// the printer's other forms): the driver's list of forms stored in the
// printer. The printer is asked at opening; its forms that the driver does
// not list yet are "Available Form files", and the person builds the
// "Driver Form List" from them and from entries typed by hand. OK replaces
// the sheet's device form list with the dialog's rows.
#include <cstring>

#include <plat/codepage.h>
#include <plat/commctrl.h>
#include <vx/device_model.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/module_string_sets.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/page_helpers.h>

#include "form_file_mgr_internal.h"
#include "overlay_dialog_support.h"

namespace vx::dproc {
namespace {


// Works on private copies. OnInit has the printer query mark and extend the sheet's form list,
// then FillLists spreads its entries over two list views whose rows each own a copy. Buttons move
// copies between the views, while the edits and the location box write to the selected driver
// row's copy. OnOk alone puts the rows back into the sheet's list, and OnDestroy drops
// printer-only entries however the dialog closes. Filling an edit from code raises the same
// notifications as typing, so selecting a driver row passes through OnItemChanged, OnNameChange
// and Validate.
constexpr WORD kWithAvailable = 127, kWithoutAvailable = 194;
constexpr int kAddSel = 1564, kAddAll = 1565, kRemove = 1566, kNew = 1569, kFileEdit = 1572, kFormEdit = 1574,
              kLocation = 1619, kLocationIcon = 1643, kHelp = 9;
constexpr WORD kOpeningHint = 2516, kRowHint = 2517;
constexpr DWORD kHelpContext = 4190;
constexpr LONG kFileChars = 40, kFormChars = 31, kFilterFormChars = 30, kAskFormChars = 30;
constexpr int kItemHeight = 16, kTextUnits = 260;

// Pairs of control id and help context, ended by a zero pair.
const DWORD kHelpIds[] = {1562, 4200, 1563, 4200, 1564, 4210, 1565, 4220, 1566, 4230, 1567, 4240, 1568, 4240,
                          1569, 4250, 1570, 4260, 1571, 4260, 1572, 4260, 1573, 4270, 1574, 4270, 1617, 4280,
                          1619, 4280, 1643, 4280, 1015, DWORD(-1), 1016, DWORD(-1), 0, 0};

// One management dialog at a time: its tooltip window, whether the
// constraint engine holds the location, and the number of model locations.
HWND g_tooltip = nullptr;
// Set once in OnInit, after DoConstraints has run; UpdateButtons then keeps the location box
// disabled for the dialog's whole life.
bool g_locationLocked = false;
int g_locationCount = 0;

// Without a model the full template is assumed. FormFileMgrDlgProc passes the same answer to
// DeviceDialogHook with each message.
WORD TemplateId() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nPrinterOverlayMgrType == 2 ? kWithoutAvailable : kWithAvailable;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }
HWND Available(HWND dialog) { return Item(dialog, kMgrAvailableList); }
HWND Driver(HWND dialog) { return Item(dialog, kMgrDriverList); }

// A control the template does not have is skipped, so callers need not know which of the two
// templates is open.
void Enable(HWND dialog, int id, bool enable) {
  if (HWND control = Item(dialog, id)) EnableVisibleWindow(control, enable ? TRUE : FALSE);
}

// The pointer is the row's own copy, not the sheet's entry: writing through it changes the row,
// and it dies when the row is deleted.
DevFormEntry* SelectedDriverEntry(HWND dialog) {
  return FormMgr_RowEntry(Driver(dialog), FormMgr_SelectedRow(Driver(dialog)));
}

void UpdateButtons(HWND dialog) {
  HWND available = Available(dialog);
  Enable(dialog, kAddSel, FormMgr_SelectedRow(available) >= 0);
  Enable(dialog, kAddAll, FormMgr_RowCount(available) > 0);
  Enable(dialog, kNew, true);
  const DevFormEntry* selected = SelectedDriverEntry(dialog);
  Enable(dialog, kRemove, selected != nullptr);
  Enable(dialog, kFormEdit, selected != nullptr);
  // A form the printer holds keeps its file name and location; just its form name can be edited.
  // The location box also needs a real choice: with one model location it stays disabled even for
  // a row typed by hand.
  const bool file_editable = selected != nullptr && selected->bOnDevice == 0;
  Enable(dialog, kFileEdit, file_editable);
  Enable(dialog, kLocation, !g_locationLocked && g_locationCount >= 2 && file_editable);
}

// The selected driver row must have a file name that no other row has at
// its location; until it has, only its edits and the location can change.
void Validate(HWND dialog) {
  // No selected driver row counts as valid. For a new row with an empty name the length test fails
  // first, and uniqueness is not asked.
  const bool valid = SelectedDriverEntry(dialog) == nullptr ||
                     (GetWindowTextLengthW(Item(dialog, kFileEdit)) > 0 && FormFileMgr_IsNameUnique(dialog));
  // Disabling both lists keeps the selection on the unfinished row. Cancel, the two edits and the
  // location box are not in this set, so the person can still complete the row or leave.
  for (int id : {kAddSel, kAddAll, kRemove, kNew, IDOK, kMgrAvailableList, kMgrDriverList})
    Enable(dialog, id, valid);
  // The loop has just enabled everything in its set, for instance Remove with no row selected;
  // UpdateButtons narrows that to what the selection allows.
  if (valid) UpdateButtons(dialog);
  DispHintControl(dialog, GetPageContext(dialog), kRowHint);
}

// The location box's items carry the model's location rows, as the
// constraint engine expects of a feature's combo box.
LONG LocationValue(HWND box, LRESULT index) {
  const LRESULT data = SendMessageW(box, CB_GETITEMDATA, WPARAM(index), 0);
  // Item data of 0 means no model row was attached, and CB_ERR is a bad index; both give location
  // 0.
  if (data == 0 || data == CB_ERR) return 0;
  return reinterpret_cast<const OptionHead*>(data)->nValue;
}

void SelectLocation(HWND dialog, LONG location) {
  HWND box = Item(dialog, kLocation);
  const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  // Stays -1 when no item carries the value, and CB_SETCURSEL with -1 leaves the box without a
  // selection.
  LRESULT found = -1;
  for (LRESULT i = 0; i < count && found < 0; ++i)
    if (LocationValue(box, i) == location) found = i;
  SendMessageW(box, CB_SETCURSEL, WPARAM(found), 0);
}

void FillLocations(HWND dialog) {
  HWND box = Item(dialog, kLocation);
  g_locationCount = 0;
  const DeviceModel* model = ModuleDeviceModel();
  for (const OptionWideTextEntry* row = model != nullptr ? model->pOvlFormLocation : nullptr;
       row != nullptr && OptionIsRow(&row->head); ++row) {
    // Counts model rows, not box items, so a row whose string could not be added still counts.
    ++g_locationCount;
    const LRESULT index = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row->szDisplay));
    if (index < 0) continue;
    // The box keeps a pointer into the model, which must therefore outlive the dialog. It has to
    // point at the head, because LocationValue casts it back to OptionHead.
    SendMessageW(box, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(&row->head));
    SendMessageW(box, CB_SETITEMHEIGHT, WPARAM(index), kItemHeight);
  }
}

void FillLists(HWND dialog, const DevFormList* list) {
  for (const DevFormEntry* e = list != nullptr ? list->pFirst : nullptr; e != nullptr; e = e->pNext) {
    // The list flag wins: a form that is both listed and on the printer appears in the driver list
    // only. An entry with neither flag gets no row.
    if (e->bInList != 0) FormMgr_AppendRow(Driver(dialog), *e, false);
    else if (e->bOnDevice != 0) FormMgr_AppendRow(Available(dialog), *e, false);
  }
  // The rows were added unselected, so the change notifications raised here find no selected entry
  // and OnNameChange writes nothing.
  SetDlgItemTextW(dialog, kFileEdit, u"");
  SetDlgItemTextW(dialog, kFormEdit, u"");
  FormMgr_FitColumns(Available(dialog));
  FormMgr_FitColumns(Driver(dialog));
}

INT_PTR OnInit(HWND dialog, LPARAM lparam) {
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, ManageOvlFormStrings());
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  OEMDEV* s = GetPageSettings(context);
  // The sheet's location is reset to the default before DoConstraints sees it; the same field
  // later preselects the box and gives new rows their location.
  if (s != nullptr) s->dwOvlSrcType = DefaultOverlayLocation(context);
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  // A visible stop icon means the location is held, which can be read only once DoConstraints has
  // run.
  g_locationLocked = IsStopIconHidden(kLocationIcon) == FALSE;
  // Columns come before FillLists, whose rows write cells 1 and 2 and whose last step fits the
  // column widths.
  FormMgr_SetUpColumns(Available(dialog));
  FormMgr_SetUpColumns(Driver(dialog));
  SendDlgItemMessageW(dialog, kFileEdit, EM_LIMITTEXT, kFileChars, 0);
  SendDlgItemMessageW(dialog, kFormEdit, EM_LIMITTEXT, kFormChars, 0);
  DevFormList* list = SheetDevForms(context);
  // Must precede FillLists, which sorts entries by the flags set here. Without an answer the lists
  // show what the sheet already knew.
  FormMgr_QueryPrinter(context, list);
  FillLists(dialog, list);
  FillLocations(dialog);
  if (s != nullptr) SelectLocation(dialog, s->dwOvlSrcType);
  UpdateButtons(dialog);
  DispHintControl(dialog, context, kOpeningHint);
  return TRUE;
}

// Moves available row `row` to the end of the driver list, selected.
bool MoveToDriverList(HWND dialog, int row) {
  HWND available = Available(dialog);
  const DevFormEntry* entry = FormMgr_RowEntry(available, row);
  if (entry == nullptr) return false;
  // Changing a local copy leaves the available row untouched if the append fails. The append comes
  // before the deletion, so a form is never lost between the lists.
  DevFormEntry copy = *entry;
  copy.bInList = 1;
  if (FormMgr_AppendRow(Driver(dialog), copy, true) < 0) return false;
  SendMessageW(available, LVM_DELETEITEM, WPARAM(row), 0);
  InvalidateRect(available, nullptr, TRUE);
  return true;
}

// The focus after a row left `list`: OK when it is empty, else the row now
// at the same index (the last one past the end), selected.
void FocusAfterLeaving(HWND dialog, HWND list, int row) {
  const int count = FormMgr_RowCount(list);
  if (count == 0) {
    SetFocus(Item(dialog, IDOK));
    return;
  }
  // With five rows, removing row 1 selects the next form, now at index 1; removing row 4 leaves a
  // count of 4 and selects row 3.
  FormMgr_SelectRow(list, row < count ? row : count - 1);
  SetFocus(list);
}

void OnAddSelected(HWND dialog) {
  FormMgr_ClearSelection(Driver(dialog));
  // Read before the move: selecting the new driver row fills the edits, and OnNameChange then
  // clears the available list's selection.
  const int row = FormMgr_SelectedRow(Available(dialog));
  if (row < 0 || !MoveToDriverList(dialog, row)) return;
  FormMgr_FitColumns(Driver(dialog));
  FormMgr_FitColumns(Available(dialog));
  FocusAfterLeaving(dialog, Available(dialog), row);
  UpdateButtons(dialog);
}

void OnAddAll(HWND dialog) {
  FormMgr_ClearSelection(Driver(dialog));
  HWND driver = Driver(dialog);
  SendMessageW(driver, WM_SETREDRAW, FALSE, 0);
  // Takes row 0 each time because the remaining rows shift up. The loop also ends when a move
  // fails, since the row would stay and the count would never reach zero.
  while (FormMgr_RowCount(Available(dialog)) > 0 && MoveToDriverList(dialog, 0)) {
  }
  FormMgr_FitColumns(driver);
  FormMgr_FitColumns(Available(dialog));
  SendMessageW(driver, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(driver, nullptr, TRUE);
  UpdateButtons(dialog);
}

void OnRemove(HWND dialog) {
  HWND driver = Driver(dialog), available = Available(dialog);
  FormMgr_ClearSelection(available);
  const int row = FormMgr_SelectedRow(driver);
  const DevFormEntry* entry = FormMgr_RowEntry(driver, row);
  if (entry == nullptr) return;
  WCHAR file[kFileChars + 1] = {}, form[kAskFormChars + 1] = {};
  GetDlgItemTextW(dialog, kFileEdit, file, kFileChars + 1);
  GetDlgItemTextW(dialog, kFormEdit, form, kAskFormChars + 1);
  if (MsgBoxFmtStr(dialog, 5, 6, 310, MB_ICONQUESTION | MB_YESNO, file, form) != IDYES) return;
  // Taken before the deletion, because LVN_DELETEITEM frees the entry the pointer refers to.
  DevFormEntry copy = *entry;
  SendMessageW(driver, LVM_DELETEITEM, WPARAM(row), 0);
  FormMgr_FitColumns(driver);
  InvalidateRect(driver, nullptr, TRUE);
  // Cleared only after the row is gone. While it was still selected, the change notifications
  // would have written empty names into its entry.
  SetDlgItemTextW(dialog, kFileEdit, u"");
  SetDlgItemTextW(dialog, kFormEdit, u"");
  // A form the printer holds goes back to the available list; an entry typed by hand simply
  // disappears.
  if (copy.bOnDevice != 0 && available != nullptr) {
    copy.bInList = 0;
    FormMgr_AppendRow(available, copy, true);
    FormMgr_FitColumns(available);
  }
  FocusAfterLeaving(dialog, driver, row);
  UpdateButtons(dialog);
}

void OnNew(HWND dialog) {
  FormMgr_ClearSelection(Available(dialog));
  // Zeroed, so the row is not on the device and its file name and location can be edited.
  DevFormEntry entry{};
  entry.bInList = 1;
  if (const OEMDEV* s = GetPageSettings(GetPageContext(dialog))) entry.nLocation = s->dwOvlSrcType;
  SelectLocation(dialog, entry.nLocation);
  FormMgr_ClearSelection(Driver(dialog));
  if (FormMgr_AppendRow(Driver(dialog), entry, true) < 0) return;
  // Needed although selecting the row has already validated it: OnItemChanged ends with
  // UpdateButtons, which turned New and Remove on again. The file edit stays enabled from that
  // call, so it can take the focus.
  Validate(dialog);
  SetFocus(Item(dialog, kFileEdit));
  DispHintControl(dialog, GetPageContext(dialog), kRowHint);
}

// A typed name into the selected driver row: its column and its entry.
void OnNameChange(HWND dialog, int edit) {
  FormMgr_ClearSelection(Available(dialog));
  HWND driver = Driver(dialog);
  const int row = FormMgr_SelectedRow(driver);
  DevFormEntry* entry = FormMgr_RowEntry(driver, row);
  if (entry == nullptr) return;
  WCHAR text[kTextUnits] = {};
  GetDlgItemTextW(dialog, edit, text, kTextUnits);
  const bool file = edit == kFileEdit;
  FormMgr_SetCell(driver, row, file ? 0 : 1, text);
  CHAR* field = file ? entry->szFname : entry->szFormName;
  const int capacity = file ? int(sizeof entry->szFname) : int(sizeof entry->szFormName);
  std::memset(field, 0, size_t(capacity));
  // The length excludes the NUL, so the call writes none; the zero fill and the last byte end the
  // string. For empty text nothing is converted and the field stays empty.
  WideCharToMultiByte(CP_ACP, 0, text, lstrlenW(text), field, capacity - 1, nullptr, nullptr);
  field[capacity - 1] = 0;
  Validate(dialog);
}

void OnLocationChosen(HWND dialog) {
  FormMgr_ClearSelection(Available(dialog));
  HWND driver = Driver(dialog), box = Item(dialog, kLocation);
  const int row = FormMgr_SelectedRow(driver);
  DevFormEntry* entry = FormMgr_RowEntry(driver, row);
  if (entry == nullptr) return;
  const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
  entry->nLocation = index >= 0 ? LocationValue(box, index) : 0;
  WCHAR name[kTextUnits] = {};
  GetOverlayLocationName(entry->nLocation, name, kTextUnits);
  FormMgr_SetCell(driver, row, 2, name);
  // Names need to be unique only within a location, so a new location can create or resolve a
  // clash.
  Validate(dialog);
}

// The sheet's list becomes the dialog's rows: the available forms first,
// then the driver's list.
void OnOk(HWND dialog) {
  if (DevFormList* list = SheetDevForms(GetPageContext(dialog))) {
    while (list->pFirst != nullptr) RemoveDevForm(list, list->pFirst);
    // Rows own their data, so they survive the emptying of the sheet's list. Available rows are
    // written back too, and OnDestroy removes them again by their flags.
    for (HWND view : {Available(dialog), Driver(dialog)}) {
      for (int row = 0, count = FormMgr_RowCount(view); row < count; ++row) {
        const DevFormEntry* from = FormMgr_RowEntry(view, row);
        DevFormEntry* to = from != nullptr ? AddDevForm(list, from->szFname, from->nLocation) : nullptr;
        if (to == nullptr) continue;
        std::memcpy(to->szFormName, from->szFormName, sizeof to->szFormName);
        to->bOnDevice = from->bOnDevice;
        to->bInList = from->bInList;
        to->nLocation = from->nLocation;
      }
    }
  }
  EndDialog(dialog, IDOK);
}

// Forms only the printer reported leave the sheet's list with the dialog.
void OnDestroy(HWND dialog) {
  // After Cancel this takes out the entries the query added, while on-device marks it set on
  // listed forms remain.
  if (DevFormList* list = SheetDevForms(GetPageContext(dialog))) {
    for (DevFormEntry* e = list->pFirst; e != nullptr;) {
      DevFormEntry* next = e->pNext;
      if (e->bOnDevice != 0 && e->bInList == 0) RemoveDevForm(list, e);
      e = next;
    }
  }
  g_tooltip = nullptr;
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  const PageContext* context = GetPageContext(dialog);
  switch (id) {
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kAddSel: OnAddSelected(dialog); return TRUE;
    case kAddAll: OnAddAll(dialog); return TRUE;
    case kRemove: OnRemove(dialog); return TRUE;
    case kNew: OnNew(dialog); return TRUE;
    case kFileEdit:
    case kFormEdit:
      // EN_UPDATE arrives before EN_CHANGE, so the filter has run by the time OnNameChange reads
      // the text.
      if (code == EN_CHANGE) OnNameChange(dialog, id);
      else if (code == EN_UPDATE)
        FilterEditFieldText(dialog, context, id, 0, 0, 0, id == kFileEdit ? kFileChars : kFilterFormChars);
      return TRUE;
    case kLocation:
      // CBN_SELENDOK reports a confirmed choice; a drop-down closed without one leaves the entry
      // alone.
      if (code == CBN_SELENDOK) OnLocationChosen(dialog);
      return TRUE;
    default: return FALSE;
  }
}

void OnItemChanged(HWND dialog, const NMLISTVIEW* change) {
  // True only when the row gains the selection; losing it or a mere focus change just refreshes
  // the buttons.
  const bool selected = (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0;
  if (change->hdr.idFrom == UINT_PTR(kMgrDriverList) && selected) {
    if (const DevFormEntry* entry = FormMgr_RowEntry(Driver(dialog), change->iItem)) {
      WCHAR text[kTextUnits] = {};
      DevFormFileName(*entry, text, kTextUnits);
      SetDlgItemTextW(dialog, kFileEdit, text);
      DevFormFormName(*entry, text, kTextUnits);
      SetDlgItemTextW(dialog, kFormEdit, text);
      // CB_SETCURSEL sends no selection notification, so this does not come back through
      // OnLocationChosen.
      if (SendDlgItemMessageW(dialog, kLocation, CB_GETCOUNT, 0, 0) > 0) SelectLocation(dialog, entry->nLocation);
    }
  }
  UpdateButtons(dialog);
}

INT_PTR OnNotify(HWND dialog, const NMHDR* header) {
  if (header == nullptr) return FALSE;
  if (header->idFrom != UINT_PTR(kMgrDriverList) && header->idFrom != UINT_PTR(kMgrAvailableList)) return FALSE;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (header->code == LVN_DELETEITEM) FormMgr_FreeRowEntry(change);
  else if (header->code == LVN_ITEMCHANGED) OnItemChanged(dialog, change);
  // FALSE also answers LVN_DELETEALLITEMS, which makes the list view send LVN_DELETEITEM for each
  // row, so every copy is freed.
  return FALSE;
}

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kHintIconControl: DrawStopIconItem(dialog, item); return;
    case kLocationIcon: DrawStopInfoIcon(dialog, kLocationIcon, item, StopIconTable()); return;
    case kMgrAvailableList:
    case kMgrDriverList: FormMgr_DrawRow(item); return;
    default: return;
  }
}

}  // namespace

INT_PTR CALLBACK FormFileMgrDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The hook sees each message first and can answer it, in which case nothing below runs.
  if (INT_PTR answer = 0; DeviceDialogHook(TemplateId(), dialog, message, wparam, lparam, &answer)) return answer;
  CommonDlgPreProc(dialog, message, wparam, lparam);
  const auto help = reinterpret_cast<DWORD_PTR>(kHelpIds);
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog, lparam);
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_NOTIFY: return OnNotify(dialog, reinterpret_cast<const NMHDR*>(lparam));
    // Can arrive before WM_INITDIALOG for owner-drawn controls, so it uses no dialog state. List
    // rows and location items get the same height.
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item != nullptr) item->itemHeight = kItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (lparam != 0) OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_DESTROY: OnDestroy(dialog); return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
