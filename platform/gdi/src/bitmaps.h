// Pixels of bitmaps: making them, reading and writing one pixel as a colour
// or a palette index, and moving them to and from Cairo image surfaces.
#pragma once

#include <cairo.h>

#include "objects.h"

namespace plat::gdi {

std::shared_ptr<Bitmap> MakeBitmap(LONG width, LONG height, WORD bpp, std::vector<RGBQUAD> palette, bool bottomUp);
std::shared_ptr<Bitmap> MakeMonoBitmap(LONG width, LONG height);
// A bitmap from a packed DIB's header, colour table and bits (copied); null
// for a header this area does not read. `dcPalette` resolves DIB_PAL_COLORS.
std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, const void* bits, UINT usage,
                                      const std::vector<PALETTEENTRY>* dcPalette);
DIBSECTION DescribeBitmap(const Bitmap& bitmap);

// The raw value of pixel (x, y), y from the top: an index for 1 to 8 bits,
// 0x00RRGGBB-as-COLORREF for 24 and 32 bits.
DWORD RawPixel(const Bitmap& bitmap, LONG x, LONG y);
void SetRawPixel(Bitmap& bitmap, LONG x, LONG y, DWORD value);
COLORREF PixelColour(const Bitmap& bitmap, LONG x, LONG y);
void SetPixelColour(Bitmap& bitmap, LONG x, LONG y, COLORREF colour);
// The palette index nearest to `colour`.
BYTE NearestIndex(const std::vector<RGBQUAD>& palette, COLORREF colour);
inline COLORREF QuadColour(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// The part `area` of the bitmap (inside its bounds) as an opaque ARGB32
// image, and back: only pixels whose colour changed are written back, so
// palette bitmaps keep their untouched indices.
cairo_surface_t* ExportSurface(const Bitmap& bitmap, const RECT& area);
void ImportSurface(Bitmap& bitmap, const RECT& area, cairo_surface_t* surface, cairo_surface_t* before);

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace plat::gdi
