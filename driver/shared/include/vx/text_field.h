// An 8-bit text copied into a fixed field of a record: at most capacity - 1
// bytes of it, and the rest of the field zeroed, so the field always ends
// with its NUL and holds nothing of what it held before.
#pragma once

#include <cstddef>
#include <cstring>

#include <plat/types.h>

namespace vx {

inline void CopyTextField(CHAR* out, size_t capacity, const CHAR* text) {
  if (capacity == 0) return;
  const size_t n = strnlen(text, capacity - 1);
  std::memcpy(out, text, n);
  std::memset(out + n, 0, capacity - n);
}

}  // namespace vx
