// DrawIconEx and DrawIcon: the icon's AND mask, then its colour image, or
// its alpha channel for 32-bit images that carry one.
#include <cstring>

#include "bitmaps.h"
#include "dc.h"

namespace plat::gdi {
namespace {

// Draws an icon by decoding its resource image into a colour bitmap and a mask, then combining
// them with the DC's surface pixel by pixel. DrawIconEx settles the size and flags, logs the call
// in logical coordinates, and maps the target to device pixels before any decoding. An image that
// cannot be decoded paints nothing, yet the call is still logged and returns TRUE.
struct IconPixels {
  std::shared_ptr<Bitmap> colour;
  std::shared_ptr<Bitmap> mask;
};

// Reads the classic icon image: a DIB header counting colour and mask rows
// together, the colour rows, then the 1-bit AND mask.
bool ReadIcon(const IconRecord& icon, IconPixels& out) {
  if (!icon.image || icon.imageSize < sizeof(BITMAPINFOHEADER)) return false;
  // A cursor image carries its hotspot, two WORDs, ahead of the DIB header.
  const BYTE* data = icon.image + (icon.cursor ? 4 : 0);
  const DWORD size = icon.imageSize - (icon.cursor ? 4 : 0);
  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof header);
  const WORD bpp = header.biBitCount;
  if (header.biSize < sizeof header || header.biSize > size || bpp == 0 || bpp > 32) return false;
  // A zero biClrUsed means the full palette, so 4 bits per pixel gives 16 entries; above 8 bits no
  // palette is counted.
  const DWORD colours = bpp <= 8 ? (header.biClrUsed ? header.biClrUsed : (1u << bpp)) : 0;
  const LONG width = header.biWidth, height = header.biHeight / 2;
  // Rows are padded to whole DWORDs: 32 pixels at 4 bits take 16 bytes, and the same row of the
  // mask takes 4.
  const DWORD stride = ((static_cast<DWORD>(width) * bpp + 31) / 32) * 4;
  const DWORD mask_stride = ((static_cast<DWORD>(width) + 31) / 32) * 4;
  const size_t bits_at = header.biSize + colours * 4;
  // The palette, colour rows and mask must all fit. A 32x32 icon at 4 bits needs 40 + 64 + (16 +
  // 4) * 32 = 744 bytes. Top-down images, with a negative height, are refused.
  if (width <= 0 || height <= 0 || colours > 256 ||
      bits_at + static_cast<size_t>(stride + mask_stride) * height > size) {
    return false;
  }
  // The header is copied because its height has to be halved to describe the colour rows alone;
  // the resource bytes stay untouched.
  std::vector<BYTE> info(header.biSize + colours * 4);
  std::memcpy(info.data(), data, info.size());
  reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biHeight = height;
  out.colour = BitmapFromDib(reinterpret_cast<const BITMAPINFO*>(info.data()), data + bits_at, DIB_RGB_COLORS, nullptr);
  if (!out.colour) return false;
  out.mask = MakeBitmap(width, height, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}, true);
  std::memcpy(out.mask->rec.bits.data(), data + bits_at + static_cast<size_t>(stride) * height,
              out.mask->rec.bits.size());
  return true;
}

// A 32-bit image whose fourth bytes are all 0 counts as having no alpha; blending it would draw
// nothing, so the mask is used instead.
bool HasAlpha(const Bitmap& b) {
  if (b.rec.bitsPerPixel != 32) return false;
  for (size_t i = 3; i < b.rec.bits.size(); i += 4) {
    if (b.rec.bits[i]) return true;
  }
  return false;
}

// Meant for 32-bit images only, as the fixed 4-byte step shows. In a bottom-up bitmap of height
// 32, y 0 is stored row 31.
BYTE AlphaAt(const Bitmap& b, LONG x, LONG y) {
  const LONG row = b.bottomUp ? b.rec.height - 1 - y : y;
  return b.rec.bits[static_cast<size_t>(row) * b.rec.stride + static_cast<size_t>(x) * 4 + 3];
}

// The 127 rounds to nearest: 255 over 0 at alpha 128 gives (32640 + 127) / 255 = 128. Alpha 255
// yields the icon's colour exactly, alpha 0 the surface's.
COLORREF Blend(COLORREF over, COLORREF under, int alpha) {
  auto mix = [&](int a, int b) { return static_cast<BYTE>((a * alpha + b * (255 - alpha) + 127) / 255); };
  return RGB(mix(GetRValue(over), GetRValue(under)), mix(GetGValue(over), GetGValue(under)),
             mix(GetBValue(over), GetBValue(under)));
}

void PaintIcon(Dc& dc, const IconPixels& icon, const RECT& to, UINT flags) {
  auto surface = SurfaceOf(dc);
  if (!surface) return;
  const LONG w = to.right - to.left, h = to.bottom - to.top;
  const LONG iw = icon.colour->rec.width, ih = icon.colour->rec.height;
  // Alpha replaces the mask only when both parts are asked for; a request for one part alone takes
  // the mask and image path.
  const bool alpha = HasAlpha(*icon.colour) && (flags & DI_IMAGE) && (flags & DI_MASK);
  for (LONG j = 0; j < h; ++j) {
    for (LONG i = 0; i < w; ++i) {
      const LONG x = to.left + i, y = to.top + j;
      if (x < 0 || y < 0 || x >= surface->rec.width || y >= surface->rec.height || !InClip(dc.s, x, y)) continue;
      // Nearest-pixel scaling: a 32-pixel icon drawn 16 wide reads column 10 for i = 5. An empty
      // target never enters the loops, so w and h are not 0 here.
      const LONG sx = i * iw / w, sy = j * ih / h;
      COLORREF d = PixelColour(*surface, x, y);
      const COLORREF c = PixelColour(*icon.colour, sx, sy);
      if (alpha) {
        d = Blend(c, d, AlphaAt(*icon.colour, sx, sy));
      } else {
        // A mask bit of 1 keeps the surface pixel and 0 blacks it out. The XOR below then puts the
        // colour on black, or inverts the surface where a white pixel meets a kept one.
        if (flags & DI_MASK) d &= RawPixel(*icon.mask, sx, sy) ? 0xFFFFFF : 0;
        if (flags & DI_IMAGE) d = (flags & DI_MASK) ? (d ^ c) : c;
      }
      SetPixelColour(*surface, x, y, d);
    }
  }
}

}  // namespace
}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL DrawIconEx(HDC handle, int x, int y, HICON icon_handle, int width, int height, UINT step, HBRUSH flicker_free,
                UINT flags) {
  auto dc = FindDc(handle);
  const plat::IconRecord* icon = plat::IconOf(icon_handle);
  if (!dc || !icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->height;
  // Flags naming neither the mask nor the image are treated as asking for both.
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  auto record = Record(*dc, "DrawIconEx", {POINT{x, y}, POINT{x + width, y + height}});
  record.resourceId = icon->groupId;
  // The mapped corners come back sorted, so a negative width or height moves the icon but does not
  // mirror it.
  const RECT to = ToDeviceRect(dc->s, RECT{x, y, x + width, y + height});
  Log(*dc, std::move(record));
  IconPixels pixels;
  if (ReadIcon(*icon, pixels)) PaintIcon(*dc, pixels, to, flags);
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }

}  // extern "C"
