// How the rows of the Edit Easy Set dialog change: a row's fields committed
// to its header (refused for a name that another row of the same kind has,
// or an empty one), another row made current, a row deleted or moved.
#include <plat/text.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/page_helpers.h>

#include <dproc/field_text.h>
#include "edit_easy_set.h"

namespace vx::dproc::edit_easy_set {
namespace {

// Moves the person's edits between the fields, the current item and the list, all by the index
// that Current gives. SelectRow commits the old row before the index changes, and ShowRow then
// loads the new one; DeleteRow and MoveRow set the index themselves around the list's own
// messages. A refused commit puts the selection back, so index and selection agree again.
// NameTaken skips the current row and compares within one kind, with case counting, so a private
// and a shared row may both be named Draft.
bool NameTaken(HWND dialog, LPCWSTR name, LONG is_private) {
  for (LONG i = 0, rows = RowCount(dialog); i < rows; ++i) {
    const EasySetNode* node = EasySetEdit_RowNode(dialog, i);
    if (i != Current() && node != nullptr && (node->bPrivate != 0) == (is_private != 0) &&
        lstrcmpW(node->Header.szName, name) == 0)
      return true;
  }
  return false;
}

bool Refuse(HWND dialog) {
  SendDlgItemMessageW(dialog, kEditEasyList, LB_SETCURSEL, WPARAM(Current()), 0);
  FocusDlgItem(dialog, kEditEasyName);
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
  return false;
}

}  // namespace

// Everything that follows the current row.
void ShowRow(HWND dialog) {
  LoadFields(dialog);
  UpdateUpDown(dialog);
  UpdateEnableStates(dialog);
  UpdateSummary(dialog);
  ShowHint(dialog);
}

bool CommitRow(HWND dialog) {
  EasySetEditItem* item = CurrentItem(dialog);
  if (item == nullptr) return true;
  WCHAR name[kStoredNameChars + 1] = {};
  GetDlgItemTextW(dialog, kEditEasyName, name, kStoredNameChars + 1);
  ShowHint(dialog);
  // A duplicate gets a message box, an empty name only the hint shown above.
  if (NameTaken(dialog, name, item->pNode->bPrivate)) {
    MsgBoxFmtStr(dialog, 1, 4, 161, MB_ICONWARNING, name, nullptr);
    return Refuse(dialog);
  }
  if (name[0] == 0) return Refuse(dialog);
  EasySetHeader& header = item->pNode->Header;
  CopyText(header.szName, name, kEasySetNameUnits);
  GetDlgItemTextW(dialog, kEditEasyComment, header.szComment, kCommentChars + 1);
  header.wShowIcon = IsDlgButtonChecked(dialog, kEditEasyIcon) == BST_CHECKED ? 1 : 0;
  const LRESULT icon = SendDlgItemMessageW(dialog, kEditEasyIconList, CB_GETCURSEL, 0, 0);
  header.wIconIndex = icon >= 0 ? SHORT(icon) : 0;
  // The node may be replaced here, so header and any node pointer taken before the commit must not
  // be used afterwards.
  if (EasySetNode* fresh = EasySet_RewriteHeaderText(item->pNode)) item->pNode = fresh;
  return true;
}

void SelectRow(HWND dialog) {
  const LRESULT chosen = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen == Current()) return;
  if (Current() >= 0 && !CommitRow(dialog)) return;
  SetCurrent(LONG(chosen));
  RunConstraints(dialog, kEditEasyList);
  ShowRow(dialog);
  FillSettingList(dialog);
}

void DeleteRow(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  WCHAR name[kEasySetNameUnits] = {};
  GetDlgItemTextW(dialog, kEditEasyName, name, kEasySetNameUnits);
  if (MsgBoxFmtStr(dialog, 5, 6, 300, MB_YESNO | MB_ICONQUESTION, name, nullptr) != IDYES) return;
  // Set before the row goes: its item is freed by the deletion, the cleared name must not be
  // written to another row, and SelectRow below must not commit.
  SetCurrent(-1);
  SendDlgItemMessageW(dialog, kEditEasyList, LB_DELETESTRING, WPARAM(selected), 0);
  SetDlgItemTextW(dialog, kEditEasyName, u"");
  SetDlgItemTextW(dialog, kEditEasyComment, u"");
  RunConstraints(dialog, kEditEasyList);
  const LONG rows = RowCount(dialog);
  if (rows == 0) {
    FocusDlgItem(dialog, IDOK);
  } else {
    FocusDlgItem(dialog, kEditEasyList);
    // The row that follows moves into the gap, or the last one is taken: of three rows, deleting
    // index 0 selects 0, and deleting index 2 leaves two rows and selects 1.
    SendDlgItemMessageW(dialog, kEditEasyList, LB_SETCURSEL, WPARAM(selected < rows ? selected : rows - 1), 0);
    SelectRow(dialog);
  }
  UpdateCountText(dialog);
  UpdateUpDown(dialog);
  UpdateEnableStates(dialog);
  UpdateSummary(dialog);
  ShowHint(dialog);
}

void MoveRow(HWND dialog, LONG step) {
  const LONG from = LONG(SendDlgItemMessageW(dialog, kEditEasyList, LB_GETCURSEL, 0, 0));
  const LONG to = from + step;
  EasySetEditItem* item = ItemAt(dialog, from);
  if (item == nullptr || to < 0 || to >= RowCount(dialog)) return;
  WCHAR text[kEasySetNameUnits] = {};
  if (SendDlgItemMessageW(dialog, kEditEasyList, LB_GETTEXTLEN, WPARAM(from), 0) < kEasySetNameUnits)
    SendDlgItemMessageW(dialog, kEditEasyList, LB_GETTEXT, WPARAM(from), LPARAM(text));
  SendDlgItemMessageW(dialog, kEditEasyList, LB_SETITEMDATA, WPARAM(from), 0);  // the row's item moves
  SendDlgItemMessageW(dialog, kEditEasyList, LB_DELETESTRING, WPARAM(from), 0);
  SetCurrent(to);
  // The target index needs no correction for the deleted row: with A, B, C, moving A from 0 to 1
  // leaves B, C and inserts at 1, giving B, A, C.
  if (InsertRow(dialog, to, item, text) < 0) {
    FreeItem(item);
    SetCurrent(-1);
  }
  SendDlgItemMessageW(dialog, kEditEasyList, LB_SETCURSEL, WPARAM(Current()), 0);
  UpdateUpDown(dialog);
}

}  // namespace vx::dproc::edit_easy_set
