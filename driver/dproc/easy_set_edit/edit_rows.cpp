// The rows of the Edit Easy Set dialog's list 1907: one item per preset,
// holding the working copy of its node, whether it was the sheet's current
// preset, and the setting list's bundle over a copy of the sheet's settings
// as picking the preset leaves them.
#include <plat/memory.h>

#include <dproc/builtin_constraints.h>
#include <dproc/easy_set.h>
#include <dproc/easy_set_ui.h>
#include <dproc/setting_list.h>

#include "edit_easy_set.h"

namespace vx::dproc {

const EasySetNode* EasySetEdit_RowNode(HWND dialog, LONG index) {
  if (index < 0) return nullptr;
  const LRESULT data = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETITEMDATA, WPARAM(index), 0);
  if (data == 0 || data == LB_ERR) return nullptr;
  return reinterpret_cast<const EasySetEditItem*>(data)->pNode;
}

namespace edit_easy_set {

LONG Current() { return BuiltInConstraintState().nSelectedPreset; }
void SetCurrent(LONG index) { BuiltInConstraintState().nSelectedPreset = index; }

EasySetEditItem* ItemAt(HWND dialog, LONG index) {
  if (index < 0) return nullptr;
  const LRESULT data = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETITEMDATA, WPARAM(index), 0);
  return data == 0 || data == LB_ERR ? nullptr : reinterpret_cast<EasySetEditItem*>(data);
}

EasySetEditItem* CurrentItem(HWND dialog) { return ItemAt(dialog, Current()); }

LONG RowCount(HWND dialog) { return LONG(SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCOUNT, 0, 0)); }

Counts CountRows(HWND dialog) {
  Counts counts;
  for (LONG i = 0, rows = RowCount(dialog); i < rows; ++i)
    if (const EasySetNode* node = EasySetEdit_RowNode(dialog, i)) (node->bPrivate != 0 ? counts.own : counts.shared)++;
  return counts;
}

namespace {

void FreeBundle(EasySetEditItem* item) {
  if (item->pBundle == nullptr) return;
  SettingsBundle_FreeLists(item->pBundle);
  GlobalFree(item->pBundle);
  item->pBundle = nullptr;
}

// The setting list's bundle of `node`: its lists read in full, its record
// the copy of the sheet's settings that picking the preset leaves, so that
// each row names what the preset prints (a part the preset does not
// restore, such as its trays' paper on a model that hides that option,
// reads as the sheet has it).
void BuildBundle(const PageContext* page, const EasySetNode* node, EasySetEditItem* item) {
  const OEMDEV* sheet = GetPageSettingsBackup(page);
  if (sheet != nullptr) item->Settings = *sheet;
  item->pBundle = SettingList_BuildBundle(GetPageHPrinter(page), node, &item->Settings);
  if (item->pBundle == nullptr || sheet == nullptr) return;
  item->Settings = *sheet;
  EasySet_ReadApplied(page, node, &item->Settings);
}

}  // namespace

EasySetEditItem* MakeItem(const PageContext* page, EasySetNode* node, bool was_current, bool need_bundle) {
  if (node == nullptr) return nullptr;
  auto* item = static_cast<EasySetEditItem*>(GlobalAlloc(GPTR, sizeof(EasySetEditItem)));
  if (item == nullptr) return nullptr;
  BuildBundle(page, node, item);
  if (item->pBundle == nullptr && need_bundle) {
    GlobalFree(item);
    return nullptr;
  }
  item->pNode = node;
  item->bWasCurrent = was_current ? 1 : 0;
  return item;
}

void RebuildBundle(const PageContext* page, EasySetEditItem* item) {
  if (item == nullptr || item->pNode == nullptr) return;
  FreeBundle(item);
  BuildBundle(page, item->pNode, item);
}

void FreeItem(EasySetEditItem* item) {
  if (item == nullptr) return;
  if (item->pNode != nullptr) GlobalFree(item->pNode);
  FreeBundle(item);
  GlobalFree(item);
}

LONG InsertRow(HWND dialog, LONG index, EasySetEditItem* item, LPCWSTR text) {
  HWND list = GetDlgItem(dialog, kEditEasyList);
  if (text == nullptr) text = item->pNode->Header.szName;
  const LRESULT at = SendMessageW(list, LB_INSERTSTRING, WPARAM(index), LPARAM(text));
  if (at < 0) return -1;
  SendMessageW(list, LB_SETITEMDATA, WPARAM(at), LPARAM(item));
  return LONG(at);
}

BOOL FillRows(HWND dialog, const PageContext* page) {
  const EasySetList* presets = EasySet_PageList(page);
  HWND list = GetDlgItem(dialog, kEditEasyList);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  BOOL filled = TRUE;
  for (const EasySetNode* node = presets != nullptr ? presets->pFirst : nullptr; node != nullptr && filled;
       node = node->pNext) {
    EasySetNode* copy = EasySet_CopyRecord(node);
    EasySetEditItem* item = MakeItem(page, copy, node == presets->pCurrent, false);
    if (item == nullptr) {
      if (copy != nullptr) GlobalFree(copy);
      filled = FALSE;
    } else if (InsertRow(dialog, -1, item) < 0) {
      FreeItem(item);
      filled = FALSE;
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  return filled;
}

}  // namespace edit_easy_set
}  // namespace vx::dproc
