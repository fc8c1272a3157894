// What the watermark's files share beyond the public header.
#pragma once

#include <functional>

#include <duicore/watermark.h>

namespace vx::duicore::watermark {

// A point as the gdi takes it, held within a range far beyond any page.
POINT ToDevicePoint(Point64 p);
// Visits the tile centres row by row; false when a visit said stop.
bool ForEachTileCentre(LONG dpi_x, LONG dpi_y, const Stamp& stamp, LONG pos_x, LONG pos_y, LONG page_width,
                       LONG page_height, const std::function<bool(Point64)>& visit);

}  // namespace vx::duicore::watermark
