// TrueType glyphs downloaded as outlines: the glyph's data from glyf with
// its horizontal metrics, and the components of a composite glyph after it,
// each under code 0xFFFF. Components are followed at most 8 levels deep and
// each glyph goes once per character, so a glyph naming itself or a cycle
// of glyphs ends. A glyph whose loca range is reversed or leaves glyf, whose
// component records run past its data, or whose data with their header do
// not fit the character header's 16-bit size, is not sent.
#include <cstring>
#include <vector>

#include "text/truetype_download.h"
#include "textops/text_operators.h"

namespace {

constexpr DWORD kGlyphHeaderSize = 10;
constexpr DWORD kMaxGlyphData = 0xFFFF - 8;  // the character header counts data + 8 bytes
constexpr int kMaxComponentDepth = 8;

constexpr WORD kArgsAreWords = 0x0001;
constexpr WORD kHaveScale = 0x0008;
constexpr WORD kMoreComponents = 0x0020;
constexpr WORD kHaveXYScale = 0x0040;
constexpr WORD kHaveTwoByTwo = 0x0080;
constexpr WORD kUseMyMetrics = 0x0200;

WORD BigEndian(const BYTE* p) { return WORD(p[0] << 8 | p[1]); }

// The glyph ids a composite glyph's records name, in order; false when a
// record runs past the glyph's data. USE_MY_METRICS is cleared in `data`:
// the composite goes with its own metrics in its character header, and a
// printer keeps no metrics of a component sent under 0xFFFF, so a composite
// that took a component's would be placed by none and shift left by the
// component's side bearing.
bool ComponentIds(std::vector<BYTE>& data, std::vector<WORD>* ids) {
  size_t at = kGlyphHeaderSize;
  for (;;) {
    if (at + 4 > data.size()) return false;
    const WORD flags = BigEndian(&data[at]);
    ids->push_back(BigEndian(&data[at + 2]));
    if (flags & kUseMyMetrics) data[at] = BYTE((flags & ~kUseMyMetrics) >> 8);
    at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHaveScale) at += 2;
    else if (flags & kHaveXYScale) at += 4;
    else if (flags & kHaveTwoByTwo) at += 8;
    if (at > data.size()) return false;
    if (!(flags & kMoreComponents)) return true;
  }
}

// Left side bearing and advance width as the file stores them (big-endian):
// from hmtx, a glyph past numberOfHMetrics taking the last advance and its
// own entry of the bearings that follow; without hmtx, the glyph's xMin and
// xMax.
void Metrics(TrueTypeSource& source, const TrueTypeFontState& state, WORD id, const BYTE* header,
             XLTrueTypeGlyph* record) {
  BYTE advance[2], bearing[2];
  const DWORD n = state.nHMetrics;
  bool found = false;
  if (n != 0 && id < n) {
    found = source.Read(kTagHmtx, DWORD(id) * 4, advance, 2) && source.Read(kTagHmtx, DWORD(id) * 4 + 2, bearing, 2);
  } else if (n != 0) {
    found = source.Read(kTagHmtx, (n - 1) * 4, advance, 2) &&
            source.Read(kTagHmtx, n * 4 + (DWORD(id) - n) * 2, bearing, 2);
  }
  if (!found) {
    std::memcpy(bearing, header + 2, 2);
    std::memcpy(advance, header + 6, 2);
  }
  std::memcpy(&record->wFirst, bearing, 2);
  std::memcpy(&record->wSecond, advance, 2);
}

struct GlyphSender {
  PDEV* pdev;
  TrueTypeSource& source;
  const TrueTypeFontState& state;
  const char* name;
  std::vector<WORD> sent;  // glyphs of this character already sent

  void Send(WORD code, WORD id, bool first, bool component, int depth) {
    if (id >= state.nGlyphs) return;
    for (WORD done : sent)
      if (done == id) return;
    sent.push_back(id);
    DWORD offset = 0, length = 0;
    if (!GetLocaEntry(source, state, id, &offset, &length)) return;
    XLTrueTypeGlyph record{};
    record.dwFirstMarker = first ? 1 : 0;
    record.dwSecondMarker = component ? 1 : 0;
    record.wGlyphIndex = id;
    if (length == 0) {
      WriteXLReadChar(pdev, name, nullptr, 0, code, &record, nullptr, FALSE);
      return;
    }
    if (length < kGlyphHeaderSize || length > kMaxGlyphData) return;
    std::vector<BYTE> data(length);
    if (!source.Read(kTagGlyf, offset, data.data(), length)) return;
    std::vector<WORD> components;
    const bool composite = SHORT(BigEndian(data.data())) < 0;
    if (composite && !ComponentIds(data, &components)) return;
    Metrics(source, state, id, data.data(), &record);
    WriteXLReadChar(pdev, name, data.data(), WORD(length), code, &record, nullptr, FALSE);
    if (depth >= kMaxComponentDepth) return;
    for (WORD component_id : components) Send(component_id, component_id, false, true, depth + 1);
  }
};

}  // namespace

BOOL ReadTrueTypeHeadAndMaxp(TrueTypeSource& source, TrueTypeFontState& state) {
  if (state.bInitialised) return TRUE;
  const DWORD head = source.Length(kTagHead);
  WORD format = 0, glyphs = 0;
  if (head < 54 || !source.Word(kTagHead, head - 4, &format) || !source.Word(kTagMaxp, 4, &glyphs)) return FALSE;
  state.wIndexToLocFormat = format;
  state.nGlyphs = glyphs;
  state.bInitialised = 1;
  return TRUE;
}

BOOL GetLocaEntry(TrueTypeSource& source, const TrueTypeFontState& state, WORD id, DWORD* offset, DWORD* length) {
  DWORD start = 0, end = 0;
  if (state.wIndexToLocFormat == 0) {
    WORD a = 0, b = 0;
    if (!source.Word(kTagLoca, DWORD(id) * 2, &a) || !source.Word(kTagLoca, DWORD(id) * 2 + 2, &b)) return FALSE;
    start = DWORD(a) * 2;
    end = DWORD(b) * 2;
  } else {
    if (!source.DWord(kTagLoca, DWORD(id) * 4, &start) || !source.DWord(kTagLoca, DWORD(id) * 4 + 4, &end))
      return FALSE;
  }
  const DWORD glyf = source.Length(kTagGlyf);
  if (end < start || end > glyf) return FALSE;
  *offset = start;
  *length = end - start;
  return TRUE;
}

void SendTrueTypeGlyph(PDEV* pdev, TrueTypeSource& source, const TrueTypeFontState& state, const char* name,
                       WORD code, WORD id, BOOL first) {
  GlyphSender sender{pdev, source, state, name, {}};
  sender.Send(code, id, first != FALSE, false, 0);
}

void DownloadTrueTypeGlyph(PDEV* pdev, FONTOBJ* font, const char* name, WORD code, HGLYPH glyph, BOOL first,
                           const BYTE* image, DWORD image_size, DWORD face_offset, BOOL glyph_index) {
  if (image == nullptr || font == nullptr) return;
  TrueTypeFontState* state = TrueTypeStateOf(font);
  if (state == nullptr) return;
  TrueTypeImageSource source(image, image_size, face_offset, state);
  if (!ReadTrueTypeDirectory(source, *state)) return;
  WORD id = code;
  if (!glyph_index) {
    id = LookupCmapFormat4(*state, code);
    if (id == 0) id = WORD(glyph);
  }
  if (!ReadTrueTypeHeadAndMaxp(source, *state)) return;
  SendTrueTypeGlyph(pdev, source, *state, name, code, id, first);
}
