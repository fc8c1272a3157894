// Bounds of an open data file, so that every offset the PJL readers follow is
// checked against the file size before it is read.
#pragma once

#include <cstring>

#include <plat/win.h>
#include <vx/vpd_reader.h>

namespace pjl {

// Size of the file in bytes; 0 when it cannot be learned.
inline DWORD FileSize(VpdFile* file) { return VpdBytesFrom(file, 0); }

// True when `count` bytes at `offset` lie wholly inside a file of `size` bytes.
inline bool Inside(DWORD size, DWORD offset, DWORD count) {
  return offset <= size && size - offset >= count;
}

// Reads exactly `count` bytes at `offset`; false when they are not all there.
inline bool ReadExact(VpdFile* file, DWORD offset, void* out, DWORD count) {
  return VpdRead(file, out, count, offset) == count;
}

inline DWORD GetU32(const BYTE* p) {
  return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// Copies a name field of a record into a 32-byte name: at most 31 characters.
inline void CopyName(CHAR (&out)[32], const BYTE* field, size_t field_size) {
  std::memset(out, 0, sizeof(out));
  size_t n = 0;
  while (n < field_size && n < sizeof(out) - 1 && field[n] != 0) ++n;
  std::memcpy(out, field, n);
}

}  // namespace pjl
