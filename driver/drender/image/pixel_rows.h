// Pixels of a source bitmap as the printer is told them: the translation
// mode of a source, rows shifted to a byte boundary, direct-colour rows as
// 24-bit red-green-blue pixels, and whole areas turned into 8-bit grey.
#pragma once

#include <plat/winddi.h>
#include <vx/pdev.h>

// Bits of a translation mode.
inline constexpr DWORD XLATE_MODE_SHIFT = 0x1;      // the first pixel starts inside a byte
inline constexpr DWORD XLATE_MODE_TRANSLATE = 0x2;  // through the translation object
inline constexpr DWORD XLATE_MODE_SWAP = 0x4;       // red and blue exchanged
inline constexpr DWORD XLATE_MODE_DROP4 = 0x8;      // the fourth byte dropped

// Bits per pixel of a bitmap format (BMF_*); 0 for others.
int BitsOfFormat(ULONG format);

// 0 (none, below 16 bits, 24-bit identity), 8 (32-bit identity), 10 (32-bit
// when `flag` is set), 6 (red-blue swap) or 2 (any other translation).
DWORD GetXlateMode(XLATEOBJ* xlate, int bpp, BOOL flag);
// A packed row of `bits` bits shifted left by `shift` (1..7) bits.
void ShiftRowBits(const BYTE* source, BYTE* destination, DWORD bits, DWORD shift);
// `count` pixels of 16, 24 or 32 bits as three bytes each, red, green,
// blue: the one reading of direct colour that every image road (run-length,
// delta-row, JPEG, the grey copy) takes. Translated pixels are colours
// 0x00BBGGRR; untranslated (identity) and red-blue swapped 24- and 32-bit
// pixels are a bitmap's own blue-green-red bytes.
void ConvertRowTo24(const BYTE* row, BYTE* destination, XLATEOBJ* xlate, DWORD mode, int bpp, DWORD count);

// The source area (`origin`, `size`) as 8-bit grey at the same positions
// of `grey` (an 8-bit bitmap at least as large). 1, 4 and 8-bit sources go
// through the translation table, which they must have; others through
// XLATEOBJ_iXlate. 0 when there is nothing to convert or no table.
LONG ConvertToGrey(PDEV* pdev, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, SURFOBJ* grey);
// The same with white kept white and every other grey black.
LONG ConvertToGreyPrintBlack(PDEV* pdev, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate,
                             SURFOBJ* grey);
// A new top-down 8-bit bitmap of the source's size holding the converted
// area (print-black when asked); *converted is the conversion's result.
// Null when the bitmap cannot be made. Delete it with EngDeleteSurface.
SURFOBJ* GreyCopyOf(PDEV* pdev, SURFOBJ* source, SIZEL size, POINTL origin, XLATEOBJ* xlate, bool print_black,
                    LONG* converted);
