// Translation modes and the row converters.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "brush/device_colour.h"
#include "image/pixel_rows.h"

// Reads source pixels of the supported depths and turns them into 24-bit red-green-blue rows or
// 8-bit device grey. GetXlateMode chooses how colours are translated and ConvertRowTo24 obeys that
// mode, so both must be given the same translation and depth. Convert builds on them for direct
// colour and looks indexed pixels up in the translation table; GreyCopyOf supplies the surface it
// fills. A depth of 0 means an unsupported format, which Convert answers with 0.
int BitsOfFormat(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_24BPP: return 24;
    case BMF_32BPP: return 32;
    default: return 0;
  }
}

namespace {

bool Maps(XLATEOBJ* xlate, ULONG from, ULONG to) { return XLATEOBJ_iXlate(xlate, from) == to; }

bool IsIdentity(XLATEOBJ* xlate) {
  if (xlate->flXlate & XO_TRIVIAL) return true;
  // Without the trivial flag, the three pure channels are probed in place of every colour.
  return Maps(xlate, 0xFF, 0xFF) && Maps(xlate, 0xFF00, 0xFF00) && Maps(xlate, 0xFF0000, 0xFF0000);
}

bool IsRedBlueSwap(XLATEOBJ* xlate) {
  // The last probe also requires that the fourth byte be dropped.
  return Maps(xlate, 0xFF, 0xFF0000) && Maps(xlate, 0xFF00, 0xFF00) && Maps(xlate, 0xFF0000, 0xFF) &&
         Maps(xlate, 0xFF000000, 0);
}

ULONG PixelValue(const BYTE* p, int bytes) {
  ULONG v = 0;
  // Goes from the last byte to the first, so the first ends lowest: 11 22 33 in memory becomes
  // 0x332211.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The colour (0x00BBGGRR) of pixel x of an indexed source row.
ULONG IndexedColourAt(const BYTE* row, LONG x, int bpp, XLATEOBJ* xlate) {
  ULONG index = 0;
  switch (bpp) {
    // The leftmost pixel is the highest bit: pixel 10 is byte 1 shifted right by 5.
    case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    // Even pixels are in the high half of a byte, odd ones in the low half.
    case 4: index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F; break;
    default: index = row[x]; break;
  }
  // An index beyond the table gives white instead of reading past its end.
  return index < xlate->cEntries ? xlate->pulXlate[index] : 0xFFFFFF;
}

// Pixels keep their source coordinates in the grey surface, so the caller's origin stays valid for
// the copy. A return of 0 means that nothing was converted, and GreySource then sends no image.
LONG Convert(SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, SURFOBJ* grey, bool print_black) {
  const int bpp = BitsOfFormat(source ? source->iBitmapFormat : 0);
  if (bpp == 0 || grey == nullptr || size.cx <= 0 || size.cy <= 0 || origin.x < 0 || origin.y < 0) return 0;
  // Indexed pixels are read straight from pulXlate, so they need a translation that has a table.
  if (bpp <= 8 && (xlate == nullptr || !(xlate->flXlate & XO_TABLE) || xlate->pulXlate == nullptr)) return 0;
  // The rectangle is cut to both surfaces: origin 80 and width 40 in a source 100 wide stop at
  // 100, converting 20 columns.
  const LONG right = std::min<LONG>(origin.x + size.cx, std::min(source->sizlBitmap.cx, grey->sizlBitmap.cx));
  const LONG bottom = std::min<LONG>(origin.y + size.cy, std::min(source->sizlBitmap.cy, grey->sizlBitmap.cy));
  if (right <= origin.x) return 1;
  // Direct colour is read as the image rows are: through ConvertRowTo24.
  const DWORD mode = GetXlateMode(xlate, bpp, FALSE);
  // Scratch space for one converted row; indexed sources leave it empty.
  std::vector<BYTE> rgb(bpp >= 16 ? size_t(right - origin.x) * 3 : 0);
  for (LONG y = origin.y; y < bottom; ++y) {
    const BYTE* row = static_cast<const BYTE*>(source->pvScan0) + ptrdiff_t(y) * source->lDelta;
    BYTE* out = static_cast<BYTE*>(grey->pvScan0) + ptrdiff_t(y) * grey->lDelta;
    if (bpp <= 8) {
      for (LONG x = origin.x; x < right; ++x) out[x] = DeviceGrey(IndexedColourAt(row, x, bpp, xlate), print_black);
      continue;
    }
    ConvertRowTo24(row + size_t(origin.x) * (bpp / 8), rgb.data(), xlate, mode, bpp, DWORD(right - origin.x));
    for (LONG x = origin.x; x < right; ++x) {
      const BYTE* p = rgb.data() + size_t(x - origin.x) * 3;
      // Packs the red-green-blue bytes as 0x00BBGGRR, the same layout that IndexedColourAt
      // returns.
      out[x] = DeviceGrey(ULONG(p[0]) | ULONG(p[1]) << 8 | ULONG(p[2]) << 16, print_black);
    }
  }
  return 1;
}

}  // namespace

DWORD GetXlateMode(XLATEOBJ* xlate, int bpp, BOOL flag) {
  if (xlate == nullptr || bpp < 16) return 0;
  if (bpp == 16) return XLATE_MODE_TRANSLATE;
  // The flag skips the probes, and with the drop bit set ConvertRowTo24 copies bytes instead of
  // translating each pixel.
  if (bpp == 32 && flag) return XLATE_MODE_TRANSLATE | XLATE_MODE_DROP4;
  if (IsIdentity(xlate)) return bpp == 32 ? XLATE_MODE_DROP4 : 0;
  if (IsRedBlueSwap(xlate)) return XLATE_MODE_TRANSLATE | XLATE_MODE_SWAP;
  return XLATE_MODE_TRANSLATE;
}

// Moves a row of bits left so that it starts on a byte boundary; shift must be 0 to 7. With shift
// 3, bytes A5 F0 give 0x28 | 0x07 = 0x2F as the first byte.
void ShiftRowBits(const BYTE* source, BYTE* destination, DWORD bits, DWORD shift) {
  const DWORD bytes = (bits + 7) / 8;
  const DWORD source_bytes = (bits + shift + 7) / 8;
  for (DWORD i = 0; i < bytes; ++i) {
    // The last byte takes zeros when the row's bits end there, so the source is not read past its
    // last needed byte.
    const BYTE next = i + 1 < source_bytes ? source[i + 1] : 0;
    destination[i] = BYTE((source[i] << shift) | (shift ? next >> (8 - shift) : 0));
  }
}

void ConvertRowTo24(const BYTE* row, BYTE* destination, XLATEOBJ* xlate, DWORD mode, int bpp, DWORD count) {
  const int step = bpp / 8;
  // 16-bit pixels are translated whatever the mode, as their colours are packed across bytes. The
  // swap and drop bits override the translate bit, which spares a call per pixel.
  const bool translate =
      bpp == 16 || ((mode & XLATE_MODE_TRANSLATE) && !(mode & (XLATE_MODE_SWAP | XLATE_MODE_DROP4)));
  for (DWORD i = 0; i < count; ++i, row += step, destination += 3) {
    if (translate) {
      const ULONG c = XLATEOBJ_iXlate(xlate, PixelValue(row, step));
      destination[0] = BYTE(c);
      destination[1] = BYTE(c >> 8);
      destination[2] = BYTE(c >> 16);
    } else {
      // A pixel's own bytes are blue, green, red (and a fourth to drop):
      // the identity and the red-blue swap alike send them reversed.
      destination[0] = row[2];
      destination[1] = row[1];
      destination[2] = row[0];
    }
  }
}

LONG ConvertToGrey(PDEV*, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, SURFOBJ* grey) {
  return Convert(source, size, origin, xlate, grey, false);
}

LONG ConvertToGreyPrintBlack(PDEV*, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, SURFOBJ* grey) {
  return Convert(source, size, origin, xlate, grey, true);
}

// The caller owns the returned surface and must delete it. It must also preset *converted, which
// is not written when the bitmap cannot be created.
SURFOBJ* GreyCopyOf(PDEV* pdev, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, bool print_black,
                    LONG* converted) {
  // The copy has the whole source's dimensions, though only the requested rectangle is filled, so
  // that origin needs no change.
  HBITMAP bitmap = EngCreateBitmap(source->sizlBitmap, 0, BMF_8BPP, BMF_TOPDOWN, nullptr);
  if (bitmap == nullptr) return nullptr;
  // A failed lock gives null, for which Convert returns 0, and the null is passed on to the
  // caller.
  SURFOBJ* grey = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  *converted = print_black ? ConvertToGreyPrintBlack(pdev, source, size, origin, xlate, grey)
                           : ConvertToGrey(pdev, source, size, origin, xlate, grey);
  return grey;
}
