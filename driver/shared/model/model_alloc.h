// Blocks of the device model: zero-filled, from the process heap, released
// with ModelFree. Tests can make one chosen allocation fail.
#pragma once

#include <plat/types.h>

namespace vx::model {

// `count` blocks of `size` bytes, zero-filled; null when no memory, or when the
// product would not fit a size.
void* ModelAlloc(size_t count, size_t size);
void ModelFree(void* block);

}  // namespace vx::model
