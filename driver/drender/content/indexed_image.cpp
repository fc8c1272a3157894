// The white test of a row of palette indices: a palette that is all white
// or all colour decides at once; a mixed one asks whether the row uses one
// of its coloured entries.
#include "content/page_content.h"
#include "xl/xl_encoder.h"

namespace {

constexpr BYTE kRgbColorSpace = 2;

bool IsWhiteEntry(const BYTE* palette, DWORD index, bool rgb) {
  return rgb ? IsWhiteTriple(palette + index * 3) : IsWhiteByte(palette[index]);
}

// The index of pixel `i` of a row of the image kind.
DWORD PixelIndex(const BYTE* row, DWORD i, int kind) {
  if (kind == XL_IMAGE_1BPP) return (row[i / 8] >> (7 - i % 8)) & 1;
  if (kind == XL_IMAGE_4BPP) return (i % 2 == 0) ? row[i / 2] >> 4 : row[i / 2] & 0x0F;
  return row[i];
}

// How many pixels of the kind a row of `bits` bits holds, within its bytes.
DWORD PixelCount(DWORD row_bytes, int kind, DWORD bits) {
  switch (kind) {
    case XL_IMAGE_1BPP: return bits < row_bytes * 8 ? bits : row_bytes * 8;
    case XL_IMAGE_4BPP: return bits / 4 < row_bytes * 2 ? bits / 4 : row_bytes * 2;
    case XL_IMAGE_8BPP: return bits / 8 < row_bytes ? bits / 8 : row_bytes;
    default: return 0;
  }
}

bool RowUsesEntry(const BYTE* row, DWORD pixels, int kind, DWORD entry) {
  for (DWORD i = 0; i < pixels; ++i)
    if (PixelIndex(row, i, kind) == entry) return true;
  return false;
}

}  // namespace

int IsNonWhiteIndexedImage(const PDEV* pdev, const BYTE* row, DWORD row_bytes, BYTE color_space,
                           const BYTE* palette, DWORD palette_length, int image_kind, DWORD bits) {
  if (pdev->dwPageContent & PAGE_CONTENT_IMAGE) return 1;
  const bool rgb = color_space == kRgbColorSpace;
  const DWORD entries = palette == nullptr ? 0 : rgb ? palette_length / 3 : palette_length;
  DWORD white = 0;
  for (DWORD e = 0; e < entries; ++e) white += IsWhiteEntry(palette, e, rgb) ? 1 : 0;
  if (white == entries) return 0;
  if (white == 0) return 1;
  if (row == nullptr) return 0;
  const DWORD pixels = PixelCount(row_bytes, image_kind, bits);
  for (DWORD e = 0; e < entries; ++e)
    if (!IsWhiteEntry(palette, e, rgb) && RowUsesEntry(row, pixels, image_kind, e)) return 1;
  return 0;
}
