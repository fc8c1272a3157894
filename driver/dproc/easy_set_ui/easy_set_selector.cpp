// The easy-set selector of the document pages: the list filled from the
// sheet's presets, the current preset selected (or "Untitled"), Save and
// Edit enabled by the user's rights and the list's size, a pick applied to
// the whole sheet, and the sheet-wide part of an apply done by one page.
#include <dproc/doc_page.h>
#include <dproc/easy_set_ui.h>

#include <cstring>

#include <plat/prsht.h>

#include <dproc/combo_tip.h>
#include <dproc/common_helpers.h>
#include <dproc/dialog_services.h>
#include <dproc/easy_set_edit.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/page_step_trace.h>
#include <dproc/save_easy_set.h>
#include <dproc/text_labels.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Runs the preset selector on each document page through EasySet_PageProc. The pages work on the
// one EasySetList held in PageWork, loaded by the first page to initialise, and its pCurrent names
// the selected preset, null meaning "Untitled". Activation rebuilds the combo in a fixed order:
// fill, select, enable buttons, since selecting may add the "Untitled" item that the button check
// looks for. Picks, saves and edits go from the list into the page settings, and one page does the
// sheet-wide work at apply.
BOOL g_document_sheet = FALSE;
BOOL g_connection = FALSE;

HWND Combo(HWND page) { return GetDlgItem(page, kEasySetCombo); }

// PSM_CHANGED tells the property sheet that this page has unsaved changes, which enables its Apply
// button.
void NotifyChanged(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0); }

LONG CountPrivate(const EasySetList* list) {
  LONG count = 0;
  for (const EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext) count += node->bPrivate != 0;
  return count;
}

LONG CountAll(const EasySetList* list) {
  LONG count = 0;
  for (const EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext) ++count;
  return count;
}

void Initialise(HWND page, LPARAM lparam) {
  SetWindowLongPtrW(page, DWLP_USER, lparam);
  const PageContext* context = reinterpret_cast<const PageContext*>(lparam);
  PropSheet_LoadSharedLists(context);
  // Only the first page finds the pointer null and loads; a second load would replace the list
  // that other pages already use.
  if (PageWork* work = GetPageWork(context); work != nullptr && work->pEasySetList == nullptr)
    work->pEasySetList = EasySet_LoadAll(context);
  // These two flags are module-wide, so they describe the sheet whose page was initialised last,
  // and both are FALSE before that.
  g_document_sheet = IsDocumentPropertiesSheet(context);
  g_connection = IsPrinterConnection(GetPageHPrinter(context));
}

void Refresh(HWND page, const PageContext* context, EasySetList* list) {
  EasySet_Fill(page, list);
  EasySet_SelectItem(page, list);
  EasySet_EnableButtons(page, context, list);
}

// CBN_SELENDOK: the picked preset becomes current and is applied.
void SelectAndApply(HWND page, const PageContext* context, EasySetList* list) {
  // The combo index is used as a position in the list, so items must stay in list order. With
  // three presets "Untitled" is index 3: the walk runs off the end, node is null, and pCurrent is
  // cleared with nothing applied.
  LRESULT index = SendMessageW(Combo(page), CB_GETCURSEL, 0, 0);
  EasySetNode* node = list != nullptr && index >= 0 ? list->pFirst : nullptr;
  for (; node != nullptr && index > 0; --index) node = node->pNext;
  if (list != nullptr) list->pCurrent = node;
  if (node != nullptr) {
    EasySet_Apply(node, context);
    // Comes after the apply because the host's items are set from the settings the preset has just
    // changed.
    EasySet_RefreshHostItems(page, context);
    NotifyChanged(page);
  }
  SendPageSetActive(page);
  InvalidateRect(page, nullptr, FALSE);
}

// PSN_KILLACTIVE answered non-zero: the page's values do not validate.
bool PageRefusesToLeave(HWND page) {
  NMHDR header{GetParent(page), 0, UINT(PSN_KILLACTIVE)};
  return SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)) != 0;
}

void Save(HWND page, const PageContext* context, EasySetList* list) {
  // Values that do not validate stop the save before the dialog opens.
  if (PageRefusesToLeave(page)) return;
  SetSubDialogActive(context, 1);
  const INT_PTR answer = MyDialogBox(Module().hDialogResources, page, kSaveEasySetTemplate, SaveEasySetDlgProc,
                                     reinterpret_cast<LPARAM>(context));
  // The mark is cleared before the answer is tested, so a cancelled dialog does not leave it set.
  SetSubDialogActive(context, 0);
  if (answer != IDOK) return;
  // Writes the current preset's kind and name into the settings, then rebuilds the combo, as its
  // items and tip texts still reflect the list before the dialog.
  EasySet_Synchronise(page, context, list);
  Refresh(page, context, list);
  SetFocus(page);
}

