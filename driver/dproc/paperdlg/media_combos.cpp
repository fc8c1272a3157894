// The media combos of the paper dialogs; see media_combos.h.
#include "media_combos.h"

#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/media_type_list.h>

namespace vx::dproc {
namespace {

// The entries stand in the order of the media columns in the tray list's kTrayColumns (type,
// weight, colour, hole), because PaperSettingDlg_FillRow numbers its cells by walking this table.
constexpr std::array<MediaCombo, 4> kCombos = {{
    {1005, kMediaTypeCombo, "MediaTypeList_Type"},
    {1084, kMediaWeightCombo, "MediaTypeList_Weight"},
    {1089, kMediaColorCombo, "MediaTypeList_Color"},
    {1097, kMediaHoleCombo, "MediaTypeList_Hole"},
}};

// Null stands for both a missing model and an id that is none of the four combos. The loops over
// the result test for it, so such a combo simply has no rows.
const OptionTextEntry* ListOf(int combo) {
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return nullptr;
  switch (combo) {
    case kMediaTypeCombo: return model->pMediaType;
    case kMediaWeightCombo: return model->pMediaWeight;
    case kMediaColorCombo: return model->pMediaColor;
    case kMediaHoleCombo: return model->pMediaPrePunched;
    default: return nullptr;
  }
}

// Compares at the width in which SetMediaField stores the value: the hole state as a byte, the
// others as 16 bits. A row value of -1 thus matches a stored hole byte of 255, which a comparison
// of whole numbers would miss.
bool Matches(const OptionHead& row, int combo, LONG field) {
  if (combo == kMediaHoleCombo) return BYTE(row.nValue) == BYTE(field);
  return SHORT(row.nValue) == SHORT(field);
}

const OptionTextEntry* RowOf(int combo, LONG field) {
  // A row with an empty keyword ends the list. Where two rows carry the same value, the first one
  // wins.
  for (const OptionTextEntry* row = ListOf(combo); row != nullptr && row->head.szKeyword[0] != 0; ++row)
    if (Matches(row->head, combo, field)) return row;
  return nullptr;
}

}  // namespace

const std::array<MediaCombo, 4>& MediaCombos() { return kCombos; }

const MediaCombo* MediaComboOf(int combo) {
  for (const MediaCombo& entry : kCombos)
    if (entry.combo == combo) return &entry;
  return nullptr;
}

// The item data is a pointer into the model's own list, so the model must stay loaded for as long
// as the combos hold these rows.
void FillMediaCombos(HWND dialog) {
  for (const MediaCombo& entry : kCombos) {
    HWND combo = GetDlgItem(dialog, entry.combo);
    // Emptied first, so that filling again replaces the rows instead of adding them twice.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const OptionTextEntry* row = ListOf(entry.combo); row != nullptr && row->head.szKeyword[0] != 0; ++row) {
      const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(row->szDisplay));
      // The row is attached at the index the combo returned, not at the loop's position, since a
      // sorting combo may insert elsewhere. A negative index means the string was not added.
      if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(row));
    }
  }
}

// The search stops at the first match. If it finds none, match is still -1, and CB_SETCURSEL with
// -1 clears the selection.
void SelectMediaCombo(HWND dialog, int combo, const PaperTrayInfo* record) {
  HWND window = GetDlgItem(dialog, combo);
  LRESULT match = -1;
  const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; record != nullptr && i < count && match < 0; ++i) {
    const auto* row = reinterpret_cast<const OptionHead*>(SendMessageW(window, CB_GETITEMDATA, WPARAM(i), 0));
    // CB_ERR is -1 and would pass the null test as a pointer, so it is ruled out before the row is
    // read. Reading an OptionTextEntry as an OptionHead relies on head being its first member.
    if (row != nullptr && LRESULT(row) != CB_ERR && Matches(*row, combo, MediaField(*record, combo))) match = i;
  }
  SendMessageW(window, CB_SETCURSEL, WPARAM(match), 0);
}

BOOL ReadMediaCombo(HWND dialog, int combo, PaperTrayInfo* record) {
  HWND window = GetDlgItem(dialog, combo);
  const LRESULT at = SendMessageW(window, CB_GETCURSEL, 0, 0);
  if (at < 0 || record == nullptr) return FALSE;
  const LRESULT data = SendMessageW(window, CB_GETITEMDATA, WPARAM(at), 0);
  if (data == 0 || data == CB_ERR) return FALSE;
  SetMediaField(record, combo, reinterpret_cast<const OptionHead*>(data)->nValue);
  return TRUE;
}

// An id outside the four gives 0, which a caller can't tell from a stored 0.
LONG MediaField(const PaperTrayInfo& record, int combo) {
  switch (combo) {
    case kMediaTypeCombo: return record.nPaperType2;
    case kMediaWeightCombo: return record.nPaperWeight;
    case kMediaColorCombo: return record.nPaperColor;
    case kMediaHoleCombo: return record.nPaperPrePunched;
    default: return 0;
  }
}

// The cast drops the higher bits: 65535 goes into a 16-bit field as -1, and -1 into the hole byte
// as 255.
void SetMediaField(PaperTrayInfo* record, int combo, LONG value) {
  switch (combo) {
    case kMediaTypeCombo: record->nPaperType2 = SHORT(value); break;
    case kMediaWeightCombo: record->nPaperWeight = SHORT(value); break;
    case kMediaColorCombo: record->nPaperColor = SHORT(value); break;
    case kMediaHoleCombo: record->nPaperPrePunched = BYTE(value); break;
    default: break;
  }
}

LPCWSTR MediaFieldName(const PaperTrayInfo& record, int combo) {
  const OptionTextEntry* row = RowOf(combo, MediaField(record, combo));
  return row == nullptr ? nullptr : row->szDisplay;
}

BOOL IsMediaColumnShown(const MediaCombo& combo) { return MediaTypeList_IsColumnShown(combo.column); }

BOOL MeasureMediaCombo(MEASUREITEMSTRUCT* item) {
  if (item == nullptr || MediaComboOf(int(item->CtlID)) == nullptr) return FALSE;
  item->itemHeight = 16;
  return TRUE;
}

BOOL DrawMediaCombo(const DRAWITEMSTRUCT* item) {
  if (item == nullptr || MediaComboOf(int(item->CtlID)) == nullptr) return FALSE;
  // The rows' display names sit where OptionEntry keeps its own.
  Quality_DrawOptionItem(item);
  return TRUE;
}

}  // namespace vx::dproc
