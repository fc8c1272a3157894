// Colour space, brush and pen sources. On grey devices (IsGreyDevice) the
// colour is the grey byte of the source; otherwise its three RGB bytes.
#include "brush/device_colour.h"
#include "output/xl_sink.h"
#include "state/color_source.h"
#include "state/raster_pattern.h"
#include "state/state_cache.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

// Each setter compares the request with the state cache, writes the XL operator only when they
// differ, and then records the new value. Along the way it keeps the whiteness flags in XLState up
// to date. The order of calls matters: the whiteness of a raster pattern is taken from
// bPaletteVisible, which WriteXLSetColorSpace sets, so the pattern's colour space has to be set
// before its brush. Brush and pen colours share one routine, steered by a ColorTarget.
constexpr BYTE kRgbColorSpace = 2;

// ubyte_array of the three RGB bytes, then RGBColor.
XLSequence RgbColor(const BYTE* rgb) {
  XLSequence s;
  s.Byte(XLTag(XLT_UBYTE_ARRAY)).UInt16(3).Byte(rgb[0]).Byte(rgb[1]).Byte(rgb[2]).Attr(xlattr::RGBColor);
  return s;
}

// A count of 0 yields true.
bool AllWhite(const BYTE* bytes, int count) {
  for (int i = 0; i < count; ++i)
    if (bytes[i] != 0xFF) return false;
  return true;
}

// Where a colour goes: the brush or the pen, with its operator and cache.
struct ColorTarget {
  // The operator and both cache functions must belong to the same target; a mix would record a
  // brush colour as the pen's or the reverse.
  BYTE op;
  BOOL (*is_cached)(const PDEV*, BYTE, const BYTE*, WORD);
  void (*record)(PDEV*, BYTE, const BYTE*, WORD);
};
constexpr ColorTarget kBrushSource = {xlop::SetBrushSource, IsBrushCached, SetBrushCache};
constexpr ColorTarget kPenSource = {xlop::SetPenSource, IsPenCached, SetPenCache};

// A grey level on grey devices, else an RGB colour, unless the cache holds
// it: -1 when nothing was written, else 1 when the colour is white.
int WriteColorSource(PDEV* pdev, const BYTE* source, const ColorTarget& target) {
  const bool grey = IsGreyDevice(pdev);
  const BYTE kind = grey ? XL_KIND_GREY : XL_KIND_RGB;
  const WORD length = grey ? 1 : 3;
  // On a hit the caller gets -1 and leaves its whiteness flag alone, since the colour has not
  // changed.
  if (target.is_cached(pdev, kind, source, length)) return -1;
  XLSequence s = grey ? XLSequence().UByte(source[0]).Attr(xlattr::GrayLevel) : RgbColor(source);
  s.Op(target.op).Write(pdev);
  target.record(pdev, kind, source, length);
  return AllWhite(source, length) ? 1 : 0;
}

}  // namespace

BYTE PaletteHasVisibleEntry(BYTE color_space, const BYTE* palette, DWORD length) {
  if (palette == nullptr) return 0;
  const DWORD entry = color_space == kRgbColorSpace ? 3 : 1;
  // An incomplete entry at the end is ignored: 7 bytes of RGB are checked at offsets 0 and 3, and
  // byte 6 is left out.
  for (DWORD at = 0; at + entry <= length; at += entry)
    if (!AllWhite(palette + at, int(entry))) return 1;
  return 0;
}

