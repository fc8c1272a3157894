// Pixel access of bitmaps at 1, 4, 8, 24 and 32 bits, and Cairo surfaces.
#include <climits>
#include <cstring>

#include "bitmaps.h"

namespace plat::gdi {

// Lays out pixel memory and translates between stored values, colours and Cairo images. MakeBitmap
// allocates zeroed rows padded to 4 bytes, so 10 pixels at 24 bits take 32 bytes instead of 30.
// RowOf hides whether rows run bottom-up, RawPixel and SetRawPixel pack and unpack values on top
// of it, and PixelColour and SetPixelColour add the palette for 8 bits and below. ExportSurface,
// ImportSurface and WritePng go through these colour functions, so they need no code for single
// depths.
std::shared_ptr<Bitmap> MakeBitmap(LONG width, LONG height, WORD bpp, std::vector<RGBQUAD> palette, bool bottomUp) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->type = OBJ_BITMAP;
  bitmap->rec.width = width;
  bitmap->rec.height = height;
  bitmap->rec.bitsPerPixel = bpp;
  bitmap->rec.stride = ((static_cast<DWORD>(width) * bpp + 31) / 32) * 4;
  bitmap->rec.palette = std::move(palette);
  bitmap->rec.bits.assign(static_cast<size_t>(bitmap->rec.stride) * static_cast<size_t>(height), 0);
  bitmap->bottomUp = bottomUp;
  return bitmap;
}

// Index 0 is black and 1 is white. The mono flag is set only here, so a 1-bit bitmap from
// BitmapFromDib keeps its own colour table and is not marked.
std::shared_ptr<Bitmap> MakeMonoBitmap(LONG width, LONG height) {
  auto bitmap = MakeBitmap(width, height, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}, false);
  bitmap->mono = true;
  return bitmap;
}

DIBSECTION DescribeBitmap(const Bitmap& bitmap) {
  DIBSECTION ds{};
  const BitmapRecord& r = bitmap.rec;
  ds.dsBm.bmWidth = r.width;
  ds.dsBm.bmHeight = r.height;
  // Device bitmaps report WORD-aligned rows; DIB sections their DWORD-aligned rows.
  ds.dsBm.bmWidthBytes = bitmap.dibSection ? static_cast<LONG>(r.stride) : ((r.width * r.bitsPerPixel + 15) / 16) * 2;
  ds.dsBm.bmPlanes = 1;
  ds.dsBm.bmBitsPixel = r.bitsPerPixel;
  // Only DIB sections expose their memory. The pointer leads to the live pixels, not a copy, hence
  // the const_cast.
  ds.dsBm.bmBits = bitmap.dibSection ? const_cast<BYTE*>(r.bits.data()) : nullptr;
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  ds.dsBmih.biWidth = r.width;
  // A negative height marks top-down rows, the same convention BitmapFromDib reads.
  ds.dsBmih.biHeight = bitmap.bottomUp ? r.height : -r.height;
  ds.dsBmih.biPlanes = 1;
  ds.dsBmih.biBitCount = r.bitsPerPixel;
  ds.dsBmih.biCompression = BI_RGB;
  ds.dsBmih.biSizeImage = static_cast<DWORD>(r.bits.size());
  ds.dsBmih.biClrUsed = static_cast<DWORD>(r.palette.size());
  return ds;
}

namespace {

// Takes y from the top: in a bottom-up bitmap of 10 rows, y 0 is memory row 9. It checks no range,
// so callers must do that first.
BYTE* RowOf(Bitmap& bitmap, LONG y) {
  const LONG row = bitmap.bottomUp ? bitmap.rec.height - 1 - y : y;
  return bitmap.rec.bits.data() + static_cast<size_t>(row) * bitmap.rec.stride;
}
const BYTE* RowOf(const Bitmap& bitmap, LONG y) { return RowOf(const_cast<Bitmap&>(bitmap), y); }

}  // namespace

DWORD RawPixel(const Bitmap& bitmap, LONG x, LONG y) {
  if (x < 0 || y < 0 || x >= bitmap.rec.width || y >= bitmap.rec.height) return 0;
  const BYTE* row = RowOf(bitmap, y);
  const int bpp = bitmap.rec.bitsPerPixel;
  switch (bpp) {
    case 1: case 4: case 8: {
      const int bit = x * bpp;
      // The leftmost pixel sits in the highest bits. At 4 bits, x 3 starts at bit 12, which is
      // byte 1 with shift 0, the low half.
      return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
    }
    case 24: case 32: {
      const BYTE* p = row + static_cast<size_t>(x) * (bpp / 8);
      // Memory holds blue, green, red; a fourth byte at 32 bits is ignored.
      return RGB(p[2], p[1], p[0]);
    }
    default: return 0;
  }
}

