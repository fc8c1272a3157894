// The Watermark Setting dialog's rows: the current row's validation, commit
// and load, the refresh of the controls, and the enable states.
#include <cstddef>
#include <cstring>
#include <string>

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/colour_lists.h>
#include <vx/page_services.h>

#include <dproc/builtin_constraints.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/easy_set_ui.h>
#include <dproc/page_helpers.h>

#include <dproc/choice_row_combo.h>
#include "watermark_dialog.h"

namespace vx::dproc::wmk_dialog {
namespace {

// Moves a watermark between the dialog controls, the live record in the page settings and the rows
// stored as list box item data. ValidateCurrentRow reads the controls into the live record,
// CommitRow stores that record in its row and takes up the selected one, LoadRow copies a row back
// to the live record, and ShowRecord fills the controls from it. wWmkListPos names the row being
// edited, which differs from the list box selection between a click and the commit. The sharing
// state travels beside the record in the page flags. UpdateEnables derives the enable states from
// the rows and publishes their counts.
HWND g_tooltip = nullptr;

// Sizes in WCHARs with room for the terminator: PutField stores at most 31 units of title, 128 of
// text and 31 of font name.
constexpr size_t kTitleUnits = 32, kTextUnits = 129, kFaceUnits = 32;

// A text field of the packed record, up to its NUL or its end.
std::u16string Field(const WmkInfo& info, size_t offset, size_t units) {
  std::u16string text(units, u'\0');
  std::memcpy(text.data(), reinterpret_cast<const BYTE*>(&info) + offset, units * sizeof(WCHAR));
  // find returns npos when the field has no NUL, and min then keeps all its units. "Draft" in a
  // 32-unit field has its NUL at 5 and is cut to 5.
  text.resize(std::min(text.find(u'\0'), units));
  return text;
}
// `text` cut to units - 1 and the rest of the field zeroed.
void PutField(WmkInfo* info, size_t offset, size_t units, const std::u16string& text) {
  // A 40-character name keeps its first 31 units plus one zero. Zeroing the tail also removes what
  // a longer earlier text left there, so equal texts are equal bytes in LoadRow's memcmp.
  std::u16string padded = text.substr(0, units - 1);
  padded.resize(units, u'\0');
  std::memcpy(reinterpret_cast<BYTE*>(info) + offset, padded.data(), units * sizeof(WCHAR));
}

std::u16string ItemText(HWND dialog, int control) {
  WCHAR text[260] = {};
  GetDlgItemTextW(dialog, control, text, 260);
  return text;
}

// The edit's text as a whole number within [low, high].
bool ReadNumber(HWND dialog, int control, LONG low, LONG high, LONG* value) {
  const std::u16string text = ItemText(dialog, control);
  // At most six characters are accepted, so the number cannot exceed 999999 and the multiplication
  // below cannot overflow a LONG.
  if (text.empty() || text.size() > 6) return false;
  LONG number = 0;
  size_t i = text[0] == u'-' ? 1 : 0;
  // A lone minus sign has no digits and is refused.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    number = number * 10 + (text[i] - u'0');
  }
  if (text[0] == u'-') number = -number;
  // The caller's value is written only after this test passes, so a failure leaves it unchanged.
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

void Refuse(HWND dialog, int focus) { FocusDlgItem(dialog, focus); }

bool Admin(const PageContext* context) {
  // Without a sheet state the user counts as having no administrator access. Access is also denied
  // in the document properties sheet of a connected printer, whatever the user's rights.
  const SheetState* state = GetSheetState(context);
  const bool admin = state != nullptr && IsPrinterAdminAccess(state->szPrinterName);
  return admin && !(IsDocumentPropertiesSheet(context) && IsPrinterConnection(GetPageHPrinter(context)));
}

// Another row with exactly this name.
bool NameTaken(HWND dialog, const std::u16string& name) {
  const LONG current = LONG(SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0));
  const OEMDEV* s = GetPageSettings(GetPageContext(dialog));
  // The row to skip is the one being edited, not the selected one. During a row change the
  // selection has already moved, while the name edit still holds the old row's name, which would
  // otherwise clash with itself.
  const LONG own = s != nullptr ? s->wWmkListPos : current;
  for (LONG i = 0; i < RowCount(dialog); ++i) {
    if (i == own) continue;
    const WatermarkEditRow* row = RowAt(dialog, i);
    if (row != nullptr && Field(row->info, offsetof(WmkInfo, szWmkTitle), kTitleUnits) == name) return true;
  }
  return false;
}

void SetCheck(HWND dialog, int control, bool on) { CheckDlgButton(dialog, control, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }

void EnableControl(HWND dialog, int control, bool enable, bool backwards = false) {
  HWND item = GetDlgItem(dialog, control);
  if (item == nullptr) return;
  // A disabled window cannot take keyboard input, so the focus is moved to the next tab stop
  // first, or to the previous one when `backwards` is set.
  if (!enable && GetFocus() == item) SetFocus(GetNextDlgTabItem(dialog, item, backwards ? TRUE : FALSE));
  EnableVisibleWindow(item, enable ? TRUE : FALSE);
}

// Includes every control that UpdateEnables sets, plus the list and further ids of the dialog. A
// control newly enabled there needs its id here too, or DisableWithoutPermission will not cover
// it.
const int kLocked[] = {1450, 1681, 1679, 1680, 1682, 1677, 1683, 1678, 1602, 1684, 1685, 1350, 1686,
                       1352, 1687, 1351, 1675, 1688, 1689, 1349, 1690, 1383, 1344, 1346, 1384, 1691,
                       1692, 1696, 1698, 1699, 1697, 1700, 1701, 1441, 1442, 1443, 1444, 1445, 1446,
                       1447, 1448, 1449, 1342, 1385, 1694, 1695, 1581, 1056, 1054, 1234, 1032};
// The controls that follow the single `fields` state in UpdateEnables.
const int kFields[] = {1677, 1678, 1350, 1352, 1351, 1675, 1689, 1349, 1344,
                       1346, 1692, 1696, 1697, 1443, 1444, 1447, 1448, 1342};

}  // namespace

HWND Tooltip() { return g_tooltip; }
void SetTooltip(HWND tooltip) { g_tooltip = tooltip; }

LONG RowCount(HWND dialog) {
  // LB_ERR is negative and counts as an empty list, so loops over the rows do not run.
  const LRESULT count = SendDlgItemMessageW(dialog, kList, LB_GETCOUNT, 0, 0);
  return count < 0 ? 0 : LONG(count);
}

// The list item keeps ownership of the returned row. Callers must handle null, which stands for an
// index out of range, a failed query or an item without data.
WatermarkEditRow* RowAt(HWND dialog, LONG index) {
  if (index < 0 || index >= RowCount(dialog)) return nullptr;
  const LRESULT data = SendDlgItemMessageW(dialog, kList, LB_GETITEMDATA, WPARAM(index), 0);
  return data == LB_ERR ? nullptr : reinterpret_cast<WatermarkEditRow*>(data);
}

bool SharingShared(const PageContext* context) {
  const PageWork* work = GetPageWork(context);
  // Both bits are tested together: only "on" set with "off" clear is shared, so a state with
  // neither or both bits set reads as private.
  return work != nullptr && (work->nPageFlags & (kPageFlagWmkSharingOn | kPageFlagWmkSharingOff)) ==
                                kPageFlagWmkSharingOn;
}

void SetSharingShared(const PageContext* context, bool shared) {
  PageWork* work = GetPageWork(context);
  if (work == nullptr) return;
  // Clearing both bits first leaves exactly one of them set.
  work->nPageFlags &= ~(kPageFlagWmkSharingOn | kPageFlagWmkSharingOff);
  work->nPageFlags |= shared ? kPageFlagWmkSharingOn : kPageFlagWmkSharingOff;
}

bool ValidateCurrentRow(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return false;
  // Fields are written straight into the live record as they pass, so a later failure leaves the
  // earlier ones changed. CommitAndJudgeRow undoes that by calling LoadRow.
  WmkInfo& info = s->WmkInfo;
  const std::u16string name = ItemText(dialog, kName);
  if (name.empty()) {
    MsgBoxFmtStr(dialog, 1, 3, 140, MB_ICONWARNING, nullptr, nullptr);
    Refuse(dialog, kName);
    return false;
  }
  if (NameTaken(dialog, name)) {
    MsgBoxFmtStr(dialog, 1, 4, 180, MB_ICONWARNING, name.c_str(), nullptr);
    Refuse(dialog, kName);
    return false;
  }
  PutField(&info, offsetof(WmkInfo, szWmkTitle), kTitleUnits, name);
  PutField(&info, offsetof(WmkInfo, szWmkStr), kTextUnits, ItemText(dialog, kText));
  if (ItemText(dialog, kText).empty()) {
    MsgBoxFmtStr(dialog, 1, 3, 141, MB_ICONWARNING, nullptr, nullptr);
    Refuse(dialog, kText);
    return false;
  }
  const LRESULT face = SendDlgItemMessageW(dialog, kFont, CB_GETCURSEL, 0, 0);
  // With no font selected, the record keeps the face name it already has.
  if (face != CB_ERR) {
    WCHAR text[260] = {};
    // CB_GETLBTEXT takes no buffer size, so the length is checked first. It excludes the
    // terminator: 259 characters plus the NUL just fill the buffer.
    if (SendDlgItemMessageW(dialog, kFont, CB_GETLBTEXTLEN, WPARAM(face), 0) < 260) {
      SendDlgItemMessageW(dialog, kFont, CB_GETLBTEXT, WPARAM(face), reinterpret_cast<LPARAM>(text));
      PutField(&info, offsetof(WmkInfo, szFontName), kFaceUnits, text);
    }
  }
  LONG value = 0;
  if (!ReadNumber(dialog, kEditSize, 7, 600, &value)) return Refuse(dialog, kEditSize), false;
  info.wSize = WORD(value);
  if (!SelectedRowValue(dialog, kStyle, &value)) return Refuse(dialog, kStyle), false;
  info.nStyle = SHORT(value);
  if (!ReadNumber(dialog, kEditAngle, -180, 180, &value)) return Refuse(dialog, kEditAngle), false;
  info.nAngle = SHORT(value);
  // The slider runs opposite to brightness: position 55 gives grey 200 and RGB(200, 200, 200),
  // position 255 gives black. ShowRecord applies the inverse.
  const LONG grey = 255 - LONG(SendDlgItemMessageW(dialog, kDensity, TBM_GETPOS, 0, 0));
  info.crColor = RGB(grey, grey, grey);
  if (!SelectedRowValue(dialog, kFrame, &value)) return Refuse(dialog, kFrame), false;
  info.wFrame = WORD(value);
  if (!ReadNumber(dialog, kEditX, -100, 100, &value)) return Refuse(dialog, kEditX), false;
  info.ptWmkPos.x = value;
  if (!ReadNumber(dialog, kEditY, -100, 100, &value)) return Refuse(dialog, kEditY), false;
  info.ptWmkPos.y = value;
  const bool shared = Checked(dialog, kSharing);
  SetSharingShared(context, shared);
  // UpdateEnables counts shared and private rows by this flag, so it is set on the row now, while
  // the rest of the record waits for CommitRow.
  if (WatermarkEditRow* row = RowAt(dialog, s->wWmkListPos)) row->bShared = shared ? 1 : 0;
  info.bBkGrnd = Checked(dialog, kTransparent) ? 1 : 0;
  info.bFstPg = Checked(dialog, kFirstPage) ? 1 : 0;
  info.bMultiStamp = Checked(dialog, kRepeat) ? 1 : 0;
  // Reached only when every control has passed, so a failed validation does not redraw the
  // preview.
  RefreshPreview(dialog, context);
  return true;
}

bool CommitRow(HWND dialog, const PageContext* context) {
  if (RowCount(dialog) == 0) return true;
  OEMDEV* s = GetPageSettings(context);
  const LRESULT selected = SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0);
  // Validation comes last because it shows messages and writes to the live record; without
  // settings or a selection neither happens.
  if (s == nullptr || selected == LB_ERR || !ValidateCurrentRow(dialog, context)) return false;
  // The old row must be saved before the live record is overwritten. If row 0 is being edited and
  // row 2 is clicked, the controls go into row 0, then row 2 fills the live record and the
  // position becomes 2. If both are the same row, it is stored and read back unchanged.
  if (WatermarkEditRow* row = RowAt(dialog, s->wWmkListPos)) {
    row->info = s->WmkInfo;
    row->bShared = SharingShared(context) ? 1 : 0;
  }
  if (const WatermarkEditRow* row = RowAt(dialog, LONG(selected))) {
    s->WmkInfo = row->info;
    SetSharingShared(context, row->bShared != 0);
  }
  s->wWmkListPos = WORD(selected);
  return true;
}

