// The page transforms (cumulative within a page) and the execution of a
// stream defined earlier in the session.
#include <cstring>

#include "page/page_operators.h"
#include "support/real32.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

// Sends ptPageOrigin as stored, so CalcPageOrigin has to run first.
void WriteXLSetPageOrigin(PDEV* pdev) {
  XLSequence()
      .SInt16XY(pdev->ptPageOrigin.x, pdev->ptPageOrigin.y)
      .Attr(xlattr::PageOrigin)
      .Op(xlop::SetPageOrigin)
      .Write(pdev);
}

void WriteXLSetPageRotation(PDEV* pdev, SHORT degrees) {
  XLSequence().SInt16(degrees).Attr(xlattr::PageAngle).Op(xlop::SetPageRotation).Write(pdev);
}

// Scales are in millionths: 500000 goes out as 0.5. A second call multiplies onto the first
// instead of replacing it.
void WriteXLSetPageScale(PDEV* pdev, LONG scale_x, LONG scale_y) {
  XLSequence()
      .Byte(XLTag(XLT_REAL32_XY))
      .DWord(MicroToReal32(scale_x))
      .DWord(MicroToReal32(scale_y))
      .Attr(xlattr::PageScale)
      .Op(xlop::SetPageScale)
      .Write(pdev);
}

// The name must be non-null and zero-terminated; its array leaves out the terminator and precedes
// StreamName, as an attribute's value comes before its id.
void WriteXLExecStream(PDEV* pdev, const char* stream_name) {
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(stream_name), DWORD(std::strlen(stream_name)));
  XLSequence().Attr(xlattr::StreamName).Op(xlop::ExecStream).Write(pdev);
}
