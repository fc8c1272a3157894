// What DrvQueryFontData answers for a device font: a glyph's advance from the
// entry's width table, and the font's extents at the font object's transform.
#include <cstdlib>
#include <cstring>

#include "support/int_math.h"
#include "text/device_font_metrics.h"
#include "text/device_font_table.h"

namespace {

// Answers metric queries in two stages: QueryDeviceFontData checks that the font belongs to the
// device font table, then hands the entry's own metrics and the font object's transform to
// GlyphMetrics or DeviceMetrics. Both take notional values through Apply, directly or by way of
// Length and Unit. Results asked for with XF_LTOFX are in sixteenths of a pixel and those with
// XF_LTOL in whole pixels, so the two differ by a shift of 4.
constexpr LONG kDeviceMetricsSize = sizeof(FD_DEVICEMETRICS);

POINTL Apply(XFORMOBJ* xform, ULONG mode, LONG x, LONG y) {
  POINTL in{x, y}, out{0, 0};
  XFORMOBJ_bApplyXform(xform, mode, 1, &in, &out);
  return out;
}

// Takes the magnitude of the transformed vector, so a rotated font measures the same as an upright
// one.
LONG Length(XFORMOBJ* xform, ULONG mode, LONG x, LONG y) {
  const POINTL p = Apply(xform, mode, x, y);
  return IntHypot(p.x, p.y);
}

// Rounds sixteenths to a whole pixel, halves upwards: 23 gives 16, 24 gives 32 and -8 gives 0.
FIX RoundToPixel(LONG v) { return (v + 8) & ~15; }

const WCHAR* NameAt(const IFIMETRICS* ifi, PTRDIFF offset) {
  // A negative offset fails the first test, so the unsigned comparison after it sees only positive
  // values.
  if (offset < static_cast<PTRDIFF>(sizeof(IFIMETRICS)) || static_cast<ULONG>(offset) >= ifi->cjThis) return nullptr;
  return reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + offset);
}

// Equal NUL-terminated names, neither read beyond its own metrics.
bool SameFamily(const IFIMETRICS* a, const IFIMETRICS* b) {
  const WCHAR* x = NameAt(a, a->dpwszFamilyName);
  const WCHAR* y = NameAt(b, b->dpwszFamilyName);
  if (x == nullptr || y == nullptr) return false;
  // Room is counted in 2-byte characters up to the end of each metrics block; names with no NUL
  // inside it count as different.
  const size_t room_x = (a->cjThis - size_t(a->dpwszFamilyName)) / 2;
  const size_t room_y = (b->cjThis - size_t(b->dpwszFamilyName)) / 2;
  for (size_t i = 0; i < room_x && i < room_y; ++i) {
    if (x[i] != y[i]) return false;
    if (x[i] == 0) return true;
  }
  return false;
}

bool IsKnownFamily(PDEV* pdev, const IFIMETRICS* ifi) {
  for (ULONG face = 1; face <= pdev->wDeviceFontCount; ++face) {
    const DeviceFontEntry* entry = DeviceFontOf(pdev, face);
    if (entry->pIfi != nullptr && SameFamily(entry->pIfi, ifi)) return true;
  }
  return false;
}

// The advance of a glyph in notional units; a width outside the table is
// the average width.
LONG NotionalAdvance(const DeviceFontEntry& entry, HGLYPH glyph) {
  const IFIMETRICS* ifi = entry.pIfi;
  if (glyph <= 255 && entry.pWidthTable != nullptr) {
    const ULONG entries = entry.wWidthTableSize / 2u;
    // With first character 32 and last 126, glyph 65 reads index 33, while glyph 200 reads the
    // default character's index.
    const LONG k = (glyph >= ifi->chFirstChar && glyph <= ifi->chLastChar) ? LONG(glyph) - ifi->chFirstChar
                                                                             : LONG(ifi->chDefaultChar) - ifi->chFirstChar;
    return (k >= 0 && ULONG(k) < entries) ? entry.pWidthTable[k] : ifi->fwdAveCharWidth;
  }
  return (ifi->flInfo & FM_INFO_DBCS_FIXED_PITCH) ? ifi->fwdMaxCharInc : ifi->fwdAveCharWidth;
}

void GlyphMetrics(XFORMOBJ* xform, const DeviceFontEntry& entry, HGLYPH glyph, GLYPHDATA* data) {
  const IFIMETRICS* ifi = entry.pIfi;
  const LONGLONG w = NotionalAdvance(entry, glyph);
  data->fxInkBottom = RoundToPixel(std::abs(Length(xform, XF_LTOFX, 0, ifi->rclFontBox.bottom)));
  data->fxInkTop = RoundToPixel(std::abs(Length(xform, XF_LTOFX, 0, ifi->rclFontBox.top)));
  // A 4096-unit vector is transformed and scaled by w / 4096 afterwards, which loses less to
  // rounding than transforming a short advance. With base.x 2458 and w 500 the product shifted by
  // 12 is 300, rounded to 304, or 19 pixels.
  const POINTL base = Apply(xform, XF_LTOFX, 4096, 0);
  const LONGLONG length = IntHypot(base.x, base.y);
  data->fxD = data->fxAB = static_cast<FIX>((((length * w) >> 12) + 8) & ~15LL);
  data->fxA = 0;
  data->hg = glyph;
  data->ptqD.x = ((((base.x * w) >> 12) + 8) & ~15LL) << 32;
  data->ptqD.y = ((((base.y * w) >> 12) + 8) & ~15LL) << 32;
}

