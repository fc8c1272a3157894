// The matching pane's sample pictures: the bitmap copied from VORMEX_R, its
// level map and saturation adjusted, drawn through its mask.
#include <dproc/adjusted_sample.h>

#include <algorithm>
#include <cstring>

#include <plat/kernel.h>
#include <plat/memory.h>
#include <plat/muldiv.h>
#include <plat/resources.h>
#include <plat/shlwapi.h>

#include <dproc/module_state.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

// Draws a sample picture for an owner-drawn item with brightness, contrast and saturation applied.
// DrawAdjustedSample checks the two bitmap resources, copies the picture into a writable block and
// passes the copy to DrawCopy, which changes its colours and blits it through the mask. The
// helpers share one layout, a 40-byte header, the colour table, then the rows, so the table count
// fixes where the pixels start. Dib_PackedSize has to accept a bitmap before the drawing helpers
// walk it, because they take its width, height and table count as given.
constexpr SIZE_T kHeaderBytes = 40;
// A palette of an 8-bit DIB reads 256 table entries: the copy always has
// room for them.
constexpr SIZE_T kFullTableBytes = 256 * sizeof(RGBQUAD);

BYTE Clamp(LONG level) { return static_cast<BYTE>(std::clamp<LONG>(level, 0, 255)); }

RGBQUAD* TableOf(BITMAPINFOHEADER* header) {
  return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(header) + kHeaderBytes);
}
const RGBQUAD* TableOf(const BITMAPINFOHEADER* header) {
  return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + kHeaderBytes);
}

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
// The width must be positive, as a negative one would wrap in the unsigned arithmetic.
ULONGLONG RowStride(const BITMAPINFOHEADER* header) {
  return (ULONGLONG(header->biWidth) * header->biBitCount + 31) / 32 * 4;
}

BYTE Lightness(BYTE r, BYTE g, BYTE b) { return BYTE((std::max({r, g, b}) + std::min({r, g, b})) / 2); }

// The median lightness: the smallest level whose cumulative count exceeds
// half the pixels, 254 when none does, 128 without a histogram.
LONG MedianLightness(const BITMAPINFOHEADER* header) {
  std::array<DWORD, 256> bins{};
  if (header == nullptr || !Dib_LightnessHistogram(header, bins)) return 128;
  const LONGLONG half = LONGLONG(header->biWidth) * header->biHeight / 2;
  LONGLONG sum = 0;
  for (LONG i = 0; i <= 253; ++i) {
    sum += bins[size_t(i)];
    if (sum > half) return i;
  }
  return 254;
}

// shlwapi's pair, bound by name; false when the module or either function
// is missing.
bool SaturationThroughShell(RGBQUAD* entries, DWORD count, LONG percent) {
  HMODULE shell = LoadLibraryW(u"shlwapi.dll");
  if (shell == nullptr) return false;
  using ToHls = void (*)(COLORREF, WORD*, WORD*, WORD*);
  using ToRgb = COLORREF (*)(WORD, WORD, WORD);
  auto to_hls = reinterpret_cast<ToHls>(reinterpret_cast<void*>(GetProcAddress(shell, "ColorRGBToHLS")));
  auto to_rgb = reinterpret_cast<ToRgb>(reinterpret_cast<void*>(GetProcAddress(shell, "ColorHLSToRGB")));
  const bool bound = to_hls != nullptr && to_rgb != nullptr;
  // With either function missing the loop never runs, so a false result leaves the entries
  // untouched for the caller's fallback.
  for (DWORD i = 0; bound && i < count; ++i) {
    WORD h = 0, l = 0, s = 0;
    to_hls(RGB(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue), &h, &l, &s);
    // Saturation runs to 240 here. From 120, -50 percent scales it to 60, and +50 percent covers
    // half the remaining distance and gives 180.
    LONG changed = percent < 0 ? MulDiv(s, percent + 100, 100) : s + MulDiv(240 - s, percent, 100);
    changed = std::clamp<LONG>(changed, 1, 240);
    const COLORREF colour = to_rgb(h, l, WORD(changed));
    entries[i].rgbRed = GetRValue(colour);
    entries[i].rgbGreen = GetGValue(colour);
    entries[i].rgbBlue = GetBValue(colour);
  }
  FreeLibrary(shell);
  return bound;
}

