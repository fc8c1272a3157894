// Fuzz target of the font download: the bytes are a font file image (a
// collection's too). The face is looked up, tested for TrueType download,
// its header segment written, and glyphs sent by code and by index; every
// block handed to the writers must lie wholly in memory the sanitizers know
// and keep the writers' size rules. The target stands alone: the stream
// writers and the few platform calls the download makes are its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/memory.h>

#include "text/download_fonts.h"
#include "textops/text_operators.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

volatile BYTE g_sink = 0;

void Touch(const BYTE* data, DWORD length) {
  for (DWORD i = 0; i < length; ++i) g_sink = BYTE(g_sink ^ data[i]);
}

// The metrics of the font whose family names a collection's face.
struct NamingMetrics {
  IFIMETRICS ifi{};
  char16_t family[12] = u"DejaVu Sans";
  NamingMetrics() {
    ifi.cjThis = sizeof *this;
    ifi.dpwszFamilyName = offsetof(NamingMetrics, family);
  }
};
NamingMetrics g_metrics;
FONTOBJ g_naming_font{};

}  // namespace

// The platform calls of the download.
extern "C" {
IFIMETRICS* FONTOBJ_pifi(FONTOBJ*) { return &g_metrics.ifi; }
DWORD GetFontData(HDC, DWORD, DWORD, PVOID, DWORD) { return GDI_ERROR; }
int WideCharToMultiByte(UINT, DWORD, LPCWSTR src, int, LPSTR dst, int dst_len, LPCSTR, LPBOOL) {
  if (dst_len < 2) return 0;
  if (*src < 0x80) {
    dst[0] = char(*src);
    return 1;
  }
  dst[0] = char(0x80 | (*src >> 9));
  dst[1] = char(*src);
  return 2;
}
HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) { return std::calloc(1, bytes ? bytes : 1); }
HGLOBAL GlobalFree(HGLOBAL block) {
  std::free(block);
  return nullptr;
}
}

// The writers the download calls, standing in for the stream encoders.
void WriteXLReadFontHeader(PDEV*, const BYTE* data, WORD length) { Touch(data, length); }

void WriteXLReadChar(PDEV*, const char* font_name, const BYTE* data, WORD length, WORD, const XLTrueTypeGlyph* truetype,
                     const XLBitmapGlyph*, BOOL bitmap) {
  Check(!bitmap && truetype != nullptr && font_name != nullptr);
  Check(length == 0 || (length >= 10 && DWORD(length) + 8 <= 0xFFFF));
  Touch(data, length);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  const BYTE* image = data;
  const DWORD image_size = DWORD(size);
  FONTOBJ* font = &g_naming_font;
  DWORD face = 0;
  if (image_size >= 4 && std::memcmp(image, "ttcf", 4) == 0)
    face = FindTrueTypeCollectionFace(nullptr, font, image, image_size);  // may lie outside a damaged image
  IsTrueTypeImageRefused(image, image_size, face);
  WriteTrueTypeHeaderSegment(nullptr, image, image_size, face);
  FONTOBJ glyphs{};  // a font object of its own: the download keeps its state there
  for (WORD code : {WORD(u'A'), WORD(u'a'), WORD(u'é'), WORD(0x6F22), WORD(u' '), WORD(0xFFFF)})
    DownloadTrueTypeGlyph(nullptr, &glyphs, "BPfuzz", code, code & 0x1F, FALSE, image, image_size, face, FALSE);
  for (WORD id = 0; id < 12; ++id)
    DownloadTrueTypeGlyph(nullptr, &glyphs, "BGfuzz", id, 0, FALSE, image, image_size, face, TRUE);
  DrvDestroyFont(&glyphs);
  Check(glyphs.pvConsumer == nullptr);
  return 0;
}
