// Single values, attributes, arrays and embedded data. Arrays carry their
// element count as a uint16 after the array tag; elements are written from
// the caller's memory as they lie there (little-endian words).
#include "output/xl_sink.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

BOOL XLSequence::Write(PDEV* pdev) const { return WriteXLBytes(pdev, bytes_, length_); }

void WriteXLOperator(PDEV* pdev, BYTE op) { XLSequence().Op(op).Write(pdev); }

void WriteXLAttrId(PDEV* pdev, BYTE id) { XLSequence().Attr(id).Write(pdev); }

void WriteXLUInt16(PDEV* pdev, WORD value) { XLSequence().UInt16(value).Write(pdev); }

void WriteXLUInt16XY(PDEV* pdev, WORD x, WORD y) { XLSequence().UInt16XY(x, y).Write(pdev); }

void WriteXLReal32XY(PDEV* pdev, float x, float y) { XLSequence().Real32XY(x, y).Write(pdev); }

namespace {

void WriteArray(PDEV* pdev, XLTagIndex tag, const void* elements, DWORD count, DWORD element_size) {
  XLSequence().Byte(XLTag(tag)).UInt16(WORD(count)).Write(pdev);
  WriteXLBytes(pdev, static_cast<const BYTE*>(elements), DWORD(WORD(count)) * element_size);
}

}  // namespace

void WriteXLUByteArray(PDEV* pdev, const BYTE* bytes, DWORD length) {
  WriteArray(pdev, XLT_UBYTE_ARRAY, bytes, length, 1);
}

void WriteXLUInt16Array(PDEV* pdev, const WORD* values, DWORD count) {
  WriteArray(pdev, XLT_UINT16_ARRAY, values, count, 2);
}

void WriteXLSInt16Array(PDEV* pdev, const SHORT* values, DWORD count) {
  WriteArray(pdev, XLT_SINT16_ARRAY, values, count, 2);
}

void WriteXLEmbeddedData(PDEV* pdev, const BYTE* data, DWORD length) {
  XLSequence().DataLength(length).Write(pdev);
  WriteXLBytes(pdev, data, length);
}
