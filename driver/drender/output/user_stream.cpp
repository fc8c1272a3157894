// User-defined streams: a stretch of captured bytes defined as a PCL XL
// stream (BeginStream, one ReadStream with the whole body, EndStream). The
// body starts with the nested stream header and is read from its store in
// pieces of at most 64 KB; since every piece goes through the sink, a stream
// defined while capture is active lands in the capture store. A stream is
// removed inside a page: interpreters refuse RemoveStream between pages as
// an illegal operator sequence and drop the rest of the job.
#include <algorithm>
#include <cstring>

#include "output/capture.h"
#include "output/xl_sink.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

constexpr char kStreamHeader[] = ") HP-PCL XL;2;1\n";
constexpr DWORD kStreamHeaderLength = sizeof kStreamHeader - 1;
static_assert(kStreamHeaderLength == 16);

}  // namespace

int DefineUserStream(PDEV* pdev, const PageSegment* segment, const char* name, BYTE* buffer) {
  const DWORD body = kStreamHeaderLength + segment->dwLength;
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(name), DWORD(std::strlen(name)));
  XLSequence().Attr(xlattr::StreamName).Op(xlop::BeginStream).Write(pdev);
  XLSequence()
      .UInt32(body).Attr(xlattr::StreamDataLength).Op(xlop::ReadStream)
      .Byte(XLTag(XLT_DATA_LENGTH)).DWord(body)
      .Write(pdev);
  WriteXLBytes(pdev, reinterpret_cast<const BYTE*>(kStreamHeader), kStreamHeaderLength);
  DWORD offset = segment->dwOffset;
  DWORD remaining = segment->dwLength;
  while (remaining > 0) {
    DWORD got = 0;
    if (segment->pStore == nullptr ||
        !ReadDataStore(segment->pStore, offset, buffer, std::min(remaining, PAGE_STORE_BLOCK), &got) || got == 0)
      return 0;
    WriteXLBytes(pdev, buffer, got);
    offset += got;
    remaining -= got;
  }
  WriteXLOperator(pdev, xlop::EndStream);
  return 1;
}

void RemoveUserStream(PDEV* pdev, const char* name) {
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(name), DWORD(std::strlen(name)));
  XLSequence().Attr(xlattr::StreamName).Op(xlop::RemoveStream).Write(pdev);
}
