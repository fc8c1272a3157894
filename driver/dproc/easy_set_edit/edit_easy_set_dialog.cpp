// The Edit Easy Set dialog: the sheet's presets as rows of working copies;
// a row's fields are committed when another row is chosen and before Import,
// Export and OK; OK gives the rows back to the sheet's list in their order
// and writes the stores, Cancel drops them. The sheet's settings are kept in
// the page's backup slot while the summary reads presets over them.
#include <plat/memory.h>
#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/builtin_constraints.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_services.h>
#include <dproc/dialog_strings.h>
#include <dproc/doc_page.h>
#include <dproc/easy_set_ui.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/setting_list.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>
#include "edit_easy_set.h"

namespace vx::dproc {
namespace {

using namespace edit_easy_set;

// Runs the dialog from start to end around one shared index, the current row, which is -1 while
// there is none. OnInitDialog saves the sheet's settings to the backup slot before it builds the
// rows, since each row is read over that copy. After that, notifications change the current item's
// node and refresh what depends on it, while a change of row comes as a posted message from the
// list's drawing. OnOk copies the nodes into the sheet's list. Whichever way the dialog closes,
// OnDestroy puts the saved settings back, and the items are freed through WM_DELETEITEM.
constexpr int kHelpButton = 9;
constexpr DWORD kHelpContext = 9645;

const PageHelpEntry kHelp[] = {
    {kEditEasyListLabel, 9650}, {kEditEasyList, 9650},      {kEditEasyCount, 9660},     {kEditEasyUp, 9670},
    {kEditEasyDown, 9680},      {kEditEasyDelete, 9690},    {kEditEasyImport, 9700},    {kEditEasyExport, 9710},
    {kEditEasyNameLabel, 9720}, {kEditEasyName, 9720},      {kEditEasyIcon, 9740},      {kEditEasyIconList, 9740},
    {kEditEasySharing, 9750},   {kEditEasyCommentLabel, 9730}, {kEditEasyComment, 9730}, {kEditEasyOption, 9760},
    {kEditEasyPanelToggle, 9770}, {kSettingListTabs, 9780}, {0, 0},
};

// Entries with kNoControl belong to no control; their text is fetched by key through EntryText, so
// a key changed here must change in its callers too.
DlgDispString g_strings[] = {
    {{kDialogId}, {}, "Dlg_EditEasySet"},
    {{kEditEasyListLabel}, {}, "EditEasy_List"},
    {{kNoControl}, {}, "EditEasy_Num"},
    {{kEditEasyUp}, {}, "EditEasy_Up"},
    {{kEditEasyDown}, {}, "EditEasy_Down"},
    {{kEditEasyDelete}, {}, "EditEasy_Del"},
    {{kEditEasyImport}, {}, "EditEasy_Import"},
    {{kEditEasyExport}, {}, "EditEasy_Export"},
    {{kEditEasyNameLabel}, {}, "EditEasy_Name"},
    {{kEditEasyIcon}, {}, "EditEasy_Icon"},
    {{kEditEasySharing}, {}, "EditEasy_Sharing"},
    {{kEditEasyCommentLabel}, {}, "EditEasy_Comment"},
    {{kEditEasyOption}, {}, "EditEasy_Option"},
    {{kNoControl}, {}, "EditEasy_ShowSetting"},
    {{kNoControl}, {}, "EditEasy_HideSetting"},
    {},
};

void FillIcons(HWND dialog) {
  HWND icons = GetDlgItem(dialog, kEditEasyIconList);
  const LONG count = EasySet_GetIconCount();
  for (LONG i = 0; i < count; ++i) {
    // Three digits with leading zeros, so that 7 gives 007 and 12 gives 012; the entry's position
    // is what OnIconPicked stores.
    const WCHAR text[] = {WCHAR(u'0' + i / 100 % 10), WCHAR(u'0' + i / 10 % 10), WCHAR(u'0' + i % 10), 0};
    SendMessageW(icons, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageW(icons, CB_SETCURSEL, 0, 0);
  if (count > 0) return;
  EnableWindow(GetDlgItem(dialog, kEditEasyIcon), FALSE);
  EnableWindow(icons, FALSE);
}

// The row marked as the sheet's preset, else the first one, and -1 for an empty list, which
// LB_SETCURSEL takes as no selection.
LONG FirstCurrentRow(HWND dialog) {
  const LONG rows = RowCount(dialog);
  for (LONG i = 0; i < rows; ++i)
    if (const EasySetEditItem* item = ItemAt(dialog, i); item != nullptr && item->bWasCurrent) return i;
  return rows > 0 ? 0 : -1;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lparam) {
  SetWindowLongPtrW(dialog, DWLP_USER, lparam);
  const auto* page = reinterpret_cast<const PageContext*>(lparam);
  // BuildBundle and UpdateSummary read this copy, so it is taken before any row is made and before
  // the live settings are changed.
  if (OEMDEV* backup = GetPageSettingsBackup(page); backup != nullptr && GetPageSettings(page) != nullptr)
    *backup = *GetPageSettings(page);
  // The index lives in the constraint state outside the dialog, so a value left there must not
  // name a row before the list is filled.
  SetCurrent(-1);
  TakeAdminAccess(page);
  ReplaceDlgDispStringCmnItem(dialog, PropertyPageStrings());
  ReplaceDlgDispString(dialog, g_strings);
  ShowWindow(dialog, SW_HIDE);
  EnableWindow(dialog, FALSE);
  // Comes after the strings are replaced, since the toggle's caption is looked up in g_strings;
  // the dialog is hidden meanwhile so that the resize is not seen.
  SetPanelShown(dialog, false);
  ShowWindow(dialog, SW_SHOW);
  EnableWindow(dialog, TRUE);
  SettingList_InitTabs(GetDlgItem(dialog, kSettingListTabs));
  SettingList_InitColumns(GetDlgItem(dialog, kSettingListView));
  RecreateToolWnds(dialog);
  Tooltip() = CreateToolTipWnd(dialog);
  StoreStopIconRect(dialog, StopIconTable());
  SendDlgItemMessageW(dialog, kEditEasyName, EM_LIMITTEXT, kNameChars, 0);
  SendDlgItemMessageW(dialog, kEditEasyComment, EM_LIMITTEXT, kCommentChars, 0);
  // Rows made before the failure are freed by the list's WM_DELETEITEM when the dialog is
  // destroyed.
  if (!FillRows(dialog, page)) {
    EndDialog(dialog, IDCANCEL);
    return FALSE;
  }
  FillIcons(dialog);
  SetCurrent(FirstCurrentRow(dialog));
  SendDlgItemMessageW(dialog, kEditEasyList, LB_SETCURSEL, WPARAM(Current()), 0);
  LoadFields(dialog);
  RunConstraints(dialog, 0);
  UpdateUpDown(dialog);
  UpdateEnableStates(dialog);
  UpdateCountText(dialog);
  UpdateSummary(dialog);
  ShowHint(dialog);
  SettingList_LoadLabels();
  FillSettingList(dialog);
  // Posted so that the focus moves after the start-up is over; the FALSE returned below keeps the
  // dialog manager from setting a focus of its own.
  PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kEditEasyFrame)), TRUE);
  return FALSE;
}

// Writes the name into the node's header at every change, ahead of any commit, and redraws the
// list. CommitRow still has to check the name for duplicates.
void OnNameChange(HWND dialog) {
  EasySetEditItem* item = CurrentItem(dialog);
  if (item == nullptr) return;
  GetDlgItemTextW(dialog, kEditEasyName, item->pNode->Header.szName, kStoredNameChars + 1);
  const bool named = item->pNode->Header.szName[0] != 0;
  // While the name is empty the person can neither choose another row nor press OK.
  EnableWindow(GetDlgItem(dialog, kEditEasyList), named);
  EnableWindow(GetDlgItem(dialog, IDOK), named);
  if (named) {
    UpdateUpDown(dialog);
  } else {
    EnableWindow(GetDlgItem(dialog, kEditEasyUp), FALSE);
    EnableWindow(GetDlgItem(dialog, kEditEasyDown), FALSE);
  }
  UpdateEnableStates(dialog);
  ShowHint(dialog);  // an empty name has a hint of its own
  RedrawList(dialog);
}

void OnSharing(HWND dialog) {
  EasySetEditItem* item = CurrentItem(dialog);
  if (item == nullptr) return;
  // The box says shared and the field says private, so a ticked box stores 0. The name is not
  // compared with the rows of the new kind until the next CommitRow.
  item->pNode->bPrivate = IsDlgButtonChecked(dialog, kEditEasySharing) == BST_CHECKED ? 0 : 1;
  RunConstraints(dialog, kEditEasyList);
  UpdateUpDown(dialog);
  UpdateEnableStates(dialog);
  UpdateCountText(dialog);
  RedrawList(dialog);
}

void OnIcon(HWND dialog) {
  const bool ticked = IsDlgButtonChecked(dialog, kEditEasyIcon) == BST_CHECKED;
  if (EasySetEditItem* item = CurrentItem(dialog)) item->pNode->Header.wShowIcon = ticked ? 1 : 0;
  EnableVisibleWindow(GetDlgItem(dialog, kEditEasyIconList), ticked);
  RedrawList(dialog);
}

void OnIconPicked(HWND dialog) {
  const LRESULT icon = SendDlgItemMessageW(dialog, kEditEasyIconList, CB_GETCURSEL, 0, 0);
  EasySetEditItem* item = CurrentItem(dialog);
  if (item != nullptr && icon >= 0) item->pNode->Header.wIconIndex = SHORT(icon);
  RedrawList(dialog);
}

void OpenOptions(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCURSEL, 0, 0);
  EasySetEditItem* item = ItemAt(dialog, LONG(selected));
  if (item == nullptr) return;
  EasySetOptionParam param{GetPageContext(dialog), item->pNode->Header.byRestore};
  if (MyDialogBox(Module().hDialogResources, dialog, kEasySetOptionTemplate, EasySetOptionDlgProc,
                  reinterpret_cast<LPARAM>(&param)) != IDOK)
    return;
  // The list names what the preset now restores.
  RebuildBundle(GetPageContext(dialog), item);
  FillSettingList(dialog);
  UpdateSummary(dialog);
}

