// The colour of page pictures, region by region: where both pictures are
// flat (a pixel and its neighbours of one colour in each), the two must
// agree within a few levels, so an image whose channels are swapped or a
// fill in the wrong colour fails even where its ink lies right. A grey job
// is held to the greys of the drawn picture, (30 R + 59 G + 11 B) / 100,
// as the driver makes them.
#pragma once

#include <string>

#include "page_ink.h"
#include "page_picture.h"

namespace pagecheck {

// Empty when the colours of the printed and the drawn picture of a page
// agree inside `area` in every region, else the regions that differ with
// their colours on both sides. `grey`: the page was printed in grey.
std::string CompareColour(const Picture& printed, const Picture& drawn, const Area& area, bool grey);

}  // namespace pagecheck
