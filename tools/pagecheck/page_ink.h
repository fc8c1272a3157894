// The ink of a page picture: where it lies and how much of it there is, on
// grey levels, so that a colour and a grey rendering of one page compare.
// Two pictures of a page agree when all but a percent of the ink of each
// lies within half a millimetre of ink of the other (so their bounding
// boxes agree within that too) and their coverage (pixels with ink, or
// their darkness) within four percent and a pixel along each edge of the
// ink: what two rasterisers make of one drawing differs by
// less than that.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "page_picture.h"

namespace pagecheck {

struct Ink {
  int width = 0, height = 0;
  // The box of the pixels visibly darker than white (a tenth); empty when there are none.
  int left = 0, top = 0, right = 0, bottom = 0;
  // The pixels with ink: how dark they are is left out, since a grey device
  // and the platform turn colours into greys in ways of their own.
  double coverage = 0;
  double darkness = 0;  // of all pixels, in whole black pixels
  long edge = 0;        // ink pixels beside a pixel without ink: where rasterisers differ
  // Per pixel of the whole picture, row by row: 1 where there is ink. Ink
  // just outside the area counts as near ink inside it: a line along the
  // area's edge may fall on either side of it.
  std::vector<unsigned char> inked;
  bool Empty() const { return right <= left || bottom <= top; }
};

// The part of a page the printer can put ink on, in pixels of the picture.
struct Area {
  int left = 0, top = 0, right = 1 << 30, bottom = 1 << 30;
};

// The ink of top-down RGB rows, three bytes a pixel, inside `area`.
Ink InkOfRgb(const unsigned char* rgb, int width, int height, const Area& area);
// The ink of a picture inside `area`.
Ink InkOfPicture(const Picture& picture, const Area& area);

// Empty when the two pictures of one page at `dpi` agree, else what differs.
std::string CompareInk(const Ink& printed, const Ink& drawn, int dpi);

}  // namespace pagecheck
