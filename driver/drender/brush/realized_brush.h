// The renderer's part of a GDI brush, which the engine keeps for it once
// DrvRealizeBrush has filled it: a 56-byte head, then for pattern bitmaps the
// bits (rows padded to 32 bits) and the colour table (32-bit entries). The
// record is the renderer's own; its layout is fixed all the same, since the
// engine copies it as bytes.
#pragma once

#include <cstddef>

#include <plat/winddi.h>
#include <vx/pdev.h>

// Kinds of realised brush.
inline constexpr SHORT RBRUSH_HOLLOW = -1;
inline constexpr SHORT RBRUSH_SOLID = 1;
inline constexpr SHORT RBRUSH_HATCH = 21;
inline constexpr SHORT RBRUSH_PATTERN = 22;
// Bitmap formats of pattern bitmaps: 1, 4 and 8 bits indexed, 24-bit RGB.
inline constexpr DWORD RBRUSH_FORMAT_24 = 5;
inline constexpr WORD RBRUSH_TOP_DOWN = 0x0001;
inline constexpr DWORD RBRUSH_HAS_PALETTE = 2;  // or-ed into dwPaletteCount

#pragma pack(push, 1)
struct RealizedBrush {
  LONG bValid;          // 1; a brush of 0 is ignored
  SHORT nPatternId;     // the pattern surface's unique value (-2 for 0); 0 solid
  SHORT nKind;          // RBRUSH_*
  SHORT nHatch;         // 1..6, -1 hollow, 0 otherwise
  SHORT reserved10;
  DWORD crFore;
  DWORD crBack;
  DWORD dwPaletteCount; // entries after the bits, RBRUSH_HAS_PALETTE or-ed in
  DWORD dwPaletteOffset;// from the start of the record
  DWORD dwWidth;
  DWORD dwHeight;
  DWORD dwFormat;       // BMF_1BPP, BMF_4BPP, BMF_8BPP or RBRUSH_FORMAT_24
  WORD wFlags;          // RBRUSH_TOP_DOWN
  BYTE reserved42[14];
};
#pragma pack(pop)
static_assert(sizeof(RealizedBrush) == 56);
static_assert(offsetof(RealizedBrush, crFore) == 12 && offsetof(RealizedBrush, dwPaletteCount) == 20);
static_assert(offsetof(RealizedBrush, dwFormat) == 36 && offsetof(RealizedBrush, wFlags) == 40);

// What DrvRealizeBrush hands InitRealizedBrush.
struct LogicalBrush {
  int style;        // 0 solid, 1 hollow, 2 hatched, 3 pattern
  SHORT pattern_id;
  DWORD colour;
  ULONG hatch;      // GDI hatch style
  DWORD background;
};

// Fills the head from the logical brush and updates the pattern state
// (nPatternId, bPatternChanged, crPatternFore, crPatternBack): a brush with
// the pattern id and colours of the last one keeps its defined raster
// pattern. Returns 1; without a record, the size of the head.
LONG InitRealizedBrush(PDEV* pdev, const LogicalBrush* logical, RealizedBrush* brush);

// The brush's realisation, realised now when it has none; null for a plain
// solid colour.
const RealizedBrush* RealizedOf(BRUSHOBJ* brush);

// The engine's hook: realises a hatch, a pattern bitmap or a solid brush
// into a record it allocates with BRUSHOBJ_pvAllocRbrush.
BOOL DrvRealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate,
                     ULONG hatch);
