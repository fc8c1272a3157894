// DrvRealizeBrush: the engine asks the renderer to realise a hatch, a
// pattern bitmap or a solid brush; the record goes into memory the engine
// allocates and keeps with the brush.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <plat/kernel.h>

#include "brush/device_colour.h"
#include "brush/realized_brush.h"
#include "entry/renderer_entry.h"
#include "image/pixel_rows.h"

namespace {

// Turns a GDI brush request into one block of memory that later drawing reads without the engine's
// surfaces: a fixed head, then pattern rows, then the palette. DrvRealizeBrush tries hatch,
// pattern and solid in that order. Each path works out the full size first, because the block is
// allocated once, then lets InitRealizedBrush fill the head and update the PDEV's pattern state
// before it adds its own parts. The size computed before the allocation and the writes after it
// must agree on row length and palette room.
constexpr ULONG kNoTable = 0;

// Gives 0 for a missing translation, one without XO_TABLE or one with a null table, so an index
// below the count can be used on pulXlate without further checks.
ULONG TableCount(XLATEOBJ* xlate) {
  if (xlate == nullptr || !(xlate->flXlate & XO_TABLE) || xlate->pulXlate == nullptr) return kNoTable;
  return xlate->cEntries;
}

ULONG TableEntry(XLATEOBJ* xlate, ULONG i, ULONG otherwise) {
  return i < TableCount(xlate) ? xlate->pulXlate[i] : otherwise;
}

// Room for the palette: the entries or-ed with RBRUSH_HAS_PALETTE, so that
// a reader that takes the stored count as it stands stays inside the record;
// the extra entries are white.
ULONG PaletteRoom(ULONG count) { return count == 0 ? 0 : (count | RBRUSH_HAS_PALETTE); }

void StorePalette(RealizedBrush* brush, DWORD offset, XLATEOBJ* xlate) {
  const ULONG count = TableCount(xlate);
  auto* palette = reinterpret_cast<ULONG*>(reinterpret_cast<BYTE*>(brush) + offset);
  // The loop runs over the room, not the count: 16 entries take 16 | 2 = 18 slots, the last two
  // white, while 2 entries take 2 | 2 = 2 slots and no filler. The caller must have allocated 4
  // bytes for each slot.
  for (ULONG i = 0; i < PaletteRoom(count); ++i) palette[i] = i < count ? xlate->pulXlate[i] : 0xFFFFFF;
  brush->dwPaletteCount = count == 0 ? 0 : (count | RBRUSH_HAS_PALETTE);
  brush->dwPaletteOffset = offset;
}

RealizedBrush* Allocate(BRUSHOBJ* brush, size_t size) {
  auto* record = static_cast<RealizedBrush*>(BRUSHOBJ_pvAllocRbrush(brush, ULONG(size)));
  if (record == nullptr) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return record;
}

BOOL RealizeHatch(PDEV* pdev, BRUSHOBJ* brush, XLATEOBJ* xlate, ULONG hatch, SHORT id) {
  const ULONG count = TableCount(xlate);
  RealizedBrush* record = Allocate(brush, sizeof(RealizedBrush) + 4 * PaletteRoom(count));
  if (record == nullptr) return FALSE;
  // A hatch takes its foreground from table entry 1 and its background from entry 0, the reverse
  // of RealizePattern; an entry the table lacks becomes 0, black.
  const LogicalBrush logical{2, id, TableEntry(xlate, 1, 0), hatch, TableEntry(xlate, 0, 0)};
  InitRealizedBrush(pdev, &logical, record);
  StorePalette(record, sizeof(RealizedBrush), xlate);
  return TRUE;
}

// Bits per pixel as stored: 1, 4 and 8 as they are, direct colour as 24.
int StoredBits(int bpp) { return bpp >= 16 ? 24 : bpp; }

// Direct-colour rows are translated into 24-bit triples, top row first;
// indexed rows are copied in their order in memory (lowest address first).
void CopyRows(SURFOBJ* pattern, XLATEOBJ* xlate, int bpp, BYTE* bits, DWORD row_bytes) {
  const LONG width = pattern->sizlBitmap.cx, height = pattern->sizlBitmap.cy;
  const auto* top = static_cast<const BYTE*>(pattern->pvScan0);
  const LONG stride = pattern->lDelta;
  // With a negative stride the top row has the highest address: at height 8 and stride -4 the
  // lowest row starts 28 bytes before pvScan0.
  const BYTE* lowest = stride > 0 ? top : top + ptrdiff_t(height - 1) * stride;
  for (LONG y = 0; y < height; ++y) {
    BYTE* out = bits + size_t(y) * row_bytes;
    if (bpp >= 16)
      ConvertRowTo24(top + ptrdiff_t(y) * stride, out, xlate, XLATE_MODE_TRANSLATE, bpp, DWORD(width));
    else
      std::memcpy(out, lowest + ptrdiff_t(y) * std::labs(stride), std::min<DWORD>(row_bytes, DWORD(std::labs(stride))));
  }
}

BOOL RealizePattern(PDEV* pdev, BRUSHOBJ* brush, SURFOBJ* pattern, XLATEOBJ* xlate, SHORT id) {
  const int bpp = BitsOfFormat(pattern->iBitmapFormat);
  if (bpp == 0 || pattern->sizlBitmap.cx <= 0 || pattern->sizlBitmap.cy <= 0) return FALSE;
  const int stored = StoredBits(bpp);
  // Ten pixels at 4 bits are 40 bits, so (40 + 31) / 32 * 4 = 8 bytes. WritePatternBitmap derives
  // the same length to find the rows again.
  const DWORD row_bytes = (DWORD(pattern->sizlBitmap.cx) * stored + 31) / 32 * 4;
  const DWORD bits_size = row_bytes * DWORD(pattern->sizlBitmap.cy);
  // Direct-colour rows are translated pixel by pixel in CopyRows, so they need no palette and get
  // no room for one.
  const ULONG count = bpp >= 16 ? kNoTable : TableCount(xlate);
  RealizedBrush* record = Allocate(brush, sizeof(RealizedBrush) + bits_size + 4 * PaletteRoom(count));
  if (record == nullptr) return FALSE;
  const LogicalBrush logical{3, id, TableEntry(xlate, 0, 0), 0, TableEntry(xlate, 1, 0)};
  InitRealizedBrush(pdev, &logical, record);
  BYTE* bits = reinterpret_cast<BYTE*>(record) + sizeof(RealizedBrush);
  CopyRows(pattern, xlate, bpp, bits, row_bytes);
  record->dwWidth = DWORD(pattern->sizlBitmap.cx);
  record->dwHeight = DWORD(pattern->sizlBitmap.cy);
  record->dwFormat = bpp >= 16 ? RBRUSH_FORMAT_24 : pattern->iBitmapFormat;
  // Must describe the order CopyRows leaves: converted rows start at the top, and so do copied
  // rows of a positive stride; copied rows of a negative stride start at the bottom.
  record->wFlags = bpp >= 16 || pattern->lDelta > 0 ? RBRUSH_TOP_DOWN : 0;
  if (count != 0) StorePalette(record, DWORD(sizeof(RealizedBrush) + bits_size), xlate);
  return TRUE;
}

}  // namespace