void SetRawPixel(Bitmap& bitmap, LONG x, LONG y, DWORD value) {
  if (x < 0 || y < 0 || x >= bitmap.rec.width || y >= bitmap.rec.height) return;
  BYTE* row = RowOf(bitmap, y);
  const int bpp = bitmap.rec.bitsPerPixel;
  switch (bpp) {
    case 1: case 4: case 8: {
      const int bit = x * bpp;
      const int shift = 8 - bpp - bit % 8;
      const BYTE mask = static_cast<BYTE>(((1 << bpp) - 1) << shift);
      // Replaces only this pixel's bits and keeps its neighbours in the same byte. At 4 bits, x 2
      // gives mask 0xF0 in byte 1; value bits beyond the depth are dropped.
      row[bit / 8] = static_cast<BYTE>((row[bit / 8] & ~mask) | ((value << shift) & mask));
      break;
    }
    case 24: case 32: {
      BYTE* p = row + static_cast<size_t>(x) * (bpp / 8);
      p[0] = GetBValue(value);
      p[1] = GetGValue(value);
      p[2] = GetRValue(value);
      if (bpp == 32) p[3] = 0;
      break;
    }
    default: break;
  }
}

BYTE NearestIndex(const std::vector<RGBQUAD>& palette, COLORREF colour) {
  int best = 0;
  long best_distance = LONG_MAX;
  for (size_t i = 0; i < palette.size(); ++i) {
    const long dr = palette[i].rgbRed - GetRValue(colour);
    const long dg = palette[i].rgbGreen - GetGValue(colour);
    const long db = palette[i].rgbBlue - GetBValue(colour);
    const long distance = dr * dr + dg * dg + db * db;
    // Strictly less, so the lowest index wins among equal distances. An empty palette yields 0.
    if (distance < best_distance) {
      best = static_cast<int>(i);
      best_distance = distance;
    }
  }
  return static_cast<BYTE>(best);
}

COLORREF PixelColour(const Bitmap& bitmap, LONG x, LONG y) {
  const DWORD raw = RawPixel(bitmap, x, y);
  if (bitmap.rec.bitsPerPixel > 8) return raw;
  // A palette may be shorter than the depth allows, so an index past its end reads as black.
  return raw < bitmap.rec.palette.size() ? QuadColour(bitmap.rec.palette[raw]) : 0;
}

void SetPixelColour(Bitmap& bitmap, LONG x, LONG y, COLORREF colour) {
  // Drops the high byte, so a PALETTERGB value is matched as plain RGB.
  colour &= 0xFFFFFF;
  SetRawPixel(bitmap, x, y, bitmap.rec.bitsPerPixel > 8 ? colour : NearestIndex(bitmap.rec.palette, colour));
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ExportSurface(const Bitmap& bitmap, const RECT& area) {
  const LONG w = area.right - area.left, h = area.bottom - area.top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (LONG y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (LONG x = 0; x < w; ++x) {
      const COLORREF c = PixelColour(bitmap, area.left + x, area.top + y);
      // COLORREF keeps red in the low byte while ARGB32 keeps it above green and blue, so 0x0000FF
      // becomes 0xFFFF0000. With full alpha, premultiplied and plain colours are the same.
      row[x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  // Cairo has to be told that the pixels were written behind its back.
  cairo_surface_mark_dirty(surface);
  return surface;
}

// `before` must match `surface` in size and format, because one stride serves both. When it is
// null, each pixel of the area is written.
void ImportSurface(Bitmap& bitmap, const RECT& area, cairo_surface_t* surface, cairo_surface_t* before) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const unsigned char* old = before ? cairo_image_surface_get_data(before) : nullptr;
  const int stride = cairo_image_surface_get_stride(surface);
  for (LONG y = 0; y < area.bottom - area.top; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    auto* old_row = old ? reinterpret_cast<const std::uint32_t*>(old + static_cast<size_t>(y) * stride) : nullptr;
    for (LONG x = 0; x < area.right - area.left; ++x) {
      // Rewriting an unchanged pixel could change its index: with the same colour at 3 and 7,
      // NearestIndex would turn a 7 into 3.
      if (old_row && old_row[x] == row[x]) continue;
      const std::uint32_t v = row[x];
      SetPixelColour(bitmap, area.left + x, area.top + y, RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
  }
}

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file) {
  // Empty bitmaps are refused before a surface exists; past this point the surface is destroyed
  // whether or not the write succeeds.
  if (bitmap.rec.width <= 0 || bitmap.rec.height <= 0) return false;
  cairo_surface_t* surface = ExportSurface(bitmap, RECT{0, 0, bitmap.rec.width, bitmap.rec.height});
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace plat::gdi