void OnOk(HWND dialog) {
  // The last row edited may not have been committed yet; a refusal keeps the dialog open and the
  // sheet's list untouched.
  if (Current() >= 0 && !CommitRow(dialog)) return;
  const PageContext* page = GetPageContext(dialog);
  if (EasySetList* list = EasySet_PageList(page)) {
    // The rows hold copies of their own, so emptying the sheet's list does not touch them.
    EasySet_FreeAll(list);
    for (LONG i = 0, rows = RowCount(dialog); i < rows; ++i) {
      const EasySetEditItem* item = ItemAt(dialog, i);
      // The list gets a second copy, because the item keeps its node and frees it with the row. A
      // copy the list does not take is freed here.
      EasySetNode* copy = item != nullptr ? EasySet_CopyRecord(item->pNode) : nullptr;
      if (copy == nullptr) continue;
      if (!EasySet_Append(list, copy, copy->bPrivate)) {
        GlobalFree(copy);
        continue;
      }
      // The sheet's current preset is the row that was current at the start, wherever it now
      // stands, and not the row selected in the dialog.
      if (item->bWasCurrent) list->pCurrent = copy;
    }
    WCHAR printer_name[kPrinterNameUnits] = {}, driver_name[kPrinterNameUnits] = {};
    PropSheet_PrinterNames(page, printer_name, driver_name);
    EasySet_WritePrivateStore(list, printer_name, driver_name);
    EasySet_WriteSharedStoreByName(list, printer_name);
    EasySet_WriteOrder(list, printer_name, driver_name);
  }
  EndDialog(dialog, IDOK);
}

