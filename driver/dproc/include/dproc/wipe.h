// Clearing memory that held a secret, in a way the compiler keeps.
#pragma once

#include <cstddef>
#include <cstring>

namespace vx::dproc {

inline void Wipe(void* data, size_t size) {
  if (data == nullptr || size == 0) return;
  std::memset(data, 0, size);
  asm volatile("" : : "r"(data) : "memory");
}

}  // namespace vx::dproc
