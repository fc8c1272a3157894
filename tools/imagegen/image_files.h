// Writing canvases as .bmp, .ico and .cur files, as llvm-rc reads them.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

// A 1, 4 or 8-bit BMP file. At 1 bit colour 1 (or white) is white, others black.
bool WriteBmp(const std::string& path, const Canvas& canvas, int bits);
// The same with a colour table of its own (0x00RRGGBB, one per index); a
// table shorter than the depth allows is written short.
bool WriteBmp(const std::string& path, const Canvas& canvas, int bits, const std::vector<uint32_t>& palette);
// An icon file with one image per canvas (4 bits each): where a canvas is
// kOutside (preview_pictures.h) its AND mask is 1 and its image black.
bool WriteIco(const std::string& path, const std::vector<Canvas>& images);
// A one-image cursor file (1 bit) with the given hotspot, clear as an icon.
bool WriteCur(const std::string& path, const Canvas& image, int hot_x, int hot_y);

}  // namespace imagegen
