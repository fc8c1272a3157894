// The item pictures of the pages' lists and pictures: each shows what its
// choice names (a sheet with that many numbered pages, its bound edge, its
// staples, holes or folds, the sign of an output method, a cover on its
// stack, ...). Drawn on kOutside like the paired pictures, so that one
// drawing gives the picture and its mask.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

// Item names (a trailing "-l" lays the sheet down where the name allows it,
// a trailing "-marked" adds the constraint mark):
//   blank                                nothing (a clear row)
//   sheet[-l], portrait, landscape       a sheet of text; upright and turned "A"
//   nup-<1|2|4|6|8|9|16>[-l]             a sheet of that many numbered pages
//   order-<lr|rl|tb|bt|ulr|ulc|urr|urc>[-l]  numbered pages in that order
//   poster-<2|3|4>[-l][-lines]           one picture over n x n sheets
//   border-<frame|line>[-l]              two pages framed, or parted by a line
//   simplex[-l], duplex[-l], booklet[-l][-marked]
//   bind-<left|right|top|bottom>[-l][-2] a sheet (two for 2-sided) bound there
//   staple-<off|tl|tr|left|right|top|centre>, punch-<2|3|4>
//   fold-<off|half|z|letter|gate|double|cross|roll|half-trim>
//   out-<print|store|hold|secure|proof|form|store9|store11>, tandem
//   collate-<on|off>, offset-<on|off>
//   cover-<none|blank|printed|front|both>, backcover-<...>, covers-<off|on>
//   sep-<off|on|job|copy|after>, ohp-<off|on|blank|printed>
//   comb-<2in1|repeat|left|right|up|down>[-l]
//   emboss-<text|back>, place-<over|under>, angle-<p45|0|m45>
//   shift-<off|on>, chapter-<off|on>, divide-<off|on>, auth-<off|on>,
//   account-<off|on>, centre-<on|trim>, wmk-<off|front|back>,
//   overlay-<off|form|on>[-wmk], match-<0..9>, grey-<0..9>
//   marked                               the constraint mark of a corner
//   file                                 a document file
//   preset-<n>                           the n-th preset icon
//   corner-<proof|store9>, left-<blank|printed>, right-<blank|printed|tandem>
//                                        what a status cell lays beside or
//                                        over its sheet

// The pictures of `names` one below the other in rows of equal height.
// False when a name is unknown.
bool DrawItemStrip(const std::vector<std::string>& names, int width, int height, Canvas& out);

// A status cell of the function panel: the item on a sheet of one outline
// shared by all cells, so that one mask serves several pictures.
bool DrawStatusItem(const std::string& name, int width, int height, Canvas& out);

// Splits "a,b,c" at the commas.
std::vector<std::string> SplitNames(const std::string& list);

}  // namespace imagegen
