// The font hooks over the device-font table. A foreign PDEV gets
// ERROR_INVALID_PARAMETER and the hook's empty answer.
#include "entry/renderer_entry.h"
#include "text/device_font_metrics.h"
#include "text/device_font_table.h"
#include "text/font_hooks.h"

namespace {

// Answers the graphics engine's questions about device fonts and tells it in which form to hand
// over glyphs. The hooks that take a PDEV pass it through Own first, and Refused turns a null
// result into an error code plus the hook's own empty answer. Font and glyph-set lookups then go
// to the device-font table by face number, while DrvGetGlyphMode decides from the font object's
// flags and metrics alone.
PDEV* Own(DHPDEV pdev) { return IsValidPdev(pdev) ? reinterpret_cast<PDEV*>(pdev) : nullptr; }

template <typename T>
T Refused(T answer) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return answer;
}

// Missing metrics count as weight 0, so they pass only when `lowest` is 0.
bool BoldOutlineWeight(FLONG type, const IFIMETRICS* ifi, BYTE lowest) {
  const BYTE weight = ifi != nullptr ? ifi->panose.bWeight : 0;
  return (type & FO_SIM_BOLD) && weight >= lowest && weight <= 4;
}

// The em height of an outline font in points, rounded up to whole points.
LONG OutlinePoints(PDEV* pdev, FONTOBJ* font, const IFIMETRICS* ifi) {
  const LONG resolution = pdev->DevMode.devmode.oem.nResoV;
  if (resolution <= 0 || ifi == nullptr) return 0;
  const LONG n = LONG(TransformNotionalLength(font, FONTOBJ_pxoGetXform(font), ifi->fwdUnitsPerEm));
  // The product is in tenths of a point, and adding 9 before the division rounds up: 833 pixels at
  // 600 dpi give 999 tenths, then 1008 / 10 = 100 points.
  return (n * 720 / resolution + 9) / 10;
}

}  // namespace

IFIMETRICS* DrvQueryFont(DHPDEV dhpdev, ULONG_PTR, ULONG face, ULONG_PTR* id) {
  // Cleared before the PDEV check, so a refused call leaves 0 here too.
  if (id != nullptr) *id = 0;
  PDEV* pdev = Own(dhpdev);
  if (pdev == nullptr) return Refused<IFIMETRICS*>(nullptr);
  const DeviceFontEntry* entry = DeviceFontOf(pdev, face);
  return entry != nullptr ? entry->pIfi : nullptr;
}

PVOID DrvQueryFontTree(DHPDEV dhpdev, ULONG_PTR, ULONG face, ULONG mode, ULONG_PTR* id) {
  if (id != nullptr) *id = 0;
  PDEV* pdev = Own(dhpdev);
  if (pdev == nullptr) return Refused<PVOID>(nullptr);
  const DeviceFontEntry* entry = DeviceFontOf(pdev, face);
  return mode == QFT_GLYPHSET && entry != nullptr ? entry->pGlyphSet : nullptr;
}

LONG DrvQueryFontData(DHPDEV dhpdev, FONTOBJ* font, ULONG mode, HGLYPH glyph, GLYPHDATA* data, PVOID buffer,
                      ULONG size) {
  PDEV* pdev = Own(dhpdev);
  if (pdev == nullptr) return Refused(LONG(GDI_ERROR));
  return QueryDeviceFontData(pdev, font, mode, glyph, data, buffer, size);
}

LONG DrvQueryTrueTypeOutline(DHPDEV pdev, FONTOBJ*, HGLYPH, BOOL, GLYPHDATA*, ULONG, PVOID) {
  return Own(pdev) ? 0 : Refused(LONG(GDI_ERROR));
}

ULONG DrvGetGlyphMode(DHPDEV dhpdev, FONTOBJ* font) {
  PDEV* pdev = Own(dhpdev);
  if (pdev == nullptr) return Refused(ULONG(FO_HGLYPHS));
  if (font == nullptr) return FO_HGLYPHS;
  const FLONG type = font->flFontType;
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  const bool outline = (type & FO_POSTSCRIPT) || (ifi != nullptr && (ifi->flInfo & FM_INFO_TECH_TYPE1));
  if (type & FO_DBCS_FONT) {
    // The order of the tests matters. Double-byte fonts outside Shift-JIS leave here as bitmaps,
    // whatever their other flags, while Shift-JIS fonts that are not light simulated bold fall
    // through to the tests below.
    if (ifi == nullptr || ifi->jWinCharSet != SHIFTJIS_CHARSET) return FO_GLYPHBITS;
    if (BoldOutlineWeight(type, ifi, 2)) return FO_PATHOBJ;
  }
  if (type & FO_TYPE_RASTER) return FO_PATHOBJ;
  if (type & (FO_TYPE_DEVICE | FO_TYPE_TRUETYPE)) return BoldOutlineWeight(type, ifi, 2) ? FO_PATHOBJ : FO_HGLYPHS;
  if (outline) {
    if (OutlinePoints(pdev, font, ifi) >= 100) return FO_PATHOBJ;
    // With 0 as the lowest weight, a simulated bold font without metrics or with an unset weight
    // also goes as paths, unlike in the device and TrueType case above.
    return BoldOutlineWeight(type, ifi, 0) ? FO_PATHOBJ : FO_HGLYPHS;
  }
  if (type & FO_TYPE_OPENTYPE) return FO_HGLYPHS;
  return font->iTTUniq == 0 ? FO_PATHOBJ : FO_HGLYPHS;
}