POINTE Unit(XFORMOBJ* xform, LONG x, LONG y) {
  const POINTL p = Apply(xform, XF_LTOFX, x, y);
  const LONG length = IntHypot(p.x, p.y);
  // A degenerate transform gives a zero vector instead of a division by zero.
  if (length == 0) return POINTE{0, 0};
  return POINTE{FLOATL(p.x) / FLOATL(length), FLOATL(p.y) / FLOATL(length)};
}

LONG ExternalLeadingPoints(const IFIMETRICS* ifi, LONG points) {
  // Single bits are tested, so FF_MODERN (0x30) also ends here and never reaches the 0x20 case.
  if (ifi->jWinPitchAndFamily & 0x10) return 2;
  if (ifi->jWinPitchAndFamily & 0x20) return points <= 12 ? 2 : points == 13 ? 3 : 4;
  return points * 196 / 1000;
}

void DeviceMetrics(PDEV* pdev, XFORMOBJ* xform, const IFIMETRICS* ifi, FD_DEVICEMETRICS* m) {
  const LONG resolution = pdev->DevMode.devmode.oem.nResoV;
  const bool fixed = (ifi->jWinPitchAndFamily & 0x01) != 0;
  const bool shift_jis = ifi->jWinCharSet == SHIFTJIS_CHARSET;
  const bool dbcs_fixed = (ifi->flInfo & FM_INFO_DBCS_FIXED_PITCH) != 0;
  m->flRealizedType = 0;
  m->pteBase = Unit(xform, ifi->fwdUnitsPerEm, 0);
  m->pteSide = Unit(xform, 0, -ifi->fwdUnitsPerEm);
  const LONG pixels = std::abs(Length(xform, XF_LTOFX, 0, -ifi->fwdUnitsPerEm) >> 4);
  const LONG points = resolution > 0 ? pixels * 72 / resolution : 0;
  const LONG external = ExternalLeadingPoints(ifi, points);
  const ULONG c = ULONG(ifi->rclFontBox.top - ifi->rclFontBox.bottom - 1000) * ULONG(pixels) / 1000u * 16u;
  // The unsigned difference is cast back to LONG so that a shortfall shows up as negative and is
  // cleared below. At 600 dpi, 100 pixels are 12 points; 2 points of leading make 16 pixels, or
  // 256. A font box from -200 to 850 exceeds 1000 by 50, or 5 pixels, so c is 80 and 176 remains.
  LONG leading = LONG(ULONG((resolution > 0 ? external * resolution / 72 : 0) * 16) - c);
  if (leading < 0 || fixed || dbcs_fixed) leading = 0;
  m->lNonLinearExtLeading = leading;
  if (fixed || (shift_jis && dbcs_fixed)) m->lNonLinearIntLeading = 0;
  m->cxMax = ULONG(Length(xform, XF_LTOL, ifi->fwdMaxCharInc, 0));
  const bool constant = shift_jis ? (ifi->flInfo & FM_INFO_CONSTANT_WIDTH) != 0 : fixed;
  m->lD = constant ? LONG(m->cxMax) : 0;
  m->fxMaxAscender = RoundToPixel(Length(xform, XF_LTOFX, 0, ifi->rclFontBox.top));
  LONG d = std::abs(ifi->rclFontBox.bottom);
  if (fixed && (shift_jis || !dbcs_fixed)) {
    // For a bottom at or below zero this leaves 1000 - top, so ascender and descender together
    // span 1000 units: top 800 gives 200.
    d = d + ifi->rclFontBox.bottom - ifi->rclFontBox.top + 1000;
    if (d < 0) d = 0;
  }
  m->fxMaxDescender = RoundToPixel(Length(xform, XF_LTOFX, 0, d));
  m->ptlUnderline1 = Apply(xform, XF_LTOL, 0, -ifi->fwdUnderscorePosition);
  m->ptlStrikeOut = Apply(xform, XF_LTOL, 0, -ifi->fwdStrikeoutPosition);
  m->ptlULThickness = Apply(xform, XF_LTOL, 0, ifi->fwdUnderscoreSize);
  m->ptlSOThickness = Apply(xform, XF_LTOL, 0, ifi->fwdUnderscoreSize);
}

}  // namespace

LONG QueryDeviceFontData(PDEV* pdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data, PVOID metrics,
                         ULONG size) {
  const LONG error = LONG(FD_ERROR);
  if (font == nullptr) return error;
  DeviceFontEntry* entry = DeviceFontOf(pdev, font->iFace);
  XFORMOBJ* xform = FONTOBJ_pxoGetXform(font);
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  // The engine's metrics serve only for the family name check, which any table entry may satisfy;
  // the figures come from the entry of iFace.
  if (entry == nullptr || entry->pIfi == nullptr || xform == nullptr || ifi == nullptr || !IsKnownFamily(pdev, ifi))
    return error;
  // The entry is a packed record: its transform is copied in, not written
  // through a pointer that may be misaligned.
  XFORML transform{};
  XFORMOBJ_iGetXform(xform, &transform);
  std::memcpy(&entry->xform, &transform, sizeof transform);
  if (mode == QFD_GLYPHANDBITMAP) {
    if (data != nullptr) GlyphMetrics(xform, *entry, glyph, data);
    return 0;
  }
  if (mode == QFD_MAXEXTENTS) {
    // This test precedes the size check, so a caller may ask for the size with `size` 0.
    if (metrics == nullptr) return kDeviceMetricsSize;
    if (size < sizeof(FD_DEVICEMETRICS)) return error;
    DeviceMetrics(pdev, xform, entry->pIfi, static_cast<FD_DEVICEMETRICS*>(metrics));
    return kDeviceMetricsSize;
  }
  return error;
}

ULONG TransformNotionalLength(FONTOBJ*, XFORMOBJ* xform, LONG length) {
  const LONG l = Length(xform, XF_LTOFX, 0, -length) >> 4;
  return ULONG(l < 0 ? -l : l);
}
