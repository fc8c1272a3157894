// Text painting that the text calls share (text_out.cpp).
#pragma once

#include "objects.h"
#include "tab_stops.h"

namespace plat::gdi {

// Paints each piece of a line laid out at its tab stops, the line's pen
// start at device `origin`, with the DC's text alignment; cut to `clip` when
// given.
void PaintPieces(Dc& dc, const RealFont& font, const TabbedLine& line, POINT origin, const RECT* clip);

}  // namespace plat::gdi
