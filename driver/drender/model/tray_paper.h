// The paper loaded in a tray as the job's settings describe it (the "PTInfo"
// records; the record of a tray and the job tray's media type are in
// vx/sheet_geometry.h, which the list of presets reads too), the model's
// choice lists looked up by value, and whether the print position applies to
// the job's paper. The PJL job header and the page code ask these.
#pragma once

#include <plat/types.h>
#include <vx/device_model.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>
#include <vx/sheet_geometry.h>

// The weight (MediaCode), colour (MediaCode) and pre-punched flag of a tray's
// paper; 0 without a record.
LONG GetTrayPaperWeight(const DeviceModel* model, LONG tray, const OEMDEV* settings);
LONG GetTrayPaperColor(const DeviceModel* model, LONG tray, const OEMDEV* settings);
BYTE GetTrayPaperPrePunched(const DeviceModel* model, LONG tray, const OEMDEV* settings);

// 1 and the index of the "MediaType" row of the job tray's media, else 0
// (index 0).
BOOL FindTrayMediaTypeEntry(const DeviceModel* model, const OEMDEV* settings, int* index);

// The PJL text of the input-tray table row of a tray number; null when no row
// has it.
LPCSTR TrayTableText(LONG tray);

// The first row of a choice list with this value, or null (also for a null
// list). Rows are walked by their stated size.
template <class Row>
const Row* FindChoiceByValue(const Row* list, LONG value) {
  const OptionHead* row = list != nullptr ? &list->head : nullptr;
  for (; OptionIsRow(row); row = OptionNext(row))
    if (row->nValue == value) return reinterpret_cast<const Row*>(row);
  return nullptr;
}

// The PJL text of the first row with this value, or `absent`.
template <class Row>
LPCSTR ChoiceTextOr(const Row* list, LONG value, LPCSTR absent) {
  const Row* row = FindChoiceByValue(list, value);
  return row != nullptr ? static_cast<LPCSTR>(row->szText) : absent;
}
