// The per-resolution rows of a paper entry and of the model: unprintable
// margins in pixels and physical sizes in pixels, up to six rows each.
#pragma once

#include <vx/device_model.h>

#pragma pack(push, 1)
struct PaperSizeRow {
  LONG resolution, width, length;
};
#pragma pack(pop)

// The margins (left, top, right, bottom) of the row for `resolution` in a
// block of six {resolution, left, top, right, bottom} rows; FALSE and the
// margins unchanged when no row lists it.
BOOL FindMarginRow(const BYTE* block, LONG resolution, LONG margins[4]);
// The size row of `resolution` in the entry's size block (rows end at 0).
BOOL FindSizeRow(const PaperSizeEntry* entry, LONG resolution, PaperSizeRow* row);
