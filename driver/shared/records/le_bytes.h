// Little-endian loads from byte buffers of unknown alignment, for the
// records' checks that read raw bytes.
#pragma once

#include <plat/types.h>

namespace vx::records {

inline DWORD LoadLe32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
         static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24;
}

inline WORD LoadLe16(const BYTE* p) {
  return static_cast<WORD>(p[0] | p[1] << 8);
}

}  // namespace vx::records
