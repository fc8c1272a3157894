// Font objects of a renderer's device fonts.
#pragma once

#include <memory>

#include "fonts.h"

namespace plat::engine {

// A FO_TYPE_DEVICE font object of face number `face` with a copy of the
// renderer's `ifi`, `pixels` per em turned by `angle` degrees; null for
// metrics without an em.
std::unique_ptr<FontImpl> MakeDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle, SIZE dpi);

}  // namespace plat::engine
