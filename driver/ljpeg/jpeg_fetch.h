// Fetching MCUs from the caller's raster (`Jpeg_FetchMcu`).
#pragma once

#include "jpeg_state.h"

namespace vx::jpeg {

// The fetch operation for a depth (8, 16, 24, 32) and channel order.
JpegFetchFn SelectFetch(int bits_per_pixel, bool blue_first);

}  // namespace vx::jpeg
