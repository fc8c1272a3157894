// Text as outlines: measuring a string by its ABC widths and drawing each of
// its visible characters as a filled path.
#include <locale.h>
#include <wctype.h>

#include <memory>

#include <plat/memory.h>

#include "separator/separator_page.h"

namespace {

constexpr WCHAR kProlongedSoundMark = 0x30FC;

int CharWidth(HDC dc, WCHAR ch, LONG* width) {
  ABC abc{};
  if (!GetCharABCWidthsW(dc, ch, ch, &abc)) return 0;
  *width = abc.abcA + LONG(abc.abcB) + abc.abcC;
  return 1;
}

// The Unicode character classes, freed when the module is unloaded (a
// spooler loads and unloads it many times).
struct UnicodeClasses {
  locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  ~UnicodeClasses() {
    if (locale != locale_t(0)) freelocale(locale);
  }
};

// Printable and not white space by the Unicode classes, whatever the
// process's locale.
bool IsDrawnCharacter(WCHAR ch) {
  static const UnicodeClasses unicode;
  if (ch == kProlongedSoundMark) return true;
  if (unicode.locale != locale_t(0)) return iswprint_l(ch, unicode.locale) && !iswspace_l(ch, unicode.locale);
  return iswprint(ch) && !iswspace(ch);
}

struct GlobalBlock {
  HGLOBAL block;
  ~GlobalBlock() {
    if (block != nullptr) GlobalFree(block);
  }
};

}  // namespace

int MeasureStringWidth(HDC dc, LPCWSTR text, LONG* width) {
  if (dc == nullptr || text == nullptr || width == nullptr) return 0;
  LONG total = 0;
  for (; *text != 0; ++text) {
    LONG w = 0;
    if (!CharWidth(dc, *text, &w)) return 0;
    total += w;
  }
  *width = total;
  return 1;
}

int DrawStringOutlines(PDEV* pdev, HDC dc, LPCWSTR text, LONG base, LONG x, LONG y) {
  if (pdev == nullptr || dc == nullptr || text == nullptr) return 0;
  SHORT advance = 0;
  for (; *text != 0; ++text) {
    if (IsDrawnCharacter(*text) && !DrawGlyphOutline(pdev, dc, *text, base, x + advance, y)) return 0;
    LONG w = 0;
    if (!CharWidth(dc, *text, &w)) return 0;
    advance = SHORT(advance + w);
  }
  return 1;
}

int DrawGlyphOutline(PDEV* pdev, HDC dc, WCHAR ch, LONG base, LONG x, LONG y) {
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS metrics{};
  const DWORD size = GetGlyphOutlineW(dc, ch, GGO_NATIVE, &metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return 0;
  if (size == 0) return 1;
  GlobalBlock buffer{GlobalAlloc(GPTR, size)};
  if (buffer.block == nullptr) return 0;
  auto* bytes = static_cast<BYTE*>(buffer.block);
  if (GetGlyphOutlineW(dc, ch, GGO_NATIVE, &metrics, size, bytes, &identity) != size) return 0;
  return OutlineToXLPath(pdev, bytes, size, base, x, y);
}