void Edit(HWND page, const PageContext* context, EasySetList* list) {
  SetSubDialogActive(context, 1);
  const INT_PTR answer = MyDialogBox(Module().hDialogResources, page, kEditEasySetTemplate, EditEasySetDlgProc,
                                     reinterpret_cast<LPARAM>(context));
  SetSubDialogActive(context, 0);
  if (answer != IDOK) return;
  EasySet_Synchronise(page, context, list);
  EasySet_SelectCurrent(context, list, FALSE);
  // The combo's items hold raw node pointers, so it has to be rebuilt after an edit before any of
  // them is used again.
  Refresh(page, context, list);
}

// The first page to receive PSN_APPLY does the sheet's part, at every apply.
void SheetApply(HWND page, const PageContext* context, const EasySetList* list) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  // The first page claims the role and keeps it, so when several pages get PSN_APPLY, the others
  // return at the next line and the order is written once.
  if (work->hwndApplyPage == nullptr) work->hwndApplyPage = page;
  if (work->hwndApplyPage != page) return;
  WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
  PropSheet_PrinterNames(context, printer_name, driver_name);
  if (list != nullptr) EasySet_WriteOrder(list, printer_name, driver_name);
  PropSheet_SaveSharedLists(context);
}

void Free(const PageContext* context) {
  if (PageWork* work = GetPageWork(context); work != nullptr && work->pEasySetList != nullptr) {
    EasySet_FreeList(static_cast<EasySetList*>(work->pEasySetList));
    // Each page of the sheet gets WM_DESTROY; the null pointer keeps the next one from freeing the
    // list twice, and makes EasySet_PageList answer null from here on.
    work->pEasySetList = nullptr;
  }
  PropSheet_FreeSharedLists(context);
}

void OnCommand(HWND page, const PageContext* context, EasySetList* list, WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam), code = HIWORD(wparam);
  if (id == kEasySetCombo) {
    // Moving through the open list only feeds the tooltip; a preset is applied at CBN_SELENDOK, so
    // a cancelled list applies nothing.
    if ((code == CBN_SELCHANGE || code == CBN_DROPDOWN || code == CBN_CLOSEUP) && list != nullptr)
      ComboTip_OnCommand(&list->Tip, page, wparam);
    else if (code == CBN_SELENDOK)
      SelectAndApply(page, context, list);
  } else if (code == BN_CLICKED && id == kEasySetSave) {
    Save(page, context, list);
  } else if (code == BN_CLICKED && id == kEasySetEdit) {
    Edit(page, context, list);
  }
}

void OnNotify(HWND page, const PageContext* context, EasySetList* list, const NMHDR* header) {
  if (header == nullptr) return;
  // Another page may have changed the shared list or its current preset since this page was last
  // shown, hence the rebuild at each activation.
  if (header->code == UINT(PSN_SETACTIVE)) Refresh(page, context, list);
  else if (header->code == UINT(PSN_APPLY)) SheetApply(page, context, list);
}

}  // namespace

EasySetList* EasySet_PageList(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  return work != nullptr ? static_cast<EasySetList*>(work->pEasySetList) : nullptr;
}

BOOL EasySet_IsDocumentSheet() { return g_document_sheet; }
BOOL EasySet_IsConnection() { return g_connection; }

LRESULT EasySet_PageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  TracePageStep("EasySet_PageProc");
  // Handled before the lookup below because lparam brings the context, which Initialise stores in
  // the window for later messages.
  if (message == WM_INITDIALOG) {
    Initialise(page, lparam);
    return 0;
  }
  const PageContext* context = GetPageContext(page);
  EasySetList* list = EasySet_PageList(context);
  switch (message) {
    case WM_COMMAND: OnCommand(page, context, list, wparam, lparam); break;
    case WM_NOTIFY: OnNotify(page, context, list, reinterpret_cast<const NMHDR*>(lparam)); break;
    case WM_DRAWITEM:
      // Mode 1 matches EasySet_Fill, which stores the node pointer itself as item data.
      if (wparam == kEasySetCombo) EasySet_DrawPresetItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), 1);
      break;
    case WM_DESTROY: Free(context); break;
    default: break;
  }
  return 0;
}