INT_PTR OnButton(HWND dialog, int id) {
  switch (id) {
    case kEditEasyIcon: OnIcon(dialog); return TRUE;
    case kEditEasySharing: OnSharing(dialog); return TRUE;
    case kEditEasyUp: MoveRow(dialog, -1); return TRUE;
    case kEditEasyDown: MoveRow(dialog, 1); return TRUE;
    case kEditEasyDelete: DeleteRow(dialog); return TRUE;
    case kEditEasyImport: ImportPreset(dialog); return TRUE;
    case kEditEasyExport: ExportPreset(dialog); return TRUE;
    case kEditEasyOption: OpenOptions(dialog); return TRUE;
    case kEditEasyPanelToggle: SetPanelShown(dialog, !PanelShown(dialog)); return TRUE;
    case kHelpButton: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL:
      SetCurrent(-1);
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int id = LOWORD(wparam);
  const UINT code = HIWORD(wparam);
  if (id == kEditEasyName || id == kEditEasyComment) {
    // EN_UPDATE comes before EN_CHANGE, so the text is filtered before OnNameChange copies it. A
    // changed comment is not copied until CommitRow reads it.
    if (code == EN_UPDATE)
      FilterEditFieldText(dialog, GetPageContext(dialog), id, 0, 0, 0,
                          id == kEditEasyName ? kNameChars : kCommentChars);
    else if (code == EN_CHANGE && id == kEditEasyName)
      OnNameChange(dialog);
    return TRUE;
  }
  if (id == kEditEasyIconList) {
    if (code == CBN_SELENDOK) OnIconPicked(dialog);
    return TRUE;
  }
  // BN_CLICKED is 0, the code that Enter and Esc also send with IDOK and IDCANCEL, so the keys
  // take the same path as the buttons.
  return code == BN_CLICKED ? OnButton(dialog, id) : FALSE;
}

INT_PTR OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  switch (item->CtlID) {
    case kHintIconControl: DrawStopIconItem(dialog, item); return TRUE;
    case kEditEasySummary: DrawSummary(dialog, item); return TRUE;
    case kEditEasyIconList: EasySet_DrawIconItem(dialog, item); return TRUE;
    case kEditEasySharingStop:
    case kEditEasyImportStop: DrawStopInfoIcon(dialog, LONG(item->CtlID), item, StopIconTable()); return TRUE;
    case kEditEasyList:
      EasySet_DrawPresetItem(dialog, item, 0);
      // A row drawn as selected that is not the current one means the selection has moved. The
      // change is posted, since SelectRow may show a message box and refill controls, which must
      // not happen during drawing.
      if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED) && LONG(item->itemID) != Current())
        PostMessageW(dialog, kEditEasySelectRow, 0, 0);
      return TRUE;
    default: return FALSE;
  }
}

