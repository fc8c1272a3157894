// Byte streams (see jpeg_stream.h). The writing stream checks every byte against
// the capacity; the counting twin only advances its position.
#include "jpeg_stream.h"

#include <cstring>
#include <utility>

#include "jpeg_status.h"

namespace vx::jpeg {

// Moves bytes between the caller's memory and the encoder. Single bytes go out through PutByte,
// while AppendCodedBytes copies a finished block whole. The position advances alike whether bytes
// are stored or only counted, and it never passes the capacity, which the subtraction in
// AppendCodedBytes relies on.
bool InputRangeInside(const JpegInputStream& in, ULONGLONG offset, ULONGLONG length) {
  if (in.data != nullptr && offset + length <= in.size) return true;
  AddStatusBits(JPEG_FAIL_BYTES);
  return false;
}

bool ReadInputByte(const JpegInputStream& in, ULONGLONG offset, BYTE* value) {
  if (!InputRangeInside(in, offset, 1)) return false;
  *value = in.data[offset];
  return true;
}

JpegByteStream WritingStream(BYTE* buffer, DWORD capacity) {
  // Without a buffer nothing fits: the first byte fails cleanly.
  return JpegByteStream{buffer, buffer != nullptr ? capacity : 0, 0, 0, 0, true, false};
}

JpegByteStream CountingStream() {
  return JpegByteStream{nullptr, 0xFFFFFFFFu, 0, 0, 0, true, true};
}

namespace {
bool PutByte(JpegByteStream& out, BYTE value) {
  if (out.position >= out.capacity) {
    AddStatusBits(JPEG_FAIL_BYTES);
    return false;
  }
  if (!out.counting) out.data[out.position] = value;
  ++out.position;
  return true;
}
}  // namespace

bool WriteStreamByte(JpegByteStream& out, BYTE value) {
  // The unfinished byte goes out with its low bits as they stand, without the padding or stuffing
  // of FlushStream, so a scan must be flushed before a marker follows.
  if (out.pending_bits != 0) {
    out.pending_bits = 0;
    if (!PutByte(out, out.pending)) return false;
    out.pending = 0;
  }
  return PutByte(out, value);
}

bool WriteStream16(JpegByteStream& out, WORD value) {
  BYTE high = static_cast<BYTE>(value >> 8), low = static_cast<BYTE>(value);
  if (!out.big_endian) std::swap(high, low);
  return WriteStreamByte(out, high) && WriteStreamByte(out, low);
}

bool WriteStreamBytes(JpegByteStream& out, const BYTE* bytes, DWORD count) {
  for (DWORD i = 0; i < count; ++i) {
    if (!WriteStreamByte(out, bytes[i])) return false;
  }
  return true;
}

bool FlushStream(JpegByteStream& out) {
  if (out.pending_bits == 0) return true;
  // Three pending bits in 0xA0 give the mask 0xFF >> 3 = 0x1F and the final byte 0xBF.
  const BYTE last = static_cast<BYTE>(out.pending | (0xFF >> out.pending_bits));
  out.pending = 0;
  out.pending_bits = 0;
  if (!PutByte(out, last)) return false;
  return last != 0xFF || PutByte(out, 0x00);
}

bool AppendCodedBytes(JpegByteStream& out, const BYTE* bytes, DWORD count) {
  // The whole block is checked before copying, so a refused block leaves the position unchanged.
  if (count > out.capacity - out.position) return false;
  if (!out.counting) std::memcpy(out.data + out.position, bytes, count);
  out.position += count;
  return true;
}

}  // namespace vx::jpeg
