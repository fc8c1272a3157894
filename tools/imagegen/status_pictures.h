// The pictures of the function status panel: a sheet with the sign of its
// function, or a sign that a cell lays beside or over such a sheet. Every
// sheet has the same outline, so one mask serves several pictures.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imagegen {

// args: the look ("sheet", "left", "right" or "corner") and the first sign's
// number; `index` steps the sign along the range. Pixels outside the shape
// are kOutside.
Canvas StatusPicture(const std::vector<std::string>& args, int width, int height, int index);

}  // namespace imagegen