void EasySet_Fill(HWND page, EasySetList* list) {
  HWND combo = Combo(page);
  // Tip texts are keyed by combo index and AddText appends, so texts left from an earlier fill
  // would be found first and shown for the wrong preset.
  if (list != nullptr) ComboTip_Reset(&list->Tip);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  if (list == nullptr) return;
  for (EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext) {
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->Header.szName));
    // A negative result is an error code, not an index; that preset is left out of the combo and
    // gets no tip.
    if (index < 0) continue;
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(node));
    ComboTip_AddText(&list->Tip, LONG(index), node->Header.szComment);
  }
}

// Selects the item whose data is the current node. With no current preset the wanted value is 0,
// which is also the data of "Untitled", so an existing "Untitled" is reused and a second call adds
// no duplicate. Right after a fill there is none, and it is appended behind the presets; a current
// node that has no item ends there too.
void EasySet_SelectItem(HWND page, const EasySetList* list) {
  HWND combo = Combo(page);
  const LPARAM wanted = list != nullptr ? reinterpret_cast<LPARAM>(list->pCurrent) : 0;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0) == wanted) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  const LRESULT index =
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ModuleTextLabels().szEasySetUntitled));
  if (index < 0) return;
  SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), 0);
  SendMessageW(combo, CB_SETCURSEL, WPARAM(index), 0);
}

void EasySet_EnableButtons(HWND page, const PageContext* context, const EasySetList* list) {
  HWND combo = Combo(page);
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Save is offered only for settings that are not a stored preset, recognised by the zero item
  // data.
  const bool untitled = index >= 0 && SendMessageW(combo, CB_GETITEMDATA, WPARAM(index), 0) == 0;
  bool save = false;
  if (untitled && list != nullptr) {
    WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
    PropSheet_PrinterNames(context, printer_name, driver_name);
    // Administrators are limited by the whole list, other users by their private presets alone; a
    // count equal to the limit already disables Save.
    save = IsPrinterAdminAccess(printer_name) ? CountAll(list) < kEasySetMaxList
                                              : CountPrivate(list) < kEasySetMaxPrivate;
  }
  // On a document sheet of a connected printer this overrides the rights check, and Edit is
  // disabled as well.
  if (g_document_sheet && g_connection) {
    save = false;
    EnableWindow(GetDlgItem(page, kEasySetEdit), FALSE);
  }
  EnableVisibleWindow(GetDlgItem(page, kEasySetSave), save);
}

// Copies the current preset's identity into the page settings: state 0 for a default preset, 1 for
// a shared one, 2 for a private one and 3 for none. When state and name already agree it returns
// early, so the sheet is not marked changed without cause.
void EasySet_Synchronise(HWND page, const PageContext* context, const EasySetList* list) {
  OEMDEV* settings = GetPageSettings(context);
  if (settings == nullptr || list == nullptr) return;
  if (const EasySetNode* node = list->pCurrent) {
    // The default flag is tested first, so a default preset gets 0 even if it is also private.
    const BYTE kind = node->bDefault != 0 ? 0 : node->bPrivate != 0 ? 2 : 1;
    if (settings->EasySetState == kind && SameText(settings->EasySetPresetName, node->Header.szName, kEasySetNameUnits)) return;
    // Clearing the whole field first leaves no tail of a longer old name behind a shorter new one.
    std::memset(settings->EasySetPresetName, 0, sizeof settings->EasySetPresetName);
    settings->EasySetState = kind;
    CopyText(settings->EasySetPresetName, node->Header.szName, kEasySetNameUnits);
  } else {
    if (settings->EasySetState == 3) return;
    settings->EasySetState = 3;
    std::memset(settings->EasySetPresetName, 0, sizeof settings->EasySetPresetName);
  }
  NotifyChanged(page);
}

// Drops the link between the settings and a preset. pCurrent must be null before the item is
// selected, and the item selected before the buttons are checked, as each step reads the one
// before. It does not send PSM_CHANGED itself, unlike EasySet_Synchronise.
void EasySet_MarkUntitled(HWND page, OEMDEV* settings) {
  TracePageStep("EasySet_MarkUntitled");
  const PageContext* context = GetPageContext(page);
  EasySetList* list = EasySet_PageList(context);
  if (list == nullptr || settings == nullptr) return;
  settings->EasySetState = 3;
  std::memset(settings->EasySetPresetName, 0, sizeof settings->EasySetPresetName);
  list->pCurrent = nullptr;
  EasySet_SelectItem(page, list);
  EasySet_EnableButtons(page, context, list);
}

}  // namespace vx::dproc
