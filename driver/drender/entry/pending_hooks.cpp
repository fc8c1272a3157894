// Hooks whose work is built with the escapes and the font code; each of
// those replaces its own here.
#include <plat/wingdi.h>

#include "entry/pending_hooks.h"
#include "entry/renderer_entry.h"

namespace {

PDEV* Own(DHPDEV pdev) { return IsValidPdev(pdev) ? reinterpret_cast<PDEV*>(pdev) : nullptr; }

// A foreign PDEV: the error and the given answer.
template <typename T>
T Refused(T answer) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return answer;
}

}  // namespace

ULONG DrvEscape(SURFOBJ* surface, ULONG, ULONG, PVOID, ULONG, PVOID) {
  return PdevOfSurface(surface) ? 0 : Refused(0UL);
}

IFIMETRICS* DrvQueryFont(DHPDEV pdev, ULONG_PTR, ULONG, ULONG_PTR* id) {
  if (id != nullptr) *id = 0;
  return Own(pdev) ? nullptr : Refused<IFIMETRICS*>(nullptr);
}

PVOID DrvQueryFontTree(DHPDEV pdev, ULONG_PTR, ULONG, ULONG, ULONG_PTR* id) {
  if (id != nullptr) *id = 0;
  return Own(pdev) ? nullptr : Refused<PVOID>(nullptr);
}

LONG DrvQueryFontData(DHPDEV pdev, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID, ULONG) {
  return Own(pdev) ? LONG(GDI_ERROR) : Refused(LONG(GDI_ERROR));
}

LONG DrvQueryTrueTypeOutline(DHPDEV pdev, FONTOBJ*, HGLYPH, BOOL, GLYPHDATA*, ULONG, PVOID) {
  return Own(pdev) ? 0 : Refused(LONG(GDI_ERROR));
}

void DrvDestroyFont(FONTOBJ*) {}

ULONG DrvGetGlyphMode(DHPDEV pdev, FONTOBJ*) { return Own(pdev) ? ULONG(FO_HGLYPHS) : Refused(ULONG(FO_HGLYPHS)); }

void LoadDeviceFonts(PDEV* pdev) { pdev->pDeviceFontTable = nullptr; }

void FreeDeviceFonts(PDEV* pdev) { pdev->pDeviceFontTable = nullptr; }
