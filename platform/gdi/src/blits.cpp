// Raster operations: PatBlt, BitBlt, StretchBlt, StretchDIBits and
// SetDIBitsToDevice, pixel by pixel on the destination's bitmap.
#include <algorithm>

#include "bitmaps.h"
#include "dc.h"
#include "device_drawing.h"

namespace plat::gdi {
namespace {

// Where source colours come from.
struct Source {
  const Bitmap* bitmap = nullptr;
  // A monochrome source takes the destination's text colour for 0 bits and its
  // background colour for 1 bits; a DIB's colour table is used as it stands.
  bool monoTakesDcColours = false;
  COLORREF sourceBk = 0xFFFFFF;  // colour to monochrome: this colour becomes white
  RECT rect{};                   // device pixels of the source, may run backwards
  // A whole DIB in colours of its own, which a device DC takes unchanged.
  const BITMAPINFO* dib = nullptr;
  const void* dibBits = nullptr;
};

bool IsMonoBitmap(const Bitmap& b) { return b.rec.bitsPerPixel == 1; }

COLORREF SourceColour(const Dc& dest, bool mono_target, const Source& src, LONG x, LONG y) {
  const Bitmap& b = *src.bitmap;
  if (x < 0 || y < 0 || x >= b.rec.width || y >= b.rec.height) return 0;
  if (IsMonoBitmap(b) && src.monoTakesDcColours && !mono_target) {
    return (RawPixel(b, x, y) ? dest.s.bk : dest.s.text) & 0xFFFFFF;
  }
  const COLORREF c = PixelColour(b, x, y);
  if (mono_target && !IsMonoBitmap(b)) return c == (src.sourceBk & 0xFFFFFF) ? 0xFFFFFF : 0;
  return c;
}

COLORREF Monochrome(const Bitmap& surface, COLORREF c) {
  return NearestIndex(surface.rec.palette, c) ? 0xFFFFFF : 0;
}

// The source colour for a destination pixel whose source block is
// [x0, x1) x [y0, y1): one pixel when enlarging; when shrinking, the block
// combined by the stretch mode (AND keeps black, OR keeps white, HALFTONE
// averages, COLORONCOLOR keeps the first pixel).
COLORREF BlockColour(const Dc& dest, const Bitmap& surface, const Source& src, LONG x0, LONG x1, LONG y0, LONG y1) {
  const COLORREF first = SourceColour(dest, surface.mono, src, x0, y0);
  const int mode = dest.s.stretchMode;
  if ((x1 - x0 <= 1 && y1 - y0 <= 1) || mode == COLORONCOLOR) return first;
  DWORD combined = first;
  long r = 0, g = 0, b = 0, n = 0;
  for (LONG y = y0; y < y1; ++y) {
    for (LONG x = x0; x < x1; ++x) {
      const COLORREF c = SourceColour(dest, surface.mono, src, x, y);
      if (mode == BLACKONWHITE) combined &= c;
      if (mode == WHITEONBLACK) combined |= c;
      r += GetRValue(c);
      g += GetGValue(c);
      b += GetBValue(c);
      ++n;
    }
  }
  if (mode == HALFTONE) return RGB((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
  return combined;
}

// Draws the device rectangle `to` (may run backwards: mirroring) from the
// source, stretched by the DC's stretch mode, through `rop`.
void Transfer(Dc& dc, RECT to, const Source& src, DWORD rop) {
  auto surface = SurfaceOf(dc);
  if (!surface) return;
  const LONG dw = to.right - to.left, dh = to.bottom - to.top;
  if (dw == 0 || dh == 0) return;
  const LONG sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
  const bool mirror_x = (dw < 0) != (sw < 0), mirror_y = (dh < 0) != (sh < 0);
  const LONG adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
  const LONG left = std::min(to.left, to.right), top = std::min(to.top, to.bottom);
  const LONG sleft = std::min(src.rect.left, src.rect.right), stop = std::min(src.rect.top, src.rect.bottom);
  auto brush = Find<Brush>(dc.s.brush, OBJ_BRUSH);
  const bool uses_pattern = RopUsesPattern(rop), uses_source = RopUsesSource(rop) && src.bitmap;
  auto span = [](LONG i, LONG source, LONG dest) {
    const LONG from = static_cast<LONG>(static_cast<long long>(i) * source / dest);
    const LONG to = static_cast<LONG>(static_cast<long long>(i + 1) * source / dest);
    return std::make_pair(from, std::max(to, from + 1));
  };
  for (LONG j = 0; j < adh; ++j) {
    const LONG y = top + j;
    if (y < 0 || y >= surface->rec.height) continue;
    const auto [sy0, sy1] = span(mirror_y ? adh - 1 - j : j, ash, adh);
    for (LONG i = 0; i < adw; ++i) {
      const LONG x = left + i;
      if (x < 0 || x >= surface->rec.width || !InClip(dc.s, x, y)) continue;
      const auto [sx0, sx1] = span(mirror_x ? adw - 1 - i : i, asw, adw);
      COLORREF p = 0, s = 0;
      if (uses_pattern && (!brush || !BrushColourAt(dc, *brush, x, y, p))) continue;
      if (surface->mono) p = Monochrome(*surface, p);
      if (uses_source) s = BlockColour(dc, *surface, src, sleft + sx0, sleft + sx1, stop + sy0, stop + sy1);
      const COLORREF d = PixelColour(*surface, x, y);
      SetPixelColour(*surface, x, y, ApplyRop3(rop, p, s, d));
    }
  }
}

// The source rectangle, in its own direction, as a top-down 24-bit DIB.
struct SourceDib {
  BITMAPINFO info{};
  std::vector<BYTE> bits;
};
SourceDib CopySource(const Dc& dest, const Source& src) {
  const LONG left = std::min(src.rect.left, src.rect.right), top = std::min(src.rect.top, src.rect.bottom);
  const LONG width = std::abs(src.rect.right - src.rect.left), height = std::abs(src.rect.bottom - src.rect.top);
  SourceDib dib;
  dib.info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  dib.bits.assign(stride * static_cast<size_t>(height), 0);
  for (LONG y = 0; y < height; ++y) {
    BYTE* row = dib.bits.data() + stride * static_cast<size_t>(y);
    for (LONG x = 0; x < width; ++x) {
      const COLORREF c = SourceColour(dest, false, src, left + x, top + y);
      row[x * 3] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
  }
  return dib;
}

// The target of an image on a device: normalised, then turned around on the
// axes where exactly one of target and source runs backwards.
RECT ImageTarget(const RECT& to, const RECT& from) {
  RECT t{std::min(to.left, to.right), std::min(to.top, to.bottom), std::max(to.left, to.right),
         std::max(to.top, to.bottom)};
  if ((to.right < to.left) != (from.right < from.left)) std::swap(t.left, t.right);
  if ((to.bottom < to.top) != (from.bottom < from.top)) std::swap(t.top, t.bottom);
  return t;
}

// A device DC's blit: the source (as it stands when it is a whole DIB, else
// copied out in colours) and the DC's brush through the raster operation.
BOOL DeviceBlit(Dc& dc, const RECT& to, const Source& src, DWORD rop) {
  print::Brush paint;
  const print::Brush* brush = nullptr;
  if (RopUsesPattern(rop)) {
    auto selected = Find<Brush>(dc.s.brush, OBJ_BRUSH);
    if (!selected || !DeviceBrush(dc, *selected, paint)) return TRUE;  // no pattern: nothing painted
    brush = &paint;
  }
  if (to.left == to.right || to.top == to.bottom) return TRUE;
  if (!RopUsesSource(rop)) return dc.device->Blit(to, nullptr, brush, rop, DeviceClipOf(dc));
  if (!src.bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (src.rect.left == src.rect.right || src.rect.top == src.rect.bottom) return TRUE;
  const RECT target = ImageTarget(to, src.rect);
  const LONG width = std::abs(src.rect.right - src.rect.left), height = std::abs(src.rect.bottom - src.rect.top);
  if (src.dib) {
    const print::SourceImage image{src.dib, src.dibBits, RECT{0, 0, width, height}};
    return dc.device->Blit(target, &image, brush, rop, DeviceClipOf(dc));
  }
  const SourceDib dib = CopySource(dc, src);
  const print::SourceImage image{&dib.info, dib.bits.data(), RECT{0, 0, width, height}};
  return dc.device->Blit(target, &image, brush, rop, DeviceClipOf(dc));
}

// Logs and draws a blit whose destination is the logical rectangle
// (x, y, width, height).
BOOL Blit(HDC handle, const char* op, int x, int y, int width, int height, const Source& src, DWORD rop) {
  auto dc = FindDc(handle);
  if (!dc) return FALSE;
  auto record = Record(*dc, op, {POINT{x, y}, POINT{x + width, y + height}});
  record.colour = dc->s.text & 0xFFFFFF;
  record.rop = rop;
  if (src.bitmap) record.resourceId = src.bitmap->rec.resourceId;
  const RECT to{record.device[0].x, record.device[0].y, record.device[1].x, record.device[1].y};
  Log(*dc, std::move(record));
  if (dc->device) return DeviceBlit(*dc, to, src, rop & 0x00FFFFFF);
  Transfer(*dc, to, src, rop & 0x00FFFFFF);
  return TRUE;
}

BOOL BlitFromDc(HDC handle, const char* op, int x, int y, int width, int height, HDC source, int sx, int sy,
                int swidth, int sheight, DWORD rop) {
  Source src;
  std::shared_ptr<Dc> from;
  std::shared_ptr<Bitmap> keep;
  if (RopUsesSource(rop)) {
    from = FindDc(source);
    if (!from) return FALSE;
    keep = SurfaceOf(*from);
    if (!keep) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    src.bitmap = keep.get();
    src.monoTakesDcColours = true;
    src.sourceBk = from->s.bk;
    const POINT a = ToDevice(from->s, POINT{sx, sy});
    const POINT b = ToDevice(from->s, POINT{sx + swidth, sy + sheight});
    src.rect = RECT{a.x, a.y, b.x, b.y};
  }
  return Blit(handle, op, x, y, width, height, src, rop);
}

// A packed DIB as a source: `sy` counts from the bottom row for bottom-up DIBs.
int BlitDib(HDC handle, const char* op, int x, int y, int width, int height, int sx, int sy, int swidth,
            int sheight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop, LONG firstRowFromBottom,
            LONG rowsGiven) {
  auto dc = FindDc(handle);
  if (!dc) return 0;
  auto palette = Find<Palette>(dc->s.palette, OBJ_PAL);
  std::shared_ptr<Bitmap> bitmap;
  if (bits) bitmap = BitmapFromDib(info, nullptr, usage, palette ? &palette->entries : nullptr);
  if (!bitmap || !bits) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only the scan lines handed over are read; the rest stays 0.
  const LONG height_rows = bitmap->rec.height;
  const LONG first = std::clamp<LONG>(firstRowFromBottom, 0, height_rows);
  const LONG rows = std::clamp<LONG>(rowsGiven, 0, height_rows - first);
  const auto* in = static_cast<const BYTE*>(bits);
  for (LONG r = 0; r < rows; ++r) {
    // Row r of the data is row first + r in the DIB's own order.
    const LONG memory_row = first + r;
    std::copy_n(in + static_cast<size_t>(r) * bitmap->rec.stride, bitmap->rec.stride,
                bitmap->rec.bits.data() + static_cast<size_t>(memory_row) * bitmap->rec.stride);
  }
  Source src;
  src.bitmap = bitmap.get();
  const LONG top = bitmap->bottomUp ? height_rows - sy - sheight : sy;
  src.rect = RECT{sx, top, sx + swidth, top + sheight};
  const WORD depth = info->bmiHeader.biBitCount;
  if (usage == DIB_RGB_COLORS && depth != 16 && rows == height_rows && src.rect.left == 0 && src.rect.top == 0 &&
      src.rect.right == bitmap->rec.width && src.rect.bottom == height_rows) {
    src.dib = info;  // a device takes the whole image as it stands
    src.dibBits = bits;
  }
  if (!Blit(handle, op, x, y, width, height, src, rop)) return 0;
  return sheight;
}

}  // namespace
}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (RopUsesSource(rop)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Blit(dc, "PatBlt", x, y, width, height, Source{}, rop);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  return BlitFromDc(dc, "BitBlt", x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth, int sheight,
                DWORD rop) {
  return BlitFromDc(dc, "StretchBlt", x, y, width, height, source, sx, sy, swidth, sheight, rop);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  const LONG rows = info ? std::abs(info->bmiHeader.biHeight) : 0;
  return BlitDib(dc, "StretchDIBits", x, y, width, height, sx, sy, swidth, sheight, bits, info, usage, rop, 0, rows);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT start_scan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  const int result = BlitDib(dc, "SetDIBitsToDevice", x, y, static_cast<int>(width), static_cast<int>(height), sx,
                             sy, static_cast<int>(width), static_cast<int>(height), bits, info, usage, SRCCOPY,
                             static_cast<LONG>(start_scan), static_cast<LONG>(lines));
  return result ? static_cast<int>(lines) : 0;
}

}  // extern "C"
