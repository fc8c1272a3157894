// Little-endian get helpers for records read from data-file bytes. Every get
// checks that the value lies inside the bytes it is taken from; a value that
// does not reads as 0.
#pragma once

#include <algorithm>
#include <cstring>
#include <span>

#include <plat/types.h>

namespace vpd {

inline DWORD GetU32(std::span<const BYTE> bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
  const BYTE* p = bytes.data() + offset;
  return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

inline LONG GetI32(std::span<const BYTE> bytes, size_t offset) {
  return static_cast<LONG>(GetU32(bytes, offset));
}

inline SHORT GetI16(std::span<const BYTE> bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 2) return 0;
  const BYTE* p = bytes.data() + offset;
  return static_cast<SHORT>(WORD(p[0]) | WORD(p[1]) << 8);
}

// Copies `size` bytes at `offset` into `out`; bytes outside `bytes` read as 0.
inline void GetBytes(std::span<const BYTE> bytes, size_t offset, void* out, size_t size) {
  std::memset(out, 0, size);
  if (offset >= bytes.size()) return;
  std::memcpy(out, bytes.data() + offset, std::min(size, bytes.size() - offset));
}

// An 8-bit text field of `size` bytes; its last byte is always NUL, so a field
// without a NUL cannot run past its end.
inline void GetText(std::span<const BYTE> bytes, size_t offset, CHAR* out, size_t size) {
  GetBytes(bytes, offset, out, size);
  if (size > 0) out[size - 1] = 0;
}

}  // namespace vpd
