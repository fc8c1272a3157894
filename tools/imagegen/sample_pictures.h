// The sample pictures of the colour matching pane: 8-bit pictures with a
// short colour table of their own (brightness: a sun in warm shades;
// contrast: grey steps; saturation: wedges of hues), each with its 1-bit
// mask, black where the picture shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

bool IsSampleKind(const std::string& kind);
// The picture on index 0 (black, where the mask is white) and the mask;
// `colours` entries of the table (0x00RRGGBB) are used by the picture.
void DrawSample(const std::string& kind, int width, int height, int colours, Canvas& picture, Canvas& mask,
                std::vector<uint32_t>& palette);

}  // namespace imagegen
