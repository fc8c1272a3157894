// Packed DIB decoding: BI_RGB at 1, 4, 8, 24 and 32 bits.
#include <cstring>

#include "dib.h"

namespace plat::res {

// Every check comes before the first write to `out`, so a refused block leaves the record
// unchanged.
bool DecodeDib(const BYTE* data, DWORD size, int height_factor, BitmapRecord& out) {
  BITMAPINFOHEADER header;
  if (size < sizeof header) return false;
  // Copied out because `data` need not be aligned for the header's fields.
  std::memcpy(&header, data, sizeof header);
  const WORD bpp = header.biBitCount;
  if (header.biSize < sizeof header || header.biSize > size || header.biCompression != BI_RGB ||
      header.biWidth <= 0 || header.biWidth > 0x8000 || header.biHeight == 0 ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) {
    return false;
  }
  const bool top_down = header.biHeight < 0;
  // An icon image with biHeight 64 and factor 2 has 32 colour rows; the mask rows are not decoded.
  const LONG height = (top_down ? -header.biHeight : header.biHeight) / height_factor;
  if (height <= 0 || height > 0x8000) return false;
  // A zero count means the full palette up to 8 bits, 16 entries at 4 bits for example; at greater
  // depths it means none.
  const DWORD colours = bpp <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << bpp)) : header.biClrUsed;
  if (colours > 256) return false;
  // Rows are padded to whole DWORDs: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
  // DWORDs, 32 bytes.
  const DWORD stride = ((static_cast<DWORD>(header.biWidth) * bpp + 31) / 32) * 4;
  const DWORD bits_at = header.biSize + colours * 4;
  // The first test keeps the subtraction from wrapping below zero, and the 64-bit product cannot
  // overflow.
  if (bits_at > size || static_cast<uint64_t>(stride) * height > size - bits_at) return false;
  out.width = header.biWidth;
  out.height = height;
  out.bitsPerPixel = bpp;
  out.stride = stride;
  out.palette.resize(colours);
  std::memcpy(out.palette.data(), data + header.biSize, colours * 4);
  out.bits.resize(static_cast<size_t>(stride) * height);
  // Icons keep the colour rows first in the file's order: bottom-up rows of the
  // doubled height start with the colour image's last row.
  for (LONG row = 0; row < height; ++row) {
    // In a bottom-up file of 32 rows, output row 0 comes from row 31.
    const LONG source = top_down ? row : height - 1 - row;
    std::memcpy(out.bits.data() + static_cast<size_t>(row) * stride, data + bits_at + static_cast<size_t>(source) * stride,
                stride);
  }
  return true;
}

}  // namespace plat::res