void LoadRow(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const LONG rows = RowCount(dialog);
  if (s != nullptr && rows > 0) {
    // The stored position can lie beyond the list, for example 3 with only two rows. It then falls
    // back to row 0, and as this alters the settings, the sheet is told of a change.
    if (s->wWmkListPos >= rows) {
      s->wWmkListPos = 0;
      SendMessageW(GetParent(dialog), PSM_CHANGED, reinterpret_cast<WPARAM>(dialog), 0);
      EasySet_MarkUntitled(GetParent(dialog), s);
    }
    if (const WatermarkEditRow* row = RowAt(dialog, s->wWmkListPos)) {
      if (std::memcmp(&row->info, &s->WmkInfo, sizeof(WmkInfo)) != 0) s->WmkInfo = row->info;
      SetSharingShared(context, row->bShared != 0);
    }
    // LB_SETCURSEL sends no selection-change notification, so this does not start another row
    // change. The controls are not refilled here; callers that need that use ShowRecord.
    SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, s->wWmkListPos, 0);
  }
  UpdateEnables(dialog, context);
}

void ShowRecord(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const WmkInfo info = s->WmkInfo;  // the edits' own handlers write the live record
  SetDlgItemTextW(dialog, kName, Field(info, offsetof(WmkInfo, szWmkTitle), kTitleUnits).c_str());
  SetDlgItemTextW(dialog, kText, Field(info, offsetof(WmkInfo, szWmkStr), kTextUnits).c_str());
  const std::u16string face = Field(info, offsetof(WmkInfo, szFontName), kFaceUnits);
  // Starting at -1 searches the whole list. A face that is not found yields CB_ERR, which is also
  // -1 and clears the selection, and ValidateCurrentRow then leaves the record's face alone.
  SendDlgItemMessageW(dialog, kFont, CB_SETCURSEL,
                      WPARAM(SendDlgItemMessageW(dialog, kFont, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                 reinterpret_cast<LPARAM>(face.c_str()))),
                      0);
  SendDlgItemMessageW(dialog, kSpinSize, UDM_SETPOS32, 0, info.wSize);
  SelectRowByValue(dialog, kStyle, info.nStyle);
  SelectRowByValue(dialog, kFrame, info.wFrame);
  SendDlgItemMessageW(dialog, kSpinAngle, UDM_SETPOS32, 0, info.nAngle);
  // The three colour bytes are equal when written by ValidateCurrentRow, so the lowest is enough:
  // grey 200 returns the slider to 55.
  SendDlgItemMessageW(dialog, kDensity, TBM_SETPOS, TRUE, 255 - (info.crColor & 0xFF));
  SendDlgItemMessageW(dialog, kSpinX, UDM_SETPOS32, 0, info.ptWmkPos.x);
  SendDlgItemMessageW(dialog, kSliderX, TBM_SETPOS, TRUE, info.ptWmkPos.x);
  SendDlgItemMessageW(dialog, kSpinY, UDM_SETPOS32, 0, info.ptWmkPos.y);
  // The Y slider runs opposite to the spin: a Y of 40 sets the spin to 40 and the slider to -40.
  // Code that reads this slider must negate it again.
  SendDlgItemMessageW(dialog, kSliderY, TBM_SETPOS, TRUE, -info.ptWmkPos.y);
  // Sharing is not part of the watermark record; it comes from the page flags, so SetSharingShared
  // must have run for this row before.
  SetCheck(dialog, kSharing, SharingShared(context));
  SetCheck(dialog, kTransparent, info.bBkGrnd != 0);
  SetCheck(dialog, kFirstPage, info.bFstPg != 0);
  SetCheck(dialog, kRepeat, info.bMultiStamp != 0);
}

