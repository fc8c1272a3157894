// The values of the colour keys, by column: text keys begin "Text_", image
// keys "Img_", graphics keys "Graph_".
#pragma once

#include <plat/types.h>

namespace vx {

enum class ColourSource { kNone, kPosition, kColorSetting, kProfile, kColorMatch, kGray, kHalftone };
enum ColourColumn { kTextColumn, kImageColumn, kGraphicsColumn };

// The value of `key` in `source` (whole key, case ignored); 0 when no row has it.
LONG ColourKeyValue(ColourSource source, ColourColumn column, LPCSTR key);
// Calls `visit(key, value)` for every row of `source` in `column`, in order.
template <typename Visit>
void ForEachColourKey(ColourSource source, ColourColumn column, Visit visit);
// Row `row` of `source`: its key in `column` and its value; false past the end.
bool ColourKeyAt(ColourSource source, ColourColumn column, DWORD row, CHAR (&key)[32], LONG* value);

}  // namespace vx

template <typename Visit>
void vx::ForEachColourKey(ColourSource source, ColourColumn column, Visit visit) {
  CHAR key[32];
  LONG value = 0;
  for (DWORD row = 0; ColourKeyAt(source, column, row, key, &value); ++row) visit(key, value);
}
