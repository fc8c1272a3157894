// The Watermark Setting dialog's actions on rows: the row change, New Add,
// Delete, Default and OK.
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <plat/memory.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/colour_lists.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/edit_fields.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>

#include "watermark_dialog.h"

namespace vx::dproc::wmk_dialog {
namespace {

// Carries out the dialog's commands on the watermark list, working on the live record in the page
// settings and on the heap rows kept as list box item data. A row change, New Add and OK first go
// through CommitAndJudgeRow and stop there if the edited row cannot be committed; Delete and
// Default skip that step, because they discard edits. Handlers that leave the dialog open finish
// with Redisplay, which brings the preview, controls and enable states in line with the live
// record. OK instead hands the rows to StoreWatermarkRows and closes the dialog.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }

// Reloads the row at `index` after a refused change.
void Restore(HWND dialog, const PageContext* context, WORD index) {
  // LoadRow takes its row from wWmkListPos, so the position has to be put back before the call.
  if (OEMDEV* s = GetPageSettings(context)) s->wWmkListPos = index;
  LoadRow(dialog, context);
}

// Expects the live record to be final already: everything here reads it, and nothing here loads a
// row into it.
void Redisplay(HWND dialog, const PageContext* context) {
  RefreshPreview(dialog, context);
  ShowRecord(dialog, context);
  InvalidateRect(GetDlgItem(dialog, kSwatch), nullptr, FALSE);
  UpdateEnables(dialog, context);
}

// Accepts only digits with an optional leading minus, so "-45" is read as 4, then 45, then negated
// to -45, while "+5", "4 5" and a lone "-" fail. Both limits are inclusive.
bool ReadRange(HWND dialog, int control, LONG low, LONG high) {
  WCHAR text[16] = {};
  GetDlgItemTextW(dialog, control, text, 16);
  std::u16string s(text);
  if (s.empty() || s == u"-") return false;
  LONG value = 0;
  for (size_t i = s[0] == u'-' ? 1 : 0; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return false;
    value = value * 10 + (s[i] - u'0');
  }
  if (s[0] == u'-') value = -value;
  return value >= low && value <= high;
}

// OK's range check of one edit: FALSE when the dialog stays open.
bool CheckRange(HWND dialog, int control, LONG low, LONG high, DWORD message) {
  const LONG result = DoConstraints(0, dialog, Tooltip(), WORD(control), -1);
  if (result == kConstraintDeclined) {
    FocusDlgItem(dialog, control);
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
  }
  // The edit is read after the engine has run, so the text judged is what the control holds at
  // that point.
  if (ReadRange(dialog, control, low, high)) return true;
  MsgBoxFmtInt(dialog, 1, 2, message, MB_ICONWARNING, low, high);
  FocusDlgItem(dialog, control);
  return false;
}

// Keys of at most 32 bytes, terminated or not, without regard to case.
bool SameKey(const CHAR* a, const CHAR* b) {
  for (size_t i = 0; i < sizeof(WmkInfo::szKey); ++i) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char first.
    const int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return false;
    // The bytes are equal here, so a zero means both keys end together; a shorter key has already
    // failed against the longer one's next byte.
    if (x == 0) return true;
  }
  return true;
}

// The edited row committed and judged by the engine, the list position put
// back on a refusal, and the hints shown; false, with the row shown again,
// when the row was not committed.
bool CommitAndJudgeRow(HWND dialog, const PageContext* context, const OEMDEV& s) {
  // `s` refers to the live settings and CommitRow moves wWmkListPos to the selected row, so the
  // old position must be saved before that call.
  const WORD before = s.wWmkListPos;
  if (!CommitRow(dialog, context)) {
    // Validation may have written some fields into the live record before it failed. LoadRow
    // overwrites them from the stored row and moves the selection back to the row being edited,
    // but leaves the typed values in the controls.
    LoadRow(dialog, context);
    return false;
  }
  if (Refused(DoConstraints(0, dialog, Tooltip(), kList, -1))) Restore(dialog, context, before);
  DispHintControl(dialog, context, kDialogId);
  return true;
}

// LPTR zeroes the memory. Once set as item data the row belongs to its list item, and it must be
// released with LocalFree, as OnDelete does.
WatermarkEditRow* NewRow() { return static_cast<WatermarkEditRow*>(LocalAlloc(LPTR, sizeof(WatermarkEditRow))); }

}  // namespace

void OnRowChange(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  if (!CommitAndJudgeRow(dialog, context, *s)) return;
  Redisplay(dialog, context);
}

