// Per-resolution rows of paper entries and of the model.
#include <cstring>

#include "page/paper_rows.h"

namespace {

#pragma pack(push, 1)
struct MarginRow {
  LONG resolution, left, top, right, bottom;
};
#pragma pack(pop)
// Rows are copied out of raw byte blocks at multiples of the row size, so a differing size would
// misread the rows; the build stops instead.
static_assert(sizeof(MarginRow) * 6 == sizeof(PaperSizeEntry::block2));
static_assert(sizeof(PaperSizeRow) * 6 == sizeof(PaperSizeEntry::block1));
static_assert(sizeof(MarginRow) * 6 == sizeof(DeviceModel::userPaperBlock));

}  // namespace

BOOL FindMarginRow(const BYTE* block, LONG resolution, LONG margins[4]) {
  for (int i = 0; i < 6; ++i) {
    MarginRow row{};
    std::memcpy(&row, block + i * sizeof row, sizeof row);
    // A zero row does not end this search, unlike the one in FindSizeRow.
    if (row.resolution != resolution) continue;
    margins[0] = row.left, margins[1] = row.top, margins[2] = row.right, margins[3] = row.bottom;
    return TRUE;
  }
  return FALSE;
}

BOOL FindSizeRow(const PaperSizeEntry* entry, LONG resolution, PaperSizeRow* out) {
  if (entry == nullptr || entry->nBlock1Flag == 0) return FALSE;
  for (int i = 0; i < 6; ++i) {
    // Each row tried overwrites `out`, so after FALSE it may hold a row that did not match.
    std::memcpy(out, entry->block1 + i * sizeof *out, sizeof *out);
    if (out->resolution == 0) return FALSE;
    if (out->resolution == resolution) return TRUE;
  }
  return FALSE;
}
