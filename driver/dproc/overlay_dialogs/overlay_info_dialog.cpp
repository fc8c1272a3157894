// The Overlay Information dialog (template 119 with form files, 195 with
// forms stored in the printer): the form of the job from the sheet's form
// list, the list's upkeep (import, delete, the management dialog, the
// download manager) and the pages and side the form is printed on. Pages,
// Placement and Default write the live settings at once; Cancel undoes
// nothing and answers IDOK when the form list changed.
#include <cstring>

#include <plat/commdlg.h>
#include <vx/device_model.h>
#include <vx/static_choice_lists.h>

#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/download_manager.h>
#include <dproc/common_helpers.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/module_string_sets.h>
#include <dproc/overlay_dialogs.h>
#include <dproc/page_helpers.h>

#include <dproc/choice_row_combo.h>
#include <dproc/form_list_store.h>
#include "overlay_dialog_support.h"
#include "overlay_info_internal.h"

namespace vx::dproc {
namespace {


constexpr WORD kFormFileTemplate = 119, kDevFormTemplate = 195;
constexpr WORD kManageTemplate = 127, kManageTemplateNoAvailable = 194;
constexpr int kImport = 1277, kDelete = 1278, kManage = 1143, kDownload = 1210, kPages = 1272, kPlacement = 1275,
              kDefault = 1032, kHelp = 9, kManageIcon = 1197, kDownloadIcon = 1192;
constexpr DWORD kHelpContext = 4010;
constexpr int kItemHeight = 16;
constexpr DWORD kNameUnits = 64;

// Pairs of control id and help context id, ended by a pair of zeros. The value -1 marks a control
// without help.
const DWORD kHelpIds[] = {2122, 4020, 1326, 4020, 1277, 4030, 1278, 4040, 1143, 4050, 1210, 4060, 1435, 4070,
                          1436, 4070, 2123, 4080, 1271, 4080, 1272, 4080, 1274, 4090, 1275, 4090, 1032, 9510,
                          1015, DWORD(-1), 1016, DWORD(-1), 0, 0};
// The controls OnInit hands to DisableWithoutPermission. The management and download buttons, 1143
// and 1210, are not among them.
const int kLocked[] = {2122, 1326, 1435, 1436, 1437, 1438, 1278, 1277, 2123, 1271, 1272, 1274, 1275, 1032};
// The controls that need at least one form in the list. Import is left out, so an empty list can
// still be filled.
const int kNeedRows[] = {1326, 1278, 1271, 1272, 1274, 1275};

HWND g_tooltip = nullptr;

// The engine has two answers that both mean the new value must not stay; OnChoice treats them
// alike.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

WORD TemplateId() { return OverlayUsesFormFiles() ? kFormFileTemplate : kDevFormTemplate; }

PageWork* Work(HWND dialog) { return GetPageWork(GetPageContext(dialog)); }
OEMDEV* Settings(HWND dialog) { return GetPageSettings(GetPageContext(dialog)); }

// pCurrentOverlay is untyped: a FormFileNode with form files, otherwise a DevFormEntry. It points
// into the sheet's list, so whoever removes or replaces an entry must clear it or set it again.
void SetCurrent(HWND dialog, void* entry) {
  if (PageWork* work = Work(dialog)) work->pCurrentOverlay = entry;
}
void* Current(HWND dialog) {
  const PageWork* work = Work(dialog);
  return work != nullptr ? work->pCurrentOverlay : nullptr;
}

// The flag OnCancel reads to choose its answer. Import, delete and management set it, and it stays
// set until the dialog is opened again.
void SetFormsChanged(HWND dialog) {
  if (PageWork* work = Work(dialog)) work->bFormsChanged = 1;
}

// Enables the controls of kNeedRows by the list box's row count, so it has to run after a change
// of rows. An id the current template lacks is skipped.
void UpdateControls(HWND dialog) {
  const bool rows = SendDlgItemMessageW(dialog, kOverlayInfoList, LB_GETCOUNT, 0, 0) > 0;
  for (int id : kNeedRows)
    if (HWND control = GetDlgItem(dialog, id)) EnableVisibleWindow(control, rows ? TRUE : FALSE);
}

// Rebuilds the rows for the model's mode. The list box is emptied on the way, so the selection is
// lost and the caller has to select a row again.
void Refill(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  if (OverlayUsesFormFiles()) OverlayInfo_FillFormFiles(dialog, SheetFormFiles(context));
  else OverlayInfo_FillDevForms(dialog, SheetDevForms(context));
}

// The information text exists for form files only, and only in that mode is the cast of the
// current entry valid.
void ShowCurrentInfo(HWND dialog) {
  if (OverlayUsesFormFiles()) OverlayInfo_ShowText(dialog, static_cast<const FormFileNode*>(Current(dialog)));
}

// The stored value of the selected position must name a readable form
// file; otherwise the position falls back to the first form, or overlay
// printing goes off when there is none.
void CheckStoredPosition(HWND dialog, FormFileList* list) {
  OEMDEV* s = Settings(dialog);
  if (s == nullptr) return;
  const OverlayPrinterNames names = ReadOverlayPrinterNames(GetPageContext(dialog));
  bool valid = false;
  if (HKEY key = OpenFormListKey(names.vendor, names.printer, names.driver, false)) {
    WCHAR path[kFormPathUnits] = {};
    BYTE header[kFormFileHeaderSize] = {};
    // Positions count from 0 and the stored values from 1, so position 0 is read from value 1. The
    // sign is tested first because -1 would otherwise turn into value 0. The header is read only
    // once the path is known.
    valid = s->nFormListPos >= 0 &&
            ReadFormValue(key, DWORD(s->nFormListPos) + 1, path, kFormPathUnits) == FormValue::kRead &&
            ReadFormFileHeader(path, header);
    RegCloseKey(key);
  }
  if (!valid) {
    const BYTE old_overlay = s->bOverlay;
    const SHORT old_position = s->nFormListPos;
    if (list->pFirst == nullptr) {
      s->bOverlay = 0;
      s->nFormListPos = -1;
    } else {
      s->nFormListPos = 0;
    }
    // The page is marked only for a real change. When position 0 itself is unreadable and the list
    // has forms, the position stays 0 and the sheet stays as it was.
    if (s->bOverlay != old_overlay || s->nFormListPos != old_position) MarkOverlayPageChanged(dialog);
  }
  SaveFormFileList(list);
}

void FillChoices(HWND dialog) {
  const OEMDEV* s = Settings(dialog);
  FillRowCombo(dialog, kPages, FindStaticChoiceList(u"Ovl_Pages"), kItemHeight);
  if (s != nullptr) SelectRowByValue(dialog, kPages, s->nOverlay);
  // Placement is offered only with form files; the other mode needs just the Pages choices.
  if (!OverlayUsesFormFiles()) return;
  FillRowCombo(dialog, kPlacement, FindStaticChoiceList(u"Ovl_Placement"), kItemHeight);
  if (s != nullptr) SelectRowByValue(dialog, kPlacement, s->nFormLaying);
}

INT_PTR OnInit(HWND dialog, LPARAM lparam) {
  // Stored before the other steps because the helpers below find the page's context, settings and
  // work data from the dialog handle alone.
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* context = reinterpret_cast<const PageContext*>(lparam);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, OverlayInfoStrings());
  RecreateToolWnds(dialog);
  g_tooltip = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  // Cleared on each opening, so that list changes from an earlier one do not make Cancel answer
  // IDOK.
  if (PageWork* work = GetPageWork(context)) work->bFormsChanged = 0;
  if (OverlayUsesFormFiles()) {
    OverlayInfo_SetTabStop(dialog);
    if (FormFileList* list = SheetFormFiles(context)) CheckStoredPosition(dialog, list);
  }
  Refill(dialog);
  FillChoices(dialog);
  // The row is found by the page's current entry, not by nFormListPos. Without a current entry no
  // row is selected.
  OverlayInfo_SelectEntry(dialog, Current(dialog));
  if (!OverlayUsesFormFiles()) {
    if (!IsInstalledDLManager()) EnableWindow(GetDlgItem(dialog, kDownload), FALSE);
    DoConstraints(0, dialog, g_tooltip, 0, -1);
  }
  ShowCurrentInfo(dialog);
  UpdateControls(dialog);
  // Comes after UpdateControls, which can enable controls that are also in kLocked; the other way
  // round it could undo the lock.
  DisableWithoutPermission(dialog, context, kLocked);
  return TRUE;
}

// Writes the selected row, Pages and, with form files, Placement to the live settings. Without a
// selected row the stored position becomes -1.
void OnOk(HWND dialog) {
  OEMDEV* s = Settings(dialog);
  if (s == nullptr) return;
  LONG row = -1;
  OverlayInfo_SelectedEntry(dialog, &row);
  s->nFormListPos = SHORT(row);
  LONG pages = 0, placement = 0;
  const bool have_pages = SelectedRowValue(dialog, kPages, &pages) != FALSE;
  if (have_pages) s->nOverlay = BYTE(pages);
  bool have_placement = true;
  if (OverlayUsesFormFiles()) {
    have_placement = SelectedRowValue(dialog, kPlacement, &placement) != FALSE;
    if (have_placement) s->nFormLaying = BYTE(placement);
  }
  // A combo box without a selected row keeps the dialog open. In the mode without form files
  // have_placement stays true, so only Pages counts.
  if (have_pages && have_placement) EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  const PageWork* work = Work(dialog);
  // Import, delete and management save the form list as they go, so a cancelled dialog may still
  // have changed it.
  EndDialog(dialog, work != nullptr && work->bFormsChanged != 0 ? IDOK : IDCANCEL);
}

void OnDefault(HWND dialog) {
  OEMDEV* s = Settings(dialog);
  const OEMDEV* d = GetDefaultSettings(GetPageContext(dialog));
  SetFocus(GetDlgItem(dialog, kDefault));
  if (s == nullptr || d == nullptr) return;
  // The old values are kept so that pressing Default on settings that already match does not mark
  // the page.
  const BYTE old_pages = s->nOverlay, old_placement = s->nFormLaying;
  s->nOverlay = d->nOverlay;
  s->nFormLaying = d->nFormLaying;
  SelectRowByValue(dialog, kPages, s->nOverlay);
  SelectRowByValue(dialog, kPlacement, s->nFormLaying);
  UpdateControls(dialog);
  if (s->nOverlay != old_pages || s->nFormLaying != old_placement) MarkOverlayPageChanged(dialog);
}

// A choice of Pages or Placement, kept unless the constraint engine refuses it.
void OnChoice(HWND dialog, int control, BYTE& field) {
  const BYTE old = field;
  LONG value = 0;
  if (SelectedRowValue(dialog, control, &value)) field = BYTE(value);
  if (Refused(DoConstraints(0, dialog, g_tooltip, WORD(control), -1))) {
    field = old;
    SelectRowByValue(dialog, control, old);
  }
  if (field != old) MarkOverlayPageChanged(dialog);
  UpdateControls(dialog);
}

// Moves the current entry along with the selection but leaves nFormListPos alone; OnOk stores the
// row later.
void OnListSelection(HWND dialog) {
  SetCurrent(dialog, OverlayInfo_SelectedEntry(dialog, nullptr));
  ShowCurrentInfo(dialog);
}

// Brings the row, the stored position, the current entry and the information text into line for
// one form file. The node must already have its row, otherwise the position becomes -1.
void SelectAndShow(HWND dialog, FormFileNode* node) {
  OverlayInfo_SelectEntry(dialog, node);
  LONG row = -1;
  OverlayInfo_SelectedEntry(dialog, &row);
  if (OEMDEV* s = Settings(dialog)) s->nFormListPos = SHORT(row);
  SetCurrent(dialog, node);
  ShowCurrentInfo(dialog);
}

void OnImport(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  FormFileList* list = SheetFormFiles(context);
  const OverlayPrinterNames names = ReadOverlayPrinterNames(context);
  FormFileDlgParams params{};
  params.bImport = 1;
  params.pszVendor = names.vendor;
  params.pszPrinterName = names.printer;
  params.pszDriverName = names.driver;
  params.hwndOwner = dialog;
  // The selected form's path and display name are the starting values of the file dialog. The
  // header is kept as raw bytes, so it is copied into the structure before its fields are used.
  if (const auto* selected = static_cast<const FormFileNode*>(OverlayInfo_SelectedEntry(dialog, nullptr))) {
    lstrcpynW(params.szPath, selected->pszPath, MAX_PATH);
    FormFileHeader header;
    std::memcpy(&header, selected->Header, sizeof header);
    GetFormDisplayName(header, params.szFormName, kFormNameUnits);
  }
  if (GetFormFileName(&params)) {
    SetFormsChanged(dialog);
    FormFileNode* same = nullptr;
    for (FormFileNode* node = list != nullptr ? list->pFirst : nullptr; node != nullptr && same == nullptr;
         node = node->pNext)
      if (lstrcmpiW(node->pszPath, params.szPath) == 0) same = node;
    if (same != nullptr) {
      SelectAndShow(dialog, same);
    } else if (FormFileNode* added = list != nullptr ? AddFormFile(params.szPath, list) : nullptr) {
      Refill(dialog);
      SelectAndShow(dialog, added);
    }
    if (list != nullptr) SaveFormFileList(list);
  }
  MarkOverlayPageChanged(dialog);
  UpdateControls(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
}

// Both modes are reduced to the same two texts, file name and form name, so one message serves
// both. Only an explicit Yes allows the deletion.
bool AskDelete(HWND dialog, const void* entry) {
  WCHAR file[MAX_PATH] = {}, name[kNameUnits + 1] = {};
  if (OverlayUsesFormFiles()) {
    const auto* node = static_cast<const FormFileNode*>(entry);
    lstrcpynW(file, PathFilePart(node->pszPath), MAX_PATH);
    FormFileHeader header;
    std::memcpy(&header, node->Header, sizeof header);
    GetFormDisplayName(header, name, kNameUnits + 1);
  } else {
    const auto* form = static_cast<const DevFormEntry*>(entry);
    DevFormFileName(*form, file, MAX_PATH);
    DevFormFormName(*form, name, kNameUnits + 1);
  }
  return MsgBoxFmtStr(dialog, 5, 6, 310, MB_ICONQUESTION | MB_YESNO, file, name) == IDYES;
}

// Takes the entry out of the sheet's list and saves the list at once. The caller must have dropped
// the row and the current entry that point to it, and must not use the entry afterwards.
void RemoveEntry(HWND dialog, void* entry) {
  const PageContext* context = GetPageContext(dialog);
  if (OverlayUsesFormFiles()) {
    FormFileList* list = SheetFormFiles(context);
    RemoveFormFile(list, static_cast<FormFileNode*>(entry));
    if (list != nullptr) SaveFormFileList(list);
  } else {
    DevFormList* list = SheetDevForms(context);
    RemoveDevForm(list, static_cast<DevFormEntry*>(entry));
    if (list != nullptr) SaveDevFormList(list);
  }
}

void OnDelete(HWND dialog) {
  LONG row = -1;
  void* entry = OverlayInfo_SelectedEntry(dialog, &row);
  if (entry == nullptr || !AskDelete(dialog, entry)) return;
  SetFormsChanged(dialog);
  // The row and the current entry let go of the form before RemoveEntry takes it from the list, so
  // neither is left pointing to a removed entry.
  SendDlgItemMessageW(dialog, kOverlayInfoList, LB_DELETESTRING, WPARAM(row), 0);
  if (Current(dialog) == entry) SetCurrent(dialog, nullptr);
  RemoveEntry(dialog, entry);
  OEMDEV* s = Settings(dialog);
  if (SendDlgItemMessageW(dialog, kOverlayInfoList, LB_GETCOUNT, 0, 0) > 0) {
    SendDlgItemMessageW(dialog, kOverlayInfoList, LB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dialog, kOverlayInfoList));
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the handler is called directly to update the current
    // entry and the text.
    OnListSelection(dialog);
  } else {
    SetCurrent(dialog, nullptr);
    if (OverlayUsesFormFiles()) {
      OverlayInfo_ShowText(dialog, nullptr);
    } else if (s != nullptr) {
      // With the last printer form gone, the settings must not keep naming it: the file name is
      // cleared and the location returns to the default.
      std::memset(s->szOvlFname_PS, 0, sizeof s->szOvlFname_PS);
      s->dwOvlSrcType = DefaultOverlayLocation(GetPageContext(dialog));
    }
    // UpdateControls is about to disable Delete, which may hold the focus, so the focus moves to a
    // control that stays usable.
    if (HWND import = GetDlgItem(dialog, kImport)) SetFocus(import);
  }
  // Read again because the selection has moved: deleting row 3 of a longer list stores 0, deleting
  // the only row stores -1.
  OverlayInfo_SelectedEntry(dialog, &row);
  if (s != nullptr) s->nFormListPos = SHORT(row);
  MarkOverlayPageChanged(dialog);
  UpdateControls(dialog);
}

// The management dialog replaces the entries of the sheet's list on OK, so
// the current form is found again by its name and location.
void OnManage(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  CHAR name[kDevFormFileChars + 1] = {};
  LONG location = 0;
  const auto* current = static_cast<const DevFormEntry*>(Current(dialog));
  if (current != nullptr) {
    // Copied before the dialog opens, because the entry behind the pointer may be replaced while
    // it runs.
    std::memcpy(name, current->szFname, sizeof name);
    location = current->nLocation;
  }
  const DeviceModel* model = ModuleDeviceModel();
  const WORD id = model != nullptr && model->nPrinterOverlayMgrType == 2 ? kManageTemplateNoAvailable : kManageTemplate;
  const INT_PTR result = MyDialogBox(Module().hDialogResources, dialog, id, FormFileMgrDlgProc,
                                     reinterpret_cast<LPARAM>(context));
  DevFormList* list = SheetDevForms(context);
  // Here current serves only as a sign that there was a form to look for; its fields are not read
  // again.
  DevFormEntry* found = current != nullptr ? FindDevForm(list, name, location) : nullptr;
  // Done for any result of the dialog. An entry whose bInList is 0 has no row, so it cannot stay
  // the current form.
  SetCurrent(dialog, found != nullptr && found->bInList != 0 ? found : nullptr);
  if (result != IDOK) return;
  Refill(dialog);
  OverlayInfo_SelectEntry(dialog, Current(dialog));
  if (const OEMDEV* s = Settings(dialog)) SelectRowByValue(dialog, kPages, s->nOverlay);
  // The management dialog replaced the list's entries, so the stamp page
  // must read its list again whether or not the list could be stored.
  if (list != nullptr) SaveDevFormList(list);
  SetFormsChanged(dialog);
  MarkOverlayPageChanged(dialog);
  UpdateControls(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  OEMDEV* s = Settings(dialog);
  switch (id) {
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: OnCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog); return TRUE;
    case kPages:
      // OnChoice takes the settings field by reference, so it needs settings to exist.
      // CBN_SELENDOK comes from the user's choice, not from SelectRowByValue, so restoring a
      // refused value does not start a new round.
      if (code == CBN_SELENDOK && s != nullptr) OnChoice(dialog, kPages, s->nOverlay);
      return TRUE;
    case kPlacement:
      if (code == CBN_SELENDOK && s != nullptr) OnChoice(dialog, kPlacement, s->nFormLaying);
      return TRUE;
    case kOverlayInfoList:
      if (code == LBN_SELCHANGE) OnListSelection(dialog);
      return TRUE;
    case kImport: OnImport(dialog); return TRUE;
    case kDelete: OnDelete(dialog); return TRUE;
    case kManage: OnManage(dialog); return TRUE;
    case kDownload:
      LaunchDLManagerOrWarn(dialog);
      InvalidateRect(dialog, nullptr, TRUE);
      return TRUE;
    default: return FALSE;
  }
}

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  switch (item->CtlID) {
    case kHintIconControl: DrawStopIconItem(dialog, item); return;
    case kManageIcon:
    case kDownloadIcon: DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable()); return;
    case kPages:
    case kPlacement: DrawRowItem(item, false); return;
    default: return;
  }
}

}  // namespace

INT_PTR CALLBACK OverlayInfoDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // The device's hook sees each message first, under the id of the template in use. When it
  // handles one, the code below does not run, and that includes WM_INITDIALOG.
  if (INT_PTR answer = 0; DeviceDialogHook(TemplateId(), dialog, message, wparam, lparam, &answer)) return answer;
  const auto help = reinterpret_cast<DWORD_PTR>(kHelpIds);
  switch (message) {
    case WM_INITDIALOG: return OnInit(dialog, lparam);
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      // A combo box can ask for its height while the dialog is still being created, before
      // WM_INITDIALOG. The answer therefore uses only a constant and no page data.
      if (item != nullptr && (item->CtlID == UINT(kPages) || item->CtlID == UINT(kPlacement)))
        item->itemHeight = kItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (lparam != 0) OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
