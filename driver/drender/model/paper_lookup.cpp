// Look-ups in the model's paper list.
#include <plat/text.h>

#include "model/paper_info.h"

// The bit test accepts any code that has 0x1000 set, whatever its other bits: 0x1005 is custom,
// 522 is too, 523 is not.
bool IsCustomPaperCode(LONG code) { return (code & 0x1000) != 0 || (code >= 512 && code <= 522) || code == 256; }

// Rows are reached through their leading OptionHead, stepping with OptionNext rather than by array
// index. The first row with the id wins.
const PaperSizeEntry* FindPaperEntry(const DeviceModel* model, LONG id) {
  if (!model) return nullptr;
  for (const OptionHead* row = reinterpret_cast<const OptionHead*>(model->pPaperSize); OptionIsRow(row);
       row = OptionNext(row)) {
    if (row->nValue == id) return reinterpret_cast<const PaperSizeEntry*>(row);
  }
  return nullptr;
}

// Follows the half-size link backwards: it takes the keyword of the given paper and seeks a row
// naming it as its half. Returns 0 when there is none; custom codes return unchanged.
LONG FindFullSizePaper(const DeviceModel* model, LONG code) {
  if (IsCustomPaperCode(code)) return code;
  const PaperSizeEntry* half = FindPaperEntry(model, code);
  if (!half) return 0;
  for (const OptionHead* row = reinterpret_cast<const OptionHead*>(model->pPaperSize); OptionIsRow(row);
       row = OptionNext(row)) {
    auto* entry = reinterpret_cast<const PaperSizeEntry*>(row);
    if (entry->bHalfSizeLink && lstrcmpiA(entry->szHalfKeyword, half->head.szKeyword) == 0) return row->nValue;
  }
  return 0;
}

LONG PaperSize_ResolveOutput(const DeviceModel* model, LONG paper, LONG output) {
  if (output == kOutputOnPaper || output == kOutputOnPaperToo) return paper;
  if (output == kOutputHalfSize) {
    LONG full = FindFullSizePaper(model, paper);
    // Without a larger paper linked to it, the document's paper stands for itself.
    return full ? full : paper;
  }
  return output;
}
