// The text and font operators the text engine writes through: SetFont, the
// character attributes (each written only on change), Text with its spacing
// arrays and its part in blank-page removal, the font header data and the
// glyph download (BeginChar once per font, then ReadChar per glyph).
#pragma once

#include <cstddef>

#include <vx/pdev.h>

#pragma pack(push, 1)
// The font SetFont selects: its name (sent without the terminating zero),
// then the character size and the symbol set.
struct XLFontSelection {
  CHAR szName[64];
  WORD wCharSize;
  WORD wSymbolSet;
};
// A TrueType glyph of the text engine: the first two values are already
// big-endian; a non-zero marker stands for a glyph without a character code.
struct XLTrueTypeGlyph {
  WORD wFirst;
  WORD wSecond;
  DWORD dwFirstMarker;
  DWORD dwSecondMarker;
  WORD wGlyphIndex;
};
// A bitmap glyph: its offsets, the cell every row is padded to, and the
// glyph's own width, in pixels.
struct XLBitmapGlyph {
  SHORT nLeft;
  SHORT nTop;
  WORD wCellWidth;
  WORD wHeight;
  WORD wWidth;
};
#pragma pack(pop)
static_assert(sizeof(XLFontSelection) == 68 && offsetof(XLFontSelection, wCharSize) == 64);
static_assert(sizeof(XLTrueTypeGlyph) == 14 && offsetof(XLTrueTypeGlyph, wGlyphIndex) == 12);
static_assert(sizeof(XLBitmapGlyph) == 10 && offsetof(XLBitmapGlyph, wWidth) == 8);

// Written every time.
void WriteXLSetFont(PDEV* pdev, const XLFontSelection* font);
// Each written only when it differs from the cached value (IEEE equality).
// A new scale also forgets the cached angle, so the next angle is written.
void WriteXLSetCharScale(PDEV* pdev, float x, float y);
void WriteXLSetCharShear(PDEV* pdev, float x, float y);
void WriteXLSetCharBoldValue(PDEV* pdev, float value);
void WriteXLSetCharAngle(PDEV* pdev, SHORT angle);

// Text of `count` characters (16-bit when `wide`, else bytes) with its x
// and y spacing arrays (either may be null). Marks the page as used unless
// every character is a blank, the brush is white or the watermark is drawn;
// `force` marks it whatever the characters.
void WriteXLText(PDEV* pdev, BOOL wide, BOOL force, BOOL double_byte, const void* chars, const SHORT* x_spacing,
                 const SHORT* y_spacing, DWORD count);

// ReadFontHeader with `length` bytes of font header data.
void WriteXLReadFontHeader(PDEV* pdev, const BYTE* data, WORD length);
// One glyph of the font being downloaded (BeginChar first when it is not
// open yet): a bitmap glyph when `bitmap`, else a TrueType glyph.
void WriteXLReadChar(PDEV* pdev, const char* font_name, const BYTE* data, WORD length, WORD code,
                     const XLTrueTypeGlyph* truetype, const XLBitmapGlyph* bitmap_glyph, BOOL bitmap);
