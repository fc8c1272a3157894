// Reads a fixed-size record at an offset into a zeroed byte buffer; the
// delivered count says whether anything arrived.
#pragma once

#include <array>

#include <vx/vpd_file.h>

namespace vpd {

template <size_t N>
struct RecordBytes {
  std::array<BYTE, N> bytes{};
  DWORD delivered = 0;  // kVpdReadError on a read error
  bool Any() const { return delivered != 0 && delivered != kVpdReadError; }
  bool Whole() const { return delivered == N; }
};

template <size_t N>
RecordBytes<N> ReadRecord(VpdFile* file, DWORD offset) {
  RecordBytes<N> record;
  record.delivered = VpdRead(file, record.bytes.data(), N, offset);
  if (record.delivered == kVpdReadError) record.bytes.fill(0);
  return record;
}

}  // namespace vpd