void WriteXLSetColorSpace(PDEV* pdev, BYTE color_space, const BYTE* palette, WORD length) {
  PdevXLState& c = pdev->XLState;
  if (palette != nullptr && length != 0) {
    if (IsColorSpaceCached(pdev, XL_COLOR_SPACE_PALETTE, color_space, palette, length)) return;
    XLSequence()
        .UByte(color_space).Attr(xlattr::ColorSpace)
        .UByte(xlenum::e8BitPalette).Attr(xlattr::PaletteDepth)
        .Write(pdev);
    // The palette bytes are the operand of the PaletteData attribute that follows. The three
    // writes form a single SetColorSpace, so nothing else may be written between them.
    WriteXLUByteArray(pdev, palette, length);
    XLSequence().Attr(xlattr::PaletteData).Op(xlop::SetColorSpace).Write(pdev);
    SetColorSpaceCache(pdev, XL_COLOR_SPACE_PALETTE, color_space, palette, length);
    c.bPaletteVisible = PaletteHasVisibleEntry(color_space, palette, length);
    return;
  }
  // The kind is compared as well as the space, so going from a palette back to the same space
  // without one is still written.
  if (c.byColorSpaceKind == XL_COLOR_SPACE_PLAIN && c.byColorSpace == color_space) return;
  XLSequence().UByte(color_space).Attr(xlattr::ColorSpace).Op(xlop::SetColorSpace).Write(pdev);
  SetColorSpaceCache(pdev, XL_COLOR_SPACE_PLAIN, color_space, nullptr, 0);
  c.bPaletteVisible = 0;
}

void WriteXLSelectPattern(PDEV* pdev, SHORT id) {
  // The id serves as the cache key, low byte first: 0x0102 becomes 02 01.
  const BYTE bytes[2] = {BYTE(id), BYTE(WORD(id) >> 8)};
  if (IsBrushCached(pdev, XL_KIND_PATTERN_SELECTED, bytes, 2)) return;
  XLSequence().SInt16(id).Attr(xlattr::PatternSelectID).Op(xlop::SetBrushSource).Write(pdev);
  SetBrushCache(pdev, XL_KIND_PATTERN_SELECTED, bytes, 2);
}

void WriteXLSetBrushSource(PDEV* pdev, const BYTE* source, WORD width, WORD height, DWORD count, SHORT id,
                           BOOL null_brush) {
  PdevXLState& c = pdev->XLState;
  // A null brush wins over every other argument, and it does not count as white.
  if (null_brush) {
    if (c.byBrushKind == XL_KIND_NULL) return;
    XLSequence().UByte(0).Attr(xlattr::NullBrush).Op(xlop::SetBrushSource).Write(pdev);
    SetBrushCache(pdev, XL_KIND_NULL, nullptr, 0);
    c.bBrushWhite = 0;
    return;
  }
  // A null source also leads here, unlike in WriteXLSetPenSource, where it means a null pen.
  if (count != 0 || source == nullptr) {
    if (c.bPatternChanged != 1) {
      // Without a changed pattern the current nPatternId is selected; the `id` argument and the
      // bits are not used.
      WriteXLSelectPattern(pdev, c.nPatternId);
      c.bBrushWhite = 0;
      return;
    }
    // The definition must precede the SetBrushSource that names its id. Clearing bPatternChanged
    // afterwards makes the next call select the pattern instead of sending its bits again.
    WriteXLRastPattern(pdev, id, source, count, width, height);
    XLSequence().SInt16(id).Attr(xlattr::PatternSelectID).Op(xlop::SetBrushSource).Write(pdev);
    c.bPatternChanged = 0;
    SetBrushCache(pdev, XL_KIND_PATTERN_DEFINED, nullptr, 0);
    // Whiteness is judged by the palette alone, not by the bits: a pattern counts as white when no
    // palette entry is visible.
    c.bBrushWhite = c.bPaletteVisible == 0 ? 1 : 0;
    return;
  }
  const int white = WriteColorSource(pdev, source, kBrushSource);
  // A negative result means a cache hit, and the flag keeps the value of the colour already set.
  if (white >= 0) c.bBrushWhite = BYTE(white);
}

void WriteXLSetPenSource(PDEV* pdev, const BYTE* source, BOOL null_pen) {
  PdevXLState& c = pdev->XLState;
  if (null_pen || source == nullptr) {
    if (c.byPenKind == XL_KIND_NULL) return;
    XLSequence().UByte(0).Attr(xlattr::NullPen).Op(xlop::SetPenSource).Write(pdev);
    SetPenCache(pdev, XL_KIND_NULL, nullptr, 0);
    return;
  }
  const int white = WriteColorSource(pdev, source, kPenSource);
  if (white >= 0) c.bPenWhite = BYTE(white);
}
