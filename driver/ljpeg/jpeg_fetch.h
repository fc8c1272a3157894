// Fetching MCUs from the caller's raster (`Jpeg_FetchMcu`).
#pragma once

#include "jpeg_state.h"

namespace vx::jpeg {

// The fetch operation for a depth (8, 16, 24, 32); colour fetches convert
// with the state's `convert`.
JpegFetchFn SelectFetch(int bits_per_pixel);

}  // namespace vx::jpeg