// Runs after OK as well as Cancel: UpdateSummary left the live settings with a preset read over
// them, and this puts the sheet's own back.
void OnDestroy(HWND dialog) {
  const PageContext* page = GetPageContext(dialog);
  if (OEMDEV* live = GetPageSettings(page); live != nullptr && GetPageSettingsBackup(page) != nullptr)
    *live = *GetPageSettingsBackup(page);
  SetCurrent(-1);
  SettingList_FreeLabels();
  Tooltip() = nullptr;
}

}  // namespace

DlgDispString* EditEasySetStrings() { return g_strings; }

INT_PTR CALLBACK EditEasySetDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto help = reinterpret_cast<DWORD_PTR>(kHelp);
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lparam);
    case kEditEasySelectRow: SelectRow(dialog); return TRUE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header == nullptr || header->idFrom != UINT_PTR(kSettingListTabs) || header->code != UINT(TCN_SELCHANGE))
        return FALSE;
      FillSettingList(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: return OnDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    // Sent for a deleted row and for the rows left when the list is destroyed, which makes this
    // the place where a listed item is freed. MoveRow sets an item's data to 0 first to keep it.
    case WM_DELETEITEM: {
      const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lparam);
      if (item == nullptr || item->CtlID != UINT(kEditEasyList)) return FALSE;
      FreeItem(reinterpret_cast<EasySetEditItem*>(item->itemData));
      return TRUE;
    }
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    case WM_DESTROY: OnDestroy(dialog); return FALSE;
    default: return FALSE;
  }
}

}  // namespace vx::dproc
