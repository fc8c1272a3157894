// Separator pages: a banner ("SeparatorPage(Start)" or "(End)") and the job
// lines (user, host, access number, sheet count, printer) drawn as filled
// PCL XL paths from the TrueType outlines of a screen DC's fonts, so the
// printer needs no font. Every text is shrunk until it fits the page.
#pragma once

#include <plat/wingdi.h>
#include <vx/pdev.h>

// Draws the banner and the job lines into a page the caller has begun, the
// page origin at the top-left corner of the box Wb x Hb pixels. 0 when a
// font, a measurement or an outline fails, or a text shrinks to 0 points.
int DrawSeparatorPage(PDEV* pdev, LONG box_width, LONG box_height, BOOL end_page);

// The sum of the A, B and C widths of the characters in the DC's font; 0 for
// a missing argument or a failed query.
int MeasureStringWidth(HDC dc, LPCWSTR text, LONG* width);

// Draws the printable, non-blank characters of `text` (and U+30FC) at
// (x + advance, y), the advance growing by each character's ABC width.
int DrawStringOutlines(PDEV* pdev, HDC dc, LPCWSTR text, LONG base, LONG x, LONG y);

// One character's native outline (identity matrix) as a filled path; a
// glyph without an outline (a blank) draws nothing and succeeds.
int DrawGlyphOutline(PDEV* pdev, HDC dc, WCHAR ch, LONG base, LONG x, LONG y);

// A GGO_NATIVE outline of `size` bytes as PCL XL: SetCursor per contour,
// LineRelPath for lines, BezierRelPath for quadratic splines turned cubic,
// CloseSubPath after a contour that ends in a spline, one PaintPath. A
// device point is (x + outline x, y + base - outline y), integer parts of
// the outline's coordinates. 0 when a record runs past the buffer.
int OutlineToXLPath(PDEV* pdev, const BYTE* outline, DWORD size, LONG base, LONG x, LONG y);
