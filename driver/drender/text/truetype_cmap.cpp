// Character codes to glyph ids through the face's first format-4 cmap
// subtable, which the font object keeps a copy of. Shift-JIS (encoding 2)
// and Wansung (encoding 5) subtables are indexed by the code page's bytes of
// a character.
#include <plat/codepage.h>
#include <plat/memory.h>

#include "text/truetype_download.h"

namespace {

constexpr WORD kFormat4 = 4;
constexpr DWORD kRecordsAt = 4;
constexpr DWORD kRecordSize = 8;

WORD At(const BYTE* p, DWORD offset) { return WORD(p[offset] << 8 | p[offset + 1]); }

// The code page's bytes of `code` as one number: a single byte, or lead
// byte × 256 + trail byte; 0 when the code page has no bytes for it.
WORD CodePageCode(UINT code_page, WORD code) {
  const WCHAR unit = code;
  char bytes[2] = {};
  const int n = WideCharToMultiByte(code_page, 0, &unit, 1, bytes, 2, nullptr, nullptr);
  if (n == 1) return BYTE(bytes[0]);
  if (n == 2) return WORD(BYTE(bytes[0]) << 8 | BYTE(bytes[1]));
  return 0;
}

// Keeps a copy of the subtable at `at` of cmap when it is a format-4
// subtable whose arrays lie inside it. FALSE only when the copy cannot be
// allocated.
BOOL KeepFormat4(TrueTypeSource& source, TrueTypeFontState& state, DWORD at, WORD encoding) {
  WORD length = 0, seg_x2 = 0;
  if (!source.Word(kTagCmap, at + 2, &length) || !source.Word(kTagCmap, at + 6, &seg_x2)) return TRUE;
  if (seg_x2 == 0 || seg_x2 % 2 != 0 || 16 + 4 * DWORD(seg_x2) > length) return TRUE;
  auto* copy = static_cast<BYTE*>(AllocateTrueTypeBlock(length));
  if (copy == nullptr) return FALSE;
  if (!source.Read(kTagCmap, at, copy, length)) {
    GlobalFree(copy);
    return TRUE;
  }
  state.pCmap = copy;
  state.cbCmap = length;
  state.nSegCountX2 = seg_x2;
  state.nSegments = WORD(seg_x2 / 2);
  state.wEndCountAt = 14;
  state.wStartCountAt = WORD(16 + seg_x2);
  state.wIdDeltaAt = WORD(16 + 2 * seg_x2);
  state.wEncodingId = encoding;
  return TRUE;
}

BOOL ChooseCmap(TrueTypeSource& source, TrueTypeFontState& state) {
  WORD count = 0;
  if (!source.Word(kTagCmap, 2, &count)) return TRUE;
  for (DWORD i = 0; i < count; ++i) {
    const DWORD record = kRecordsAt + i * kRecordSize;
    WORD encoding = 0, format = 0;
    DWORD at = 0;
    if (!source.Word(kTagCmap, record + 2, &encoding) || !source.DWord(kTagCmap, record + 4, &at)) return TRUE;
    if (!source.Word(kTagCmap, at, &format) || format != kFormat4) continue;
    return KeepFormat4(source, state, at, encoding);
  }
  return TRUE;
}

}  // namespace

BOOL ReadTrueTypeDirectory(TrueTypeSource& source, TrueTypeFontState& state) {
  if (state.bDirectoryRead) return TRUE;
  WORD metrics = 0;
  if (source.Length(kTagHmtx) != 0 && source.Word(kTagHhea, 34, &metrics)) state.nHMetrics = metrics;
  if (!ChooseCmap(source, state)) return FALSE;
  state.bDirectoryRead = 1;
  return TRUE;
}

WORD LookupCmapFormat4(const TrueTypeFontState& state, WORD code) {
  const BYTE* cmap = state.pCmap;
  if (cmap == nullptr) return 0;
  WORD c = code;
  if (state.wEncodingId == 2 && code > 0x7E) c = CodePageCode(932, code);
  if (state.wEncodingId == 5 && code > 0x7E) c = CodePageCode(CP_ACP, code);
  const DWORD range_at = DWORD(state.wIdDeltaAt) + state.nSegCountX2;
  for (DWORD j = 0; j < state.nSegments; ++j) {
    const WORD end = At(cmap, state.wEndCountAt + 2 * j);
    const WORD start = At(cmap, state.wStartCountAt + 2 * j);
    if (c > end || c < start) continue;
    const WORD delta = At(cmap, state.wIdDeltaAt + 2 * j);
    const DWORD range_offset_at = range_at + 2 * j;
    const WORD range_offset = At(cmap, range_offset_at);
    if (range_offset == 0) return WORD(c + delta);
    const DWORD glyph_at = range_offset_at + range_offset + 2 * DWORD(c - start);
    if (glyph_at + 2 > state.cbCmap) return 0;
    const WORD glyph = At(cmap, glyph_at);
    return glyph == 0 ? 0 : WORD(glyph + delta);
  }
  return 0;
}
