// Session and image header operators: BeginSession, BeginImage and ReadImage,
// each composed as one sequence.
#include "output/xl_sink.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

// Composes the operators that open a session and carry an image: BeginImage describes the source
// and its printed size, then ReadImage delivers blocks of lines. The pixel data follows its
// ReadImage sequence in a second write, straight from the caller's memory.
void WriteXLBeginSession(PDEV* pdev) {
  XLSequence()
      .UInt16XY(WORD(pdev->nXLResoX), WORD(pdev->nXLResoY)).Attr(xlattr::UnitsPerMeasure)
      .UByte(xlenum::eInch).Attr(xlattr::Measure)
      .UByte(xlenum::eErrorPage).Attr(xlattr::ErrorReport)
      .Op(xlop::BeginSession)
      .Write(pdev);
}

// A kind without its own case, XL_IMAGE_DIRECT among them, gives 8 bits.
BYTE XLColorDepthOf(int image_kind) {
  switch (image_kind) {
    case XL_IMAGE_1BPP: return xlenum::e1Bit;
    case XL_IMAGE_4BPP: return xlenum::e4Bit;
    default: return xlenum::e8Bit;
  }
}

void WriteXLBeginImage(PDEV* pdev, WORD source_width, WORD source_height, int image_kind,
                       BYTE color_mapping, const XLRect& destination) {
  // Only the size of the rectangle is sent: left 100 and right 700 give a width of 600.
  XLSequence()
      .UByte(color_mapping).Attr(xlattr::ColorMapping)
      .UByte(XLColorDepthOf(image_kind)).Attr(xlattr::ColorDepth)
      .UInt16(source_width).Attr(xlattr::SourceWidth)
      .UInt16(source_height).Attr(xlattr::SourceHeight)
      .UInt16XY(WORD(destination.right - destination.left), WORD(destination.bottom - destination.top))
      .Attr(xlattr::DestinationSize)
      .Op(xlop::BeginImage)
      .Write(pdev);
}

void WriteXLReadImage(PDEV* pdev, const BYTE* data, WORD start_line, WORD block_height,
                      DWORD data_length, BYTE compression) {
  XLSequence()
      .UInt16(start_line).Attr(xlattr::StartLine)
      .UInt16(block_height).Attr(xlattr::BlockHeight)
      .UByte(compression).Attr(xlattr::CompressMode)
      .Op(xlop::ReadImage)
      .DataLength(data_length)
      .Write(pdev);
  // The framing has already announced data_length bytes (200 in a one-byte length, 300 in a
  // four-byte one), so exactly that many must follow.
  WriteXLBytes(pdev, data, data_length);
}
