// Scans a NUL-terminated text of 8-bit or UTF-16 units at a file offset, at
// most `max_units` units. Bytes beyond the end of the file read as NUL. A file
// held in memory is scanned where the text lies; otherwise the text is read in
// one piece, and after a read error it is read again unit by unit, so that the
// error is seen exactly where it lies.
#pragma once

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

// The units ScanCopy finds, written straight to `out` (at most `max_units`);
// their count. For the short fixed-size texts the readers copy most often,
// without the scan's string.
template <typename Unit>
DWORD CopyFromCopy(const VpdFile* file, DWORD offset, Unit* out, DWORD max_units) {
  const BYTE* bytes = file->pCopy;
  const size_t size = file->dwSize;
  DWORD length = 0;
  for (size_t at = offset; length < max_units; ++length, at += sizeof(Unit)) {
    Unit unit;
    if constexpr (sizeof(Unit) == 1) {
      unit = static_cast<Unit>(at < size ? bytes[at] : 0);
    } else {
      unit = static_cast<Unit>((at < size ? bytes[at] : 0) | (at + 1 < size ? bytes[at + 1] : 0) << 8);
    }
    if (unit == 0) break;
    out[length] = unit;
  }
  return length;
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
