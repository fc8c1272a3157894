// The byte streams of the encoder: the input stream over the caller's pixels and
// the output stream over the caller's buffer, or its counting twin that writes
// nothing and only measures (mode 0). Both output kinds run the same operations,
// so they produce the same byte count for the same input by construction.
//
// Overflow budget: positions and sizes are 32-bit like the record's fields;
// pixel offsets are computed in 64 bits so a large stride times a large height
// cannot wrap back into the buffer. The counting twin's capacity is the largest
// 32-bit count, so a stream too large to report fails instead of wrapping.
#pragma once

#include <plat/types.h>

namespace vx::jpeg {

// The caller's pixel buffer. A read at or past `size` fails with JPEG_FAIL_BYTES.
struct JpegInputStream {
  const BYTE* data;
  DWORD size;
};
// True when [offset, offset + length) lies inside the buffer; otherwise adds
// JPEG_FAIL_BYTES to the status and returns false.
bool InputRangeInside(const JpegInputStream& in, ULONGLONG offset, ULONGLONG length);
// One byte at `offset` (JPEG_FAIL_BYTES and false when outside).
bool ReadInputByte(const JpegInputStream& in, ULONGLONG offset, BYTE* value);

struct JpegByteStream {
  BYTE* data;         // null in the counting twin
  DWORD capacity;     // bytes that may be written
  DWORD position;     // bytes written (or counted) so far: the stream size
  BYTE pending;       // bits of an unfinished byte, most significant first
  BYTE pending_bits;  // 0-7
  bool big_endian;    // byte order of WriteStream16
  bool counting;      // the counting twin of mode 0
};

JpegByteStream WritingStream(BYTE* buffer, DWORD capacity);
JpegByteStream CountingStream();

// Writes one byte; pending bits are first written as the byte they stand in.
// A byte past the capacity adds JPEG_FAIL_BYTES and fails.
bool WriteStreamByte(JpegByteStream& out, BYTE value);
// Two bytes in the stream's byte order (markers and segment lengths).
bool WriteStream16(JpegByteStream& out, WORD value);
bool WriteStreamBytes(JpegByteStream& out, const BYTE* bytes, DWORD count);
// Pads pending bits with 1-bits to a full byte and writes it, stuffing a 0x00
// after a 0xFF.
bool FlushStream(JpegByteStream& out);
// Appends the finished bytes of one coded block. Passing the capacity fails
// without any status bit: the scan reports it.
bool AppendCodedBytes(JpegByteStream& out, const BYTE* bytes, DWORD count);

}  // namespace vx::jpeg
