// Bitmap creation: device bitmaps, compatible bitmaps, DIB sections and
// bitmaps read from packed DIBs; GetPixel and SetPixel.
#include <atomic>
#include <cstring>

#include <plat/gdi_test.h>

#include "bitmaps.h"
#include "dc.h"

namespace plat::gdi {

// Creates bitmaps and hands them out as handles, and reads or writes single pixels through a DC.
// Every creation path that succeeds with a non-empty size ends in MakeBitmap, directly or through
// MakeMonoBitmap or BitmapFromDib, and AddObject then turns the result into a handle. GetPixel and
// SetPixel work on the DC's surface in device coordinates, after a bounds and clip test. The flag
// below is shared state: SetCompatibleBitmapFailure sets it and CreateCompatibleBitmap reads it.
std::atomic<bool> compatible_bitmap_failure{false};

std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, const void* bits, UINT usage,
                                      const std::vector<PALETTEENTRY>* dcPalette) {
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const WORD bpp = h.biBitCount;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biWidth > 0x8000 || h.biHeight == 0 ||
      h.biHeight > 0x8000 || h.biHeight < -0x8000 || h.biCompression != BI_RGB ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) {
    return nullptr;
  }
  std::vector<RGBQUAD> palette;
  if (bpp <= 8) {
    // A biClrUsed of 0 means a full table, and larger counts are capped: 300 at 4 bits gives 16. A
    // smaller count leaves a short palette, whose missing indices PixelColour reads as black.
    const DWORD colours = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 1u << bpp) : (1u << bpp);
    // The table follows the header at its stated size, so headers longer than BITMAPINFOHEADER
    // work too.
    const auto* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
    for (DWORD i = 0; i < colours; ++i) {
      RGBQUAD q{};
      if (usage == DIB_PAL_COLORS) {
        WORD index;
        std::memcpy(&index, table + 2 * i, 2);
        // An index without a palette entry still adds a black quad, so later entries keep their
        // positions.
        if (dcPalette && index < dcPalette->size()) {
          const PALETTEENTRY& e = (*dcPalette)[index];
          q = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
      } else {
        std::memcpy(&q, table + 4 * i, 4);
      }
      palette.push_back(q);
    }
  }
  const bool bottom_up = h.biHeight > 0;
  auto bitmap = MakeBitmap(h.biWidth, bottom_up ? h.biHeight : -h.biHeight, bpp, std::move(palette), bottom_up);
  // Rows are copied in the DIB's own order without flipping, since bottomUp tells RowOf how to
  // find them. The caller must supply stride times height bytes; null leaves the pixels 0.
  if (bits) std::memcpy(bitmap->rec.bits.data(), bits, bitmap->rec.bits.size());
  return bitmap;
}

}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
  if (width < 0 || height < 0 || width > 0x8000 || height > 0x8000 || planes != 1 ||
      (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width == 0 || height == 0) return StockBitmap();
  std::shared_ptr<Bitmap> bitmap;
  if (bpp == 1) {
    bitmap = MakeMonoBitmap(width, height);
  } else {
    std::vector<RGBQUAD> palette;
    if (bpp <= 8) {
      auto stock = Find<Palette>(GetStockObject(DEFAULT_PALETTE), OBJ_PAL);
      for (const PALETTEENTRY& e : stock->entries) palette.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
      // Cuts or pads with black so that each index a pixel can hold has an entry: 16 at 4 bits,
      // 256 at 8.
      palette.resize(1u << bpp, RGBQUAD{0, 0, 0, 0});
    }
    bitmap = MakeBitmap(width, height, static_cast<WORD>(bpp), std::move(palette), false);
  }
  if (bits) {
    // Device bitmap rows arrive WORD-aligned, top row first.
    const size_t in_stride = ((static_cast<size_t>(width) * bpp + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      std::memcpy(bitmap->rec.bits.data() + y * bitmap->rec.stride, static_cast<const BYTE*>(bits) + y * in_stride,
                  in_stride);
    }
  }
  return static_cast<HBITMAP>(AddObject(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  auto dc = FindDc(handle);
  if (!dc || compatible_bitmap_failure) return nullptr;
  // A memory DC makes bitmaps like the one it holds (monochrome for a new DC).
  if (dc->type == OBJ_MEMDC) {
    auto current = Find<Bitmap>(dc->s.bitmap, OBJ_BITMAP);
    if (current && current->mono) return CreateBitmap(width, height, 1, 1, nullptr);
  }
  // Everything else gets 32 bits, even when a memory DC holds an 8-bit bitmap.
  HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
  return bitmap;
}

HBITMAP CreateDIBSection(HDC handle, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  // Cleared first so that each failure below leaves the caller with null.
  if (bits) *bits = nullptr;
  std::vector<PALETTEENTRY> palette;
  if (auto dc = handle ? FindDc(handle) : nullptr) {
    if (auto p = Find<Palette>(dc->s.palette, OBJ_PAL)) palette = p->entries;
  }
  if (section) {
    SetLastError(ERROR_NOT_SUPPORTED);  // file-mapping sections are not offered here
    return nullptr;
  }
  auto bitmap = BitmapFromDib(info, nullptr, usage, &palette);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bitmap->dibSection = true;
  // Points into the bitmap's own storage, so what the caller writes there is what the pixel
  // functions read. It must not outlive the bitmap.
  if (bits) *bits = bitmap->rec.bits.data();
  return static_cast<HBITMAP>(AddObject(bitmap));
}

COLORREF GetPixel(HDC handle, int x, int y) {
  auto dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  auto surface = SurfaceOf(*dc);
  const POINT p = ToDevice(dc->s, POINT{x, y});
  // Tested here because RawPixel answers 0 outside the bitmap, which would look like a real colour
  // instead of CLR_INVALID.
  if (!surface || p.x < 0 || p.y < 0 || p.x >= surface->rec.width || p.y >= surface->rec.height ||
      !InClip(dc->s, p.x, p.y)) {
    return CLR_INVALID;
  }
  return PixelColour(*surface, p.x, p.y);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  auto dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  auto record = Record(*dc, "SetPixel", {POINT{x, y}});
  record.colour = colour & 0xFFFFFF;
  // Logged before the bounds and clip test, so calls that paint nothing are recorded as well.
  Log(*dc, record);
  auto surface = SurfaceOf(*dc);
  const POINT p = record.device[0];
  if (!surface || p.x < 0 || p.y < 0 || p.x >= surface->rec.width || p.y >= surface->rec.height ||
      !InClip(dc->s, p.x, p.y)) {
    return CLR_INVALID;
  }
  SetPixelColour(*surface, p.x, p.y, colour);
  // Reads back what was stored, which may differ from the request: on a black and white palette,
  // RGB(200, 200, 200) returns white.
  return PixelColour(*surface, p.x, p.y);
}

}  // extern "C"

namespace plat {

// Stays in force until called with false; CreateBitmap and CreateDIBSection ignore it.
void SetCompatibleBitmapFailure(bool fail) { gdi::compatible_bitmap_failure = fail; }

}  // namespace plat
