// The road for a face without a file image: its tables through the
// platform's font data of a device context. The renderer has no device
// context of its own, so there this road sends nothing; tests give it one.
#include <plat/memory.h>

#include "text/truetype_download.h"

namespace {

HDC g_dc = nullptr;

constexpr WORD kUnmapped = 0xFFFF;

// The glyph of `code` in the first format-0 subtable; kUnmapped when none.
WORD LookupCmapFormat0(TrueTypeSource& source, WORD code) {
  WORD count = 0;
  if (!source.Word(kTagCmap, 2, &count)) return kUnmapped;
  for (DWORD i = 0; i < count; ++i) {
    DWORD at = 0;
    WORD format = 0;
    BYTE glyph = 0;
    if (!source.DWord(kTagCmap, 4 + i * 8 + 4, &at)) return kUnmapped;
    if (!source.Word(kTagCmap, at, &format) || format != 0) continue;
    return source.Read(kTagCmap, at + 6 + code, &glyph, 1) ? glyph : kUnmapped;
  }
  return kUnmapped;
}

WORD PlatformGlyph(WORD code) {
  const WCHAR unit = code;
  WORD glyph = kUnmapped;
  if (GetGlyphIndicesW(g_dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1) return kUnmapped;
  return glyph;
}

WORD GlyphOfCode(TrueTypeSource& source, const TrueTypeFontState& state, WORD code) {
  WORD glyph = kUnmapped;
  if (state.pCmap != nullptr && state.wEncodingId == 1) {
    glyph = PlatformGlyph(code);
    if (glyph == kUnmapped || glyph == 0) glyph = LookupCmapFormat4(state, code);
  } else if (state.pCmap != nullptr && (state.wEncodingId == 2 || state.wEncodingId == 5)) {
    glyph = LookupCmapFormat4(state, code);
  } else {
    glyph = PlatformGlyph(code);
  }
  if ((glyph == kUnmapped || glyph == 0) && code <= 0xFF) glyph = LookupCmapFormat0(source, code);
  return glyph == kUnmapped ? 0 : glyph;
}

}  // namespace

void SetTrueTypeFontDataDc(HDC dc) { g_dc = dc; }

void DownloadTrueTypeGlyphFromFontData(PDEV* pdev, const char* name, WORD code, BOOL first, DWORD,
                                       BOOL glyph_index) {
  if (g_dc == nullptr) return;
  TrueTypeFontDataSource source(g_dc);
  TrueTypeFontState state{};
  if (ReadTrueTypeDirectory(source, state) && ReadTrueTypeHeadAndMaxp(source, state)) {
    const WORD id = glyph_index ? code : GlyphOfCode(source, state, code);
    SendTrueTypeGlyph(pdev, source, state, name, code, id, first);
  }
  if (state.pCmap != nullptr) GlobalFree(state.pCmap);
}

void WriteTrueTypeHeaderSegmentFromFontData(PDEV* pdev) {
  if (g_dc == nullptr) return;
  TrueTypeFontDataSource source(g_dc);
  WriteTrueTypeHeaderSegmentFrom(pdev, source);
}