// Hue in degrees, from 0 up to but not including 360; v is the largest component and m the
// smallest. Pure green takes the g == v branch with b == m: 255 / 255 * 60 + 60 = 120. Greys
// return 0 early, which also avoids dividing by zero.
double Hue(double r, double g, double b, double v, double m) {
  if (v == m) return 0;
  const double d = v - m;
  if (g == v) return b == m ? (v - r) / d * 60 + 60 : (b - m) / d * 60 + 120;
  if (b == v) return r == m ? (v - g) / d * 60 + 180 : (r - m) / d * 60 + 240;
  return b == m ? (g - m) / d * 60 : (v - b) / d * 60 + 300;
}

BYTE Truncated(double component) { return static_cast<BYTE>(std::clamp(component, 0.0, 255.0)); }

// The resource's bytes, or null.
const BITMAPINFOHEADER* LoadBitmapBytes(WORD id, SIZE_T* bytes) {
  HMODULE images = Module().hImageResources;
  HRSRC found = images == nullptr ? nullptr : FindResourceW(images, MAKEINTRESOURCEW(id), RT_BITMAP);
  HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(images, found);
  *bytes = found == nullptr ? 0 : SizeofResource(images, found);
  return loaded == nullptr ? nullptr : static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
}

// The pixels follow the colour table, so an 8-bit bitmap with biClrUsed 0 has them at 40 + 256 * 4
// = 1064. The size passed on is positive even for a top-down bitmap.
void Blit(HDC dc, POINT at, const BITMAPINFOHEADER* header, DWORD rop) {
  const LONG w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  const BYTE* bits = reinterpret_cast<const BYTE*>(header) + kHeaderBytes + Dib_ColorCount(header) * sizeof(RGBQUAD);
  StretchDIBits(dc, at.x, at.y, w, h, 0, 0, w, h, bits, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS,
                rop);
}

// The copy's adjustments, then the three blits and the palette's release.
void DrawCopy(HDC dc, const RECT& r, BITMAPINFOHEADER* copy, const BITMAPINFOHEADER* mask, LONG pb, LONG pc,
              LONG ps) {
  // The tone table is computed in full from the unchanged copy before any colour is replaced, so
  // the median is that of the original picture. The palette below comes last because it has to
  // hold the adjusted colours.
  ApplyToneTable(copy, BuildToneTable(pc, pb, copy));
  if (ps != 0) AdjustSaturation(copy, ps);
  HPALETTE palette = CreateDibPalette(copy);
  HPALETTE previous = nullptr;
  if (palette != nullptr) {
    previous = SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  const LONG cx = r.left + (r.right - r.left) / 2, cy = r.top + (r.bottom - r.top) / 2;
  const auto place = [&](const BITMAPINFOHEADER* h) {
    const LONG height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    return POINT{cx - h->biWidth / 2, cy - height / 2};
  };
  // XOR, AND, XOR with the same picture: where the mask is white the two XORs cancel and the
  // background returns, where it is black the AND clears the pixel and the last XOR leaves the
  // picture.
  Blit(dc, place(copy), copy, SRCINVERT);
  Blit(dc, place(mask), mask, SRCAND);
  Blit(dc, place(copy), copy, SRCINVERT);
  if (palette != nullptr) {
    // The old palette goes back first, since a palette should not be deleted while it is selected
    // into a DC.
    SelectPalette(dc, previous, FALSE);
    RealizePalette(dc);
    DeleteObject(palette);
  }
}

}  // namespace

// Maps -9..+9 to percent, rounded to nearest: 4 gives 44, 5 gives 56. Values beyond the range stop
// at -100 or 100.
LONG SamplePercent(LONG value) { return std::clamp<LONG>(MulDiv(value, 100, 9), -100, 100); }

// Up to 8 bits, a biClrUsed of 0 means a full table (16 entries at 4 bits) and larger counts are
// cut to that. Deeper bitmaps may still carry a table, which has to be skipped to reach the
// pixels.
DWORD Dib_ColorCount(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return 0;
  if (header->biBitCount > 8) return header->biClrUsed;
  const DWORD full = 1u << header->biBitCount;
  return header->biClrUsed != 0 ? std::min(header->biClrUsed, full) : full;
}

