// The preview style's finishing marks and page numbers: the pictures the
// paper view lays over its sheet to show binding, punching, stapling, the
// turning page, the booklet and the order of the pages. Drawn on kOutside
// like the other paired preview pictures (see preview_pictures.h); a list
// argument is read at the picture's place in its range, cycling.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

// True when `kind` is one of:
//   bookletpage <right|left|bottom|top,...>  half a booklet sheet folded up,
//                                      its spine on that side (paired)
//   bindingbar [margin|plain]          red hatched bar along the picture's
//                                      long side (paired; margin and plain
//                                      are the AND-only forms on white)
//   punch <2|3|4,...>                  strip of punch holes (paired)
//   staples <left|right|top-left|top-right|two,...>   staple strip: one
//                                      slanted staple at that end, or two
//                                      straight ones (paired)
//   pageturn <colour|grey> <right|left|bottom|top,...>   the sheet's corner
//                                      lifting on the strip along that edge,
//                                      showing the back page (paired)
//   bookleticon <row,...>              booklet sheet icons, four a row (plain,
//                                      stapled, folded, folded and stapled);
//                                      rows left, right (landscape sheets bound
//                                      left or right), top, bottom (portrait)
//   number <upright|turned> <n,...>    white page number on black (paired)
bool IsFinishingKind(const std::string& kind);
Canvas DrawFinishing(const std::string& kind, const std::vector<std::string>& args, int width, int height, int index);

}  // namespace imagegen