void OnNewAdd(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // The new row is about to replace the live record, so the current row's edits must be stored
  // first or they would be lost.
  if (!CommitAndJudgeRow(dialog, context, *s)) return;
  WatermarkEditRow* row = NewRow();
  if (row == nullptr) return;
  LONG shared = 0;
  for (LONG i = 0; i < RowCount(dialog); ++i)
    if (const WatermarkEditRow* r = RowAt(dialog, i); r != nullptr && r->bShared != 0) ++shared;
  const SheetState* state = GetSheetState(context);
  // A user without administrator access gets a private row, and so does anyone in the document
  // properties sheet of a connected printer. The same test is made by Admin in the rows file, so
  // the two must change together.
  const bool admin = state != nullptr && IsPrinterAdminAccess(state->szPrinterName) &&
                     !(IsDocumentPropertiesSheet(context) && IsPrinterConnection(GetPageHPrinter(context)));
  row->bShared = admin && shared < kMaxSharedWatermarks ? 1 : 0;
  row->info = ModuleColourLists().newWatermark;
  const LRESULT index = SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u""));
  // LB_ERR and LB_ERRSPACE are both negative. No list item owns the row yet, so it is freed here.
  if (index < 0) {
    LocalFree(row);
    return;
  }
  SendDlgItemMessageW(dialog, kList, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(row));
  // LoadRow copies the row at this position into the live record, so the position must name the
  // new row before that call.
  s->wWmkListPos = WORD(index);
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, WPARAM(index), 0);
  LoadRow(dialog, context);
  Redisplay(dialog, context);
  FocusDlgItem(dialog, kName);
  DoConstraints(0, dialog, Tooltip(), kList, -1);
}

void OnDelete(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const LRESULT selected = SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0);
  if (s == nullptr || selected == LB_ERR) return;
  WCHAR name[260] = {};
  SendDlgItemMessageW(dialog, kList, LB_GETTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(name));
  if (MsgBoxFmtStr(dialog, 5, 6, 320, MB_YESNO | MB_ICONQUESTION, name, nullptr) != IDYES) return;
  // Deleting a list item does not free its data. The row must be freed first, because afterwards
  // the same index refers to the following row.
  LocalFree(RowAt(dialog, LONG(selected)));
  SendDlgItemMessageW(dialog, kList, LB_DELETESTRING, WPARAM(selected), 0);
  const LONG rows = RowCount(dialog);
  if (rows > 0) {
    // The row that moves up into the gap becomes current, or the new last row if the last was
    // deleted. With three rows, deleting index 0 keeps 0, while deleting index 2 leaves two rows
    // and gives 1.
    s->wWmkListPos = WORD(selected < rows ? selected : rows - 1);
    LoadRow(dialog, context);
  } else {
    // LoadRow loads nothing from an empty list, so the live record is reset here; otherwise it
    // would still show the deleted watermark.
    s->wWmkListPos = 0;
    s->WmkInfo = ModuleColourLists().newWatermark;
  }
  Redisplay(dialog, context);
  DoConstraints(0, dialog, Tooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
  UpdateEnables(dialog, context);
  DoConstraints(0, dialog, Tooltip(), kList, -1);
}

void OnDefault(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  FocusDlgItem(dialog, kDefault);
  if (s == nullptr) return;
  WmkInfo result = ModuleColourLists().newWatermark;
  // The typed name and text survive the reset. The buffers start zeroed, so copying them whole
  // also clears the rest of each field.
  WCHAR name[32] = {}, text[129] = {};
  GetDlgItemTextW(dialog, kName, name, 32);
  GetDlgItemTextW(dialog, kText, text, 129);
  std::memcpy(reinterpret_cast<BYTE*>(&result) + offsetof(WmkInfo, szWmkTitle), name, sizeof name);
  std::memcpy(reinterpret_cast<BYTE*>(&result) + offsetof(WmkInfo, szWmkStr), text, sizeof text);
  // A shared row with a key goes back to the built-in watermark of that key, including its name
  // and text. If no key matches, the new-watermark defaults with the typed name and text remain.
  if (SharingShared(context) && s->WmkInfo.szKey[0] != 0) {
    for (const WmkInfo& builtin : ModuleColourLists().defaultWatermarks) {
      if (builtin.szKey[0] == 0) continue;
      if (SameKey(builtin.szKey, s->WmkInfo.szKey)) {
        result = builtin;
        break;
      }
    }
  }
  // Only the live record changes; the list row keeps its old values until the next CommitRow.
  s->WmkInfo = result;
  DoConstraints(0, dialog, Tooltip(), 0, -1);
  DispHintControl(dialog, context, kDialogId);
  Redisplay(dialog, context);
}

void OnOk(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const LONG* option = GetPageHostOption(context);
  if (!ValidateEditField(dialog, context, kText, FALSE, 0, 0, option != nullptr && *option != 0 ? 60 : 30)) return;
  // These limits repeat those in ValidateCurrentRow, which only moves the focus on a bad number.
  // Checking here first gives the user a message with the allowed range, and the first failure
  // ends the checks.
  if (!CheckRange(dialog, kEditSize, 7, 600, 70) || !CheckRange(dialog, kEditAngle, -180, 180, 71) ||
      !CheckRange(dialog, kEditX, -100, 100, 72) || !CheckRange(dialog, kEditY, -100, 100, 72))
    return;
  if (!CommitAndJudgeRow(dialog, context, *s)) return;
  // The pointers are borrowed in list order and still belong to the list items. An entry is null
  // where an item has no data, and an empty list passes a count of 0.
  std::vector<const WatermarkEditRow*> rows;
  for (LONG i = 0; i < RowCount(dialog); ++i) rows.push_back(RowAt(dialog, i));
  StoreWatermarkRows(GetPageWork(context), rows.data(), LONG(rows.size()));
  EndDialog(dialog, IDOK);
}

}  // namespace vx::dproc::wmk_dialog