// Returns the bytes the bitmap really occupies, or 0 if it is unsupported or does not fit in the
// given bytes. A 10 by 10 bitmap of 24 bits without a table needs 40 + 10 * 32 = 360.
SIZE_T Dib_PackedSize(const BITMAPINFOHEADER* header, SIZE_T bytes) {
  if (header == nullptr || bytes < kHeaderBytes || header->biSize != kHeaderBytes || header->biWidth <= 0 ||
      header->biPlanes != 1 || header->biBitCount == 0 || header->biBitCount > 32 || header->biCompression != BI_RGB)
    return 0;
  const ULONGLONG rows = header->biHeight < 0 ? -LONGLONG(header->biHeight) : LONGLONG(header->biHeight);
  const ULONGLONG table = ULONGLONG(Dib_ColorCount(header)) * sizeof(RGBQUAD);
  if (table > bytes - kHeaderBytes) return 0;
  const ULONGLONG stride = RowStride(header);
  // Dividing the remaining space avoids overflow in rows * stride. The table check above keeps the
  // subtraction from wrapping.
  if (rows != 0 && stride > (bytes - kHeaderBytes - table) / rows) return 0;
  return SIZE_T(kHeaderBytes + table + rows * stride);
}

bool Dib_LightnessHistogram(const BITMAPINFOHEADER* header, std::array<DWORD, 256>& bins) {
  bins.fill(0);
  if (header == nullptr) return false;
  const LONG rows = std::max<LONG>(header->biHeight, 0);
  const DWORD count = Dib_ColorCount(header);
  const RGBQUAD* table = TableOf(header);
  const BYTE* row = reinterpret_cast<const BYTE*>(table + count);
  const ULONGLONG stride = RowStride(header);
  for (LONG y = 0; y < rows; ++y, row += stride) {
    for (LONG x = 0; x < header->biWidth; ++x) {
      // Pixels of other depths, or with an index past the table, count as level 0, so each visited
      // pixel lands in some bin.
      BYTE level = 0;
      if (header->biBitCount == 8 && row[x] < count) {
        const RGBQUAD& e = table[row[x]];
        level = Lightness(e.rgbRed, e.rgbGreen, e.rgbBlue);
      } else if (header->biBitCount == 24) {
        const BYTE* p = row + 3 * x;
        level = Lightness(p[2], p[1], p[0]);
      }
      ++bins[level];
    }
  }
  return true;
}

// Contrast works around the median m, and negative values narrow the output range: m = 128 at -50
// maps 0..255 onto 64..191. Positive values narrow the input range instead, so at +50 levels
// 64..191 spread over 0..255.
std::array<BYTE, 256> BuildToneTable(LONG contrast, LONG brightness, const BITMAPINFOHEADER* header) {
  std::array<BYTE, 256> table{};
  LONG lo = 0, hi = 255, olo = 0, ohi = 255;
  if (contrast != 0) {
    const LONG m = MedianLightness(header);
    if (contrast < 0) {
      olo = MulDiv(m, -contrast, 100);
      ohi = 255 - MulDiv(255 - m, -contrast, 100);
    } else {
      lo = MulDiv(m, contrast, 100);
      hi = 255 - MulDiv(255 - m, contrast, 100);
    }
  }
  for (LONG i = 0; i < 256; ++i) {
    LONG level = i;
    if (contrast != 0) {
      // Contrast 100 brings lo and hi together at m, so the division is replaced by a threshold:
      // black below m, white from m up.
      level = hi == lo ? (i < lo ? 0 : 255) : MulDiv(ohi - olo, i - lo, hi - lo) + olo;
      // Clamped before brightness is added: with m = 128 and contrast 50, level 0 comes out as
      // -129, and brightness 100 must lift it to 100, not leave it at -29.
      level = Clamp(level);
    }
    table[size_t(i)] = Clamp(level + brightness);
  }
  return table;
}

