// The combos of the media-type dialogs: fill, select and store, and the
// record field each edits.
#include <cstring>

#include <plat/commctrl.h>

#include <ddproc/media_dialog.h>

#include "media_dialog_internal.h"

namespace vx::ddproc {
namespace {

// Moves values between the dialogs' combos and the tray record behind the selected list row. The
// table ties each combo to a choice list and to a byte offset in TrayMediaEntry; reading, writing
// and filling look the combo up here. A fill leaves a pointer to the choice row in each item's
// data, and select and store read that pointer back, so a combo must be filled before either can
// work. The order of the entries also counts: the list's InsertRow pairs entry f with column kSize
// + f.
constexpr std::array<MediaComboField, 6> kFields = {{
    {IDC_MEDIA_SIZE, vx::kMediaSize, offsetof(TrayMediaEntry, PaperSize), false},
    {IDC_MEDIA_DIRECTION, vx::kMediaOrientation, offsetof(TrayMediaEntry, PaperDir), false},
    {IDC_MEDIA_TYPE, vx::kMediaType, offsetof(TrayMediaEntry, PaperType), false},
    {IDC_MEDIA_WEIGHT, vx::kMediaWeight, offsetof(TrayMediaEntry, PaperWeight), false},
    {IDC_MEDIA_COLOUR, vx::kMediaColor, offsetof(TrayMediaEntry, PaperColor), false},
    {IDC_MEDIA_OPENING, vx::kMediaHole, offsetof(TrayMediaEntry, PaperPrePunched), true},
}};

const OptionEntry* ChoicesOf(const MediaComboField& field) {
  const vx::MediaTypeLists* lists = vx::ModuleMediaTypeLists();
  return lists == nullptr ? nullptr : lists->lists[field.list];
}

int SelectedRow(HWND dialog) {
  return int(SendMessageW(GetDlgItem(dialog, IDC_MEDIA_LIST), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// The row of the combo's current choice, or null.
const OptionEntry* ChosenRow(HWND combo) {
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selection < 0) return nullptr;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(selection), 0);
  // CB_ERR is -1, which would otherwise pass as a non-null pointer.
  return data == CB_ERR ? nullptr : reinterpret_cast<const OptionEntry*>(data);
}

}  // namespace

const std::array<MediaComboField, 6>& MediaComboFields() { return kFields; }

const MediaComboField* MediaComboFieldOf(int combo) {
  for (const MediaComboField& field : kFields) {
    if (field.combo == combo) return &field;
  }
  return nullptr;
}

LONG MediaDlg_ReadField(const TrayMediaEntry& record, int combo) {
  const MediaComboField* field = MediaComboFieldOf(combo);
  if (field == nullptr) return 0;
  const BYTE* at = reinterpret_cast<const BYTE*>(&record) + field->offset;
  // A byte field reads as 0 to 255, while a 16-bit one keeps its sign: bytes FF FF give -1.
  if (field->byteField) return *at;
  SHORT value = 0;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

void MediaDlg_WriteField(TrayMediaEntry* record, int combo, LONG value) {
  const MediaComboField* field = MediaComboFieldOf(combo);
  // A null record is accepted because MediaDlg_StoreCombo passes on the result of
  // MediaDlg_RecordOf unchecked.
  if (record == nullptr || field == nullptr) return;
  BYTE* at = reinterpret_cast<BYTE*>(record) + field->offset;
  if (field->byteField) {
    *at = BYTE(value);
    return;
  }
  // Only the low 16 bits are kept: 65537 is stored as 1.
  const SHORT cut = SHORT(value);
  std::memcpy(at, &cut, sizeof(cut));
}

void MediaDlg_FillCombo(HWND dialog, int combo) {
  const MediaComboField* field = MediaComboFieldOf(combo);
  HWND window = GetDlgItem(dialog, combo);
  SendMessageW(window, CB_RESETCONTENT, 0, 0);
  // A combo outside the table has been emptied above and stays empty.
  const OptionEntry* rows = field == nullptr ? nullptr : ChoicesOf(*field);
  for (LONG i = 0; rows != nullptr && rows[i].head.szKeyword[0] != 0; ++i) {
    const LRESULT at = SendMessageW(window, CB_INSERTSTRING, WPARAM(i), LPARAM(rows[i].szDisplay));
    // The item keeps the address of the row, not a copy, so the choice table must stay in place as
    // long as the combo holds its items.
    if (at >= 0) SendMessageW(window, CB_SETITEMDATA, WPARAM(at), LPARAM(&rows[i]));
  }
}

void MediaDlg_SelectCombo(HWND dialog, int combo) {
  const int row = SelectedRow(dialog);
  if (row < 0) return;
  const TrayMediaEntry* record = MediaDlg_RecordOf(dialog, row);
  if (record == nullptr) return;
  const LONG value = MediaDlg_ReadField(*record, combo);
  HWND window = GetDlgItem(dialog, combo);
  const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  LRESULT match = -1;
  for (LRESULT i = 0; i < count && match < 0; ++i) {
    const auto* choice = reinterpret_cast<const OptionEntry*>(SendMessageW(window, CB_GETITEMDATA, WPARAM(i), 0));
    if (choice != nullptr && choice->head.nValue == value) match = i;
  }
  // Without a match this passes -1, which clears the selection.
  SendMessageW(window, CB_SETCURSEL, WPARAM(match), 0);
}

// TRUE means that the combo has a choice; it is also returned when no list row is selected and
// nothing is written.
BOOL MediaDlg_StoreCombo(HWND dialog, int combo) {
  const OptionEntry* choice = ChosenRow(GetDlgItem(dialog, combo));
  if (choice == nullptr) return FALSE;
  const int row = SelectedRow(dialog);
  if (row >= 0) MediaDlg_WriteField(MediaDlg_RecordOf(dialog, row), combo, choice->head.nValue);
  return TRUE;
}

}  // namespace vx::ddproc
