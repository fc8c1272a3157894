// Scans a NUL-terminated text of 8-bit or UTF-16 units at a file offset, at
// most `max_units` units. Bytes beyond the end of the file read as NUL. A file
// held in memory is scanned where the text lies; otherwise the text is read in
// one piece, and after a read error it is read again unit by unit, so that the
// error is seen exactly where it lies.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <vx/vpd_file.h>

namespace vpd {

template <typename Unit>
struct TextScan {
  std::basic_string<Unit> text;  // the units before the NUL (or all read)
  bool terminated = false;       // a NUL (or the end of the file) was met
  bool error = false;            // a read failed before the text ended
};

template <typename Unit>
Unit DecodeUnit(const BYTE* p) {
  if constexpr (sizeof(Unit) == 1) {
    return static_cast<Unit>(p[0]);
  } else {
    return static_cast<Unit>(p[0] | p[1] << 8);
  }
}

template <typename Unit>
TextScan<Unit> ScanUnitByUnit(VpdFile* file, DWORD offset, DWORD max_units) {
  TextScan<Unit> scan;
  for (DWORD i = 0; i < max_units; ++i) {
    BYTE raw[sizeof(Unit)] = {};
    DWORD got = VpdRead(file, raw, sizeof(Unit), offset + i * DWORD(sizeof(Unit)));
    if (got == kVpdReadError) {
      scan.error = true;
      return scan;
    }
    Unit unit = DecodeUnit<Unit>(raw);
    if (got == 0 || unit == 0) {
      scan.terminated = true;
      return scan;
    }
    scan.text.push_back(unit);
  }
  return scan;
}

template <typename Unit>
TextScan<Unit> ScanCopy(const VpdFile* file, DWORD offset, DWORD max_units) {
  const auto byte_at = [file](size_t at) -> unsigned { return at < file->dwSize ? file->pCopy[at] : 0; };
  const auto unit_at = [&](DWORD i) {
    const size_t at = size_t(offset) + size_t(i) * sizeof(Unit);
    if constexpr (sizeof(Unit) == 1) {
      return static_cast<Unit>(byte_at(at));
    } else {
      return static_cast<Unit>(byte_at(at) | byte_at(at + 1) << 8);
    }
  };
  TextScan<Unit> scan;
  DWORD length = 0;
  while (length < max_units && unit_at(length) != 0) ++length;
  scan.terminated = length < max_units;
  scan.text.resize(length);
  for (DWORD i = 0; i < length; ++i) scan.text[i] = unit_at(i);
  return scan;
}

// Stores a unit at `out[at]`; the texts of packed records need not lie on a
// unit boundary.
template <typename Unit>
void StoreUnit(Unit* out, size_t at, Unit unit) {
  std::memcpy(reinterpret_cast<BYTE*>(out) + at * sizeof(Unit), &unit, sizeof(Unit));
}

// The units ScanCopy finds, written straight to `out` (at most `max_units`);
// their count. For the short texts the readers copy most often, without the
// scan's string. The units wholly inside the file are scanned without a bound
// check each; a last unit cut by the end of the file reads its missing byte
// as 0.
template <typename Unit>
DWORD CopyFromCopy(const VpdFile* file, DWORD offset, Unit* out, DWORD max_units) {
  const size_t bytes_left = offset < file->dwSize ? file->dwSize - offset : 0;
  const BYTE* p = file->pCopy + (bytes_left != 0 ? offset : 0);
  const DWORD whole = DWORD(std::min<size_t>(max_units, bytes_left / sizeof(Unit)));
  DWORD length = 0;
  if constexpr (sizeof(Unit) == 1) {
    const void* nul = std::memchr(p, 0, whole);
    length = nul != nullptr ? DWORD(static_cast<const BYTE*>(nul) - p) : whole;
    std::memcpy(out, p, length);
    return length;
  } else {
    for (; length < whole; ++length, p += 2) {
      const Unit unit = static_cast<Unit>(p[0] | p[1] << 8);
      if (unit == 0) return length;
      StoreUnit(out, length, unit);
    }
    // One byte of a unit left before the end of the file: its high byte is 0.
    if (length < max_units && bytes_left % 2 != 0 && length == bytes_left / 2 && p[0] != 0)
      StoreUnit(out, length++, static_cast<Unit>(p[0]));
    return length;
  }
}

template <typename Unit>
TextScan<Unit> ScanText(VpdFile* file, DWORD offset, DWORD max_units) {
  if (file != nullptr && file->pCopy != nullptr) return ScanCopy<Unit>(file, offset, max_units);
  std::vector<BYTE> buffer(size_t(max_units) * sizeof(Unit), 0);
  DWORD got = VpdRead(file, buffer.data(), DWORD(buffer.size()), offset);
  if (got == kVpdReadError) return ScanUnitByUnit<Unit>(file, offset, max_units);
  TextScan<Unit> scan;
  for (DWORD i = 0; i < max_units; ++i) {
    Unit unit = DecodeUnit<Unit>(buffer.data() + size_t(i) * sizeof(Unit));
    if (unit == 0) {
      scan.terminated = true;
      return scan;
    }
    scan.text.push_back(unit);
  }
  return scan;
}

}  // namespace vpd
