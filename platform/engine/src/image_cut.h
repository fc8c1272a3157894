// An image call cut to the drawable window (device_range.h): the target
// and source part that stay, and, when a source pixel had to be split, a
// 32-bit copy of the part with each pixel repeated.
#pragma once

#include "device_range.h"

namespace plat::engine {

struct CutImage {
  RECT target{};
  print::SourceImage source;
  std::vector<BYTE> info, bits;  // the copy, when one was made
};

// False when nothing of the target lies in the window (nothing to draw).
// A DIB the copy cannot read (not 1, 4, 8, 24 or 32 bits) is left whole.
bool CutImageToWindow(const RECT& target, const print::SourceImage& in, const RECTL& window, CutImage& out);

}  // namespace plat::engine
