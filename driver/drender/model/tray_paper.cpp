// The media of a tray record and the job tray's media row.
#include <vx/model_lists.h>
#include <vx/paper_lookup.h>
#include <vx/sheet_geometry.h>

#include "model/tray_paper.h"

// The model is not consulted: the record comes from the job's settings alone. The two getters
// below work the same way.
LONG GetTrayPaperWeight(const DeviceModel*, LONG tray, const OEMDEV* settings) {
  const PaperTrayInfo* record = FindTrayPaperRecord(settings, tray);
  return record != nullptr ? MediaCode(record->nPaperWeight) : 0;
}

LONG GetTrayPaperColor(const DeviceModel*, LONG tray, const OEMDEV* settings) {
  const PaperTrayInfo* record = FindTrayPaperRecord(settings, tray);
  return record != nullptr ? MediaCode(record->nPaperColor) : 0;
}

// Returned as stored, without MediaCode. A result of 0 can mean either a missing record or a
// stored 0.
BYTE GetTrayPaperPrePunched(const DeviceModel*, LONG tray, const OEMDEV* settings) {
  const PaperTrayInfo* record = FindTrayPaperRecord(settings, tray);
  return record != nullptr ? record->nPaperPrePunched : 0;
}

BOOL FindTrayMediaTypeEntry(const DeviceModel* model, const OEMDEV* settings, int* index) {
  *index = 0;
  LONG value = 0;
  // From here on FALSE leaves index at 0, which is also the first row's index, so callers must
  // test the result before using it.
  if (model == nullptr || !GetJobTrayMediaType(model, settings, &value)) return FALSE;
  int i = 0;
  // The counter moves with the row, so index is a position and not the media value: a match in the
  // third row gives 2.
  for (const OptionHead* row = model->pMediaType ? &model->pMediaType->head : nullptr; OptionIsRow(row);
       row = OptionNext(row), ++i) {
    if (row->nValue == value) {
      *index = i;
      return TRUE;
    }
  }
  return FALSE;
}

// Returns the table's own text, not a copy. Should two rows share a code, the earlier one is used.
LPCSTR TrayTableText(LONG tray) {
  const InTrayTableRow* table = InTrayTable();
  for (int i = 0; i < kInTrayTableRows; ++i)
    if (table[i].sCode == tray) return table[i].szDisplay;
  return nullptr;
}

