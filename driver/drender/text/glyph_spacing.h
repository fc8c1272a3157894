// The X and Y spacing of a string's glyphs for the Text operator, and the
// sine and cosine tables (thousandths, per tenth of a degree) it turns
// advances with.
#pragma once

#include <vector>

#include <plat/winddi.h>
#include <vx/pdev.h>

// sin(t/10 degrees) and cos(t/10 degrees) x 1000 truncated toward zero, t
// from 0 to 3600, with the printer's own values at a few entries.
SHORT SineTable(int t);
SHORT CosineTable(int t);

// The glyphs of the string with their positions: its own array, else what
// enumerating it gives.
std::vector<GLYPHPOS> StringGlyphs(STROBJ* text);

// 2 x n values: the X spacing of the n glyphs, then their Y spacing; the
// last glyph's 0. From the positions, or, for a string whose glyphs advance
// by their bitmaps, from each glyph's advance turned by `angle` degrees.
// Empty for a string without glyphs.
std::vector<SHORT> BuildGlyphSpacing(PDEV* pdev, FONTOBJ* font, STROBJ* text, const std::vector<GLYPHPOS>& glyphs,
                                     int angle);
