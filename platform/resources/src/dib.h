// Decoding of a packed device-independent bitmap (header, palette, bits) as a
// bitmap resource or an icon image holds it.
#pragma once

#include <plat/resources.h>

namespace plat::res {

// Fills `out` from the packed DIB of `size` bytes; `height_factor` 2 for icon
// images, whose header counts the colour rows and the mask rows together.
// False for a damaged block or an unsupported depth or compression.
bool DecodeDib(const BYTE* data, DWORD size, int height_factor, BitmapRecord& out);

}  // namespace plat::res
