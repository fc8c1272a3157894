// Owner drawing of the colour and position rows of the stamp dialogs (the
// date/time and page stamp, the header and footer, copy protection): a combo
// item whose item data is the address of an OptionEntry row.
#pragma once

#include <plat/winuser.h>

namespace vx::dproc {

inline constexpr UINT kSwatchMask = 1063;      // 16 x 16
inline constexpr UINT kPositionImage = 1064;   // 32 x 32 rows
inline constexpr UINT kPositionMask = 1065;
inline constexpr LONG kColourItemHeight = 20;
inline constexpr LONG kPositionItemHeight = 32;

// The swatch bitmap of a stamp colour value: 1 black, 2 red, 3 green,
// 4 blue, 5 yellow, 6 magenta, 7 cyan; 0 for any other value.
UINT StampSwatchBitmap(LONG value);

// A colour row: the row's icon and name when the constraint engine marked
// it, else the 16 x 16 swatch of its value (`swatch_of`, StampSwatchBitmap
// when null; a value without a swatch draws the name alone) and the name.
void DrawStampColourItem(const DRAWITEMSTRUCT* item, UINT (*swatch_of)(LONG value) = nullptr);
// A row without a swatch: the row's icon and name when marked, else the name.
void DrawStampTextItem(const DRAWITEMSTRUCT* item);
// A position row (value 1 to 9): the 32 x 32 picture of row 2 x value - 2
// and the name.
void DrawStampPositionItem(const DRAWITEMSTRUCT* item);
// A picture row: the 32 x 32 picture of row `row_of`(value) of the strip
// `image` with its `mask`, and the name.
void DrawStampStripItem(const DRAWITEMSTRUCT* item, UINT image, UINT mask, LONG (*row_of)(LONG value));

}  // namespace vx::dproc
