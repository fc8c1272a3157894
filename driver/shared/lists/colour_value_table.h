// The values of the colour keys, by column: text keys begin "Text_", image
// keys "Img_", graphics keys "Graph_".
#pragma once

#include <plat/types.h>

namespace vx::dproc {

enum class ColourSource { kNone, kPosition, kColorSetting, kProfile, kColorMatch, kGray, kHalftone };
enum ColourColumn { kTextColumn, kImageColumn, kGraphicsColumn };

// The value of `key` in `source` (whole key, case ignored); 0 when no row has it.
LONG ColourKeyValue(ColourSource source, ColourColumn column, LPCSTR key);

}  // namespace vx::dproc