BOOL DrvRealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ*, XLATEOBJ* xlate, ULONG hatch) {
  PDEV* pdev = PdevOfSurface(target);
  if (pdev == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Only the low 16 bits of the unique value are kept. A request without a pattern surface, such
  // as a plain hatch, also gets -2.
  const SHORT id = pattern == nullptr || pattern->iUniq == 0 ? SHORT(-2) : SHORT(pattern->iUniq);
  if (hatch < HS_DDI_MAX) return RealizeHatch(pdev, brush, xlate, hatch, id);
  if (pattern != nullptr) {
    const int bpp = BitsOfFormat(pattern->iBitmapFormat);
    if (!IsGreyDevice(pdev) || bpp <= 8) return RealizePattern(pdev, brush, pattern, xlate, id);
    LONG converted = 0;
    SURFOBJ* grey = GreyCopyOf(pdev, pattern, pattern->sizlBitmap, POINTL{0, 0}, xlate, ImagePrintBlack(pdev),
                               &converted);
    if (grey == nullptr) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    grey->iUniq = pattern->iUniq;
    // GreyCopyOf has already been given the translation, so none is passed here; the id is still
    // that of the original surface.
    const BOOL done = RealizePattern(pdev, brush, grey, nullptr, id);
    // The record holds its own copy of the rows, so the grey surface can go whether or not the
    // realisation worked.
    EngDeleteSurface(grey->hsurf);
    return done;
  }
  RealizedBrush* record = Allocate(brush, sizeof(RealizedBrush));
  if (record == nullptr) return FALSE;
  const bool table = TableCount(xlate) != 0;
  // Without a table the solid brush is black on white.
  const LogicalBrush logical{0, 0, table ? TableEntry(xlate, 0, 0) : 0, 0, table ? TableEntry(xlate, 1, 0) : 0xFFFFFF};
  InitRealizedBrush(pdev, &logical, record);
  return TRUE;
}
