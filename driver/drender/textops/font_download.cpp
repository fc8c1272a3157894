// Font header data and glyph downloads. Every glyph carries a 10-byte
// character header before its data: format and class bytes, then four
// big-endian 16-bit values.
#include <cstring>
#include <vector>

#include "output/xl_sink.h"
#include "textops/text_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

constexpr DWORD kGlyphHeaderSize = 10;

XLSequence& BigEndian(XLSequence& s, WORD value) { return s.Byte(BYTE(value >> 8)).Byte(BYTE(value)); }

void OpenGlyphDownload(PDEV* pdev, const char* font_name) {
  if (pdev->XLState.bBeginCharOpen) return;
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(font_name), DWORD(std::strlen(font_name)));
  XLSequence().Attr(xlattr::FontName).Op(xlop::BeginChar).Write(pdev);
  pdev->XLState.bBeginCharOpen = 1;
}

// The caller's rows of a bitmap glyph, each ceil(own width / 8) bytes,
// spread to the cell width with zero bytes: exactly `length` bytes.
std::vector<BYTE> CellRows(const BYTE* data, WORD length, const XLBitmapGlyph& glyph) {
  std::vector<BYTE> out(length, 0);
  const DWORD own = (DWORD(glyph.wWidth) + 7) / 8;
  const DWORD pad = glyph.wCellWidth > glyph.wWidth ? DWORD(glyph.wCellWidth - glyph.wWidth) / 8 : 0;
  DWORD at = 0;
  for (DWORD row = 0; row < glyph.wHeight && at < length; ++row) {
    for (DWORD i = 0; i < own && at < length; ++i) out[at++] = data[row * own + i];
    at += pad;
  }
  return out;
}

void WriteBitmapGlyph(PDEV* pdev, const BYTE* data, WORD length, WORD code, const XLBitmapGlyph& glyph) {
  const DWORD size = DWORD(length) + kGlyphHeaderSize;
  XLSequence s;
  s.UInt16(code).Attr(xlattr::CharCode).UInt32(size).Attr(xlattr::CharDataSize).Op(xlop::ReadChar).DataLength(size);
  s.Byte(0).Byte(0);  // format, class
  BigEndian(s, WORD(glyph.nLeft));
  BigEndian(s, WORD(glyph.nTop));
  BigEndian(s, glyph.wCellWidth);
  BigEndian(s, glyph.wHeight);
  s.Write(pdev);
  if (glyph.wCellWidth == glyph.wWidth) {
    WriteXLBytes(pdev, data, length);
    return;
  }
  const std::vector<BYTE> rows = CellRows(data, length, glyph);
  WriteXLBytes(pdev, rows.data(), length);
}

void WriteTrueTypeGlyph(PDEV* pdev, const BYTE* data, WORD length, WORD code, const XLTrueTypeGlyph& glyph) {
  const DWORD size = DWORD(length) + kGlyphHeaderSize;
  const bool unmapped = glyph.dwFirstMarker != 0 || glyph.dwSecondMarker != 0;
  XLSequence s;
  s.UInt16(unmapped ? 0xFFFF : code).Attr(xlattr::CharCode).UInt32(size).Attr(xlattr::CharDataSize);
  s.Op(xlop::ReadChar).Byte(XLTag(XLT_DATA_LENGTH)).DWord(size);  // always the 32-bit length
  s.Byte(1).Byte(1);  // format, class
  BigEndian(s, WORD(length + 8));
  s.Word(glyph.wFirst).Word(glyph.wSecond);  // already big-endian in memory
  BigEndian(s, glyph.dwFirstMarker != 0 ? 0 : glyph.wGlyphIndex);
  s.Write(pdev);
  WriteXLBytes(pdev, data, length);
}

}  // namespace

void WriteXLReadFontHeader(PDEV* pdev, const BYTE* data, WORD length) {
  XLSequence()
      .UInt16(length).Attr(xlattr::FontHeaderLength)
      .Op(xlop::ReadFontHeader)
      .Byte(XLTag(XLT_DATA_LENGTH)).DWord(length)  // always the 32-bit length
      .Write(pdev);
  WriteXLBytes(pdev, data, length);
}

void WriteXLReadChar(PDEV* pdev, const char* font_name, const BYTE* data, WORD length, WORD code,
                     const XLTrueTypeGlyph* truetype, const XLBitmapGlyph* bitmap_glyph, BOOL bitmap) {
  OpenGlyphDownload(pdev, font_name);
  if (bitmap)
    WriteBitmapGlyph(pdev, data, length, code, *bitmap_glyph);
  else
    WriteTrueTypeGlyph(pdev, data, length, code, *truetype);
}
