// The preview style: the pictures the document pages compose their paper
// and quality previews from. A paired picture is drawn on kOutside, which
// the table's "pair" entries turn into black around the shape (so AND with
// the mask, then XOR with the picture lays the shape on any background) and
// into the white of its mask.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

// Never a colour of a picture: the clear area around a paired shape.
inline constexpr uint8_t kOutside = 0xFF;

// True when `kind` is a preview kind:
//   tile                     grey dither
//   sheet                    sheet with a grey drop shadow (paired)
//   poster <lines|plain>     sheet cut in 2 x 2, 3 x 3, 4 x 4 pieces by the
//                            picture's place in its range (paired)
//   book <right|left>        perfect-bound book fanning out at the right
//                            (landscape) or at the bottom, pivot left or
//                            right (portrait) (paired)
//   legend <colours,...>     sheet with a coloured and a black dot (paired)
//   corners                  overlay corner marks (paired, or alone at 1 bit)
//   content <colour|grey> <normal|enlarged|reduced> <first N-up kind>
//                            document pages in their N-up cells; the kind
//                            steps once per round of the sizes
//   twopage <colour|grey>    two-page content: per N-up kind 18 pictures,
//                            rows 2-7 of normal, enlarged, reduced
//   border, twoborders       page border, two page borders (1 bit)
//   divider                  a 2-up divider line (1 bit)
//   grid, twogrid            N-up grids of kinds 2-5 by place in the range (1 bit)
//   quality <mode> <colour|grey,...>  the quality view's mode pictures (paired, 8 bits)
//   wmkrows                  the watermark list's row icons: shared, private (paired)
// and the finishing marks and page numbers of finishing_pictures.h.
bool IsPreviewKind(const std::string& kind);
// Draws a preview picture; `index` is the picture's place in its range
// (pairs count once), `sizes` the number of sizes the range cycles over.
Canvas DrawPreview(const std::string& kind, const std::vector<std::string>& args, int width, int height, int index,
                   int sizes);
// The colour table of a preview picture at 8 bits (16 basic colours, then
// the picture's own ramp), or empty for the common one.
std::vector<uint32_t> PreviewPalette(const std::string& kind, const std::vector<std::string>& args, int index);

}  // namespace imagegen