// At 8 bits only the colour table changes and the pixel indices stay. At 24 bits each colour byte
// is mapped, leaving the row padding alone; other depths are not altered.
void ApplyToneTable(BITMAPINFOHEADER* header, const std::array<BYTE, 256>& table) {
  if (header == nullptr) return;
  if (header->biBitCount == 8) {
    RGBQUAD* entries = TableOf(header);
    for (DWORD i = 0; i < Dib_ColorCount(header); ++i) {
      entries[i].rgbRed = table[entries[i].rgbRed];
      entries[i].rgbGreen = table[entries[i].rgbGreen];
      entries[i].rgbBlue = table[entries[i].rgbBlue];
    }
  } else if (header->biBitCount == 24) {
    const LONG rows = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    BYTE* row = reinterpret_cast<BYTE*>(TableOf(header) + Dib_ColorCount(header));
    for (LONG y = 0; y < rows; ++y, row += RowStride(header))
      for (LONG x = 0; x < 3 * header->biWidth; ++x) row[x] = table[row[x]];
  }
}

// Keeps the largest component and moves the smallest to fit the new saturation, then rebuilds the
// third from the hue. For (200, 100, 100) at +50, s goes from 127.5 to 191.25 and low becomes 50,
// giving (200, 50, 50).
void AdjustSaturationOwn(RGBQUAD* entries, DWORD count, LONG percent) {
  for (DWORD i = 0; i < count; ++i) {
    const double r = entries[i].rgbRed, g = entries[i].rgbGreen, b = entries[i].rgbBlue;
    const double v = std::max({r, g, b}), m = std::min({r, g, b});
    const double h = Hue(r, g, b, v, m);
    const double s = v == 0 ? 0 : (v - m) / v * 255;
    const double s2 = percent > 0 ? s + (255 - s) * percent / 100.0 : s + s * percent / 100.0;
    const double low = v - v * s2 / 255, d = v - low;
    double nr = v, ng = low, nb = v - d * (h - 300) / 60;
    if (h < 60) nr = v, ng = low + d * h / 60, nb = low;
    else if (h < 120) nr = v - d * (h - 60) / 60, ng = v, nb = low;
    else if (h < 180) nr = low, ng = v, nb = low + d * (h - 120) / 60;
    else if (h < 240) nr = low, ng = v - d * (h - 180) / 60, nb = v;
    else if (h < 300) nr = low + d * (h - 240) / 60, ng = low, nb = v;
    entries[i] = RGBQUAD{Truncated(nb), Truncated(ng), Truncated(nr), 0};
  }
}

void AdjustSaturation(BITMAPINFOHEADER* header, LONG percent) {
  if (header == nullptr || header->biBitCount != 8 || percent == 0) return;
  RGBQUAD* entries = TableOf(header);
  const DWORD count = Dib_ColorCount(header);
  if (!SaturationThroughShell(entries, count, percent)) AdjustSaturationOwn(entries, count, percent);
}

void DrawAdjustedSample(const DRAWITEMSTRUCT* item, WORD picture, WORD mask, LONG brightness, LONG contrast,
                        LONG saturation) {
  if (item == nullptr || item->hDC == nullptr) return;
  SIZE_T picture_bytes = 0, mask_bytes = 0;
  const BITMAPINFOHEADER* source = LoadBitmapBytes(picture, &picture_bytes);
  const BITMAPINFOHEADER* mask_dib = LoadBitmapBytes(mask, &mask_bytes);
  const SIZE_T size = Dib_PackedSize(source, picture_bytes);
  if (size == 0 || Dib_PackedSize(mask_dib, mask_bytes) == 0) return;
  const int saved = SaveDC(item->hDC);
  const LONG pb = SamplePercent(brightness), pc = SamplePercent(contrast), ps = SamplePercent(saturation);
  // At least 40 + 1024 bytes, zeroed, so table entries beyond the bitmap's own data read as black.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max(size, kHeaderBytes + kFullTableBytes));
  if (auto* copy = block == nullptr ? nullptr : static_cast<BITMAPINFOHEADER*>(GlobalLock(block))) {
    std::memcpy(copy, source, size);
    DrawCopy(item->hDC, item->rcItem, copy, mask_dib, pb, pc, ps);
    GlobalUnlock(block);
  }
  if (block != nullptr) GlobalFree(block);
  // Runs even when the allocation failed, to balance SaveDC; it also undoes the stretch mode set
  // in DrawCopy.
  RestoreDC(item->hDC, saved);
}

}  // namespace vx::dproc