void RefreshPreview(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const WmkInfo info = s->WmkInfo;
  BuildWatermarkDrawRecord(DrawRecordOf(context), &info);
  // This only marks the preview for repainting, so the drawing record has to be rebuilt before the
  // paint arrives.
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, FALSE);
}

void UpdateEnables(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  WatermarkEditFacts facts;
  // A row without data counts as private, so the two counts together equal RowCount.
  for (LONG i = 0; i < RowCount(dialog); ++i)
    if (const WatermarkEditRow* row = RowAt(dialog, i)) (row->bShared != 0 ? facts.nShared : facts.nPrivate)++;
    else facts.nPrivate++;
  facts.nCurrent = s != nullptr ? s->wWmkListPos : 0;
  facts.admin = Admin(context);
  facts.current_shared = SharingShared(context);
  // A key whose first byte is not zero marks the record as built in; OnDefault uses the same test
  // before it looks for a built-in match.
  facts.built_in = s != nullptr && s->WmkInfo.szKey[0] != 0;
  const WatermarkEnableStates e = WatermarkEnableStatesFor(facts);
  for (int control : kFields) EnableControl(dialog, control, e.fields);
  EnableControl(dialog, kSharing, e.sharing);
  EnableControl(dialog, kAdd, e.add);
  EnableControl(dialog, kDelete, e.remove);
  EnableControl(dialog, kUp, e.up);
  EnableControl(dialog, kDown, e.down, true);
  for (int control : {kTransparent, kFirstPage, kRepeat, kDefault}) EnableControl(dialog, control, e.switches);
  // Runs after the enabling above, which would otherwise switch controls back on for a user
  // without permission.
  DisableWithoutPermission(dialog, context, kLocked);
  // The constraint state holds the counts from the latest call here, so after rows are added,
  // removed or reshared this function must run before those counts are relied on.
  BuiltInConstraintState().nSharedWatermarks = facts.nShared;
  BuiltInConstraintState().nPrivateWatermarks = facts.nPrivate;
}

}  // namespace vx::dproc::wmk_dialog
