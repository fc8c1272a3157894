// What tests see of the gdi area: the drawing log every DC keeps (that of
// deleted memory DCs on request), the count of live drawing objects (for leak
// tests), PNG output of a DC's or a bitmap's pixels, the screen depth
// setting, and injected failures of text measuring and of compatible bitmaps.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <plat/wingdi.h>

namespace plat {

// One drawing operation as the DC saw it: the name of the call ("LineTo",
// "BitBlt", "ExtTextOutW" ...), its points before and after mapping, the
// colour that drew (pen, brush or text colour) and the background colour, the
// raster operation (ROP3, or the ROP2 for lines), the text and the family of
// the installed face that drew it ("Liberation Sans" for "MS Shell Dlg"), and
// the resource id of a bitmap or icon drawn (0 when it came from no resource).
struct DrawRecord {
  std::string op;
  std::vector<POINT> logical;
  std::vector<POINT> device;
  COLORREF colour = 0;
  COLORREF background = 0;
  DWORD rop = 0;
  std::u16string text;
  std::u16string face;
  WORD resourceId = 0;
};

std::vector<DrawRecord> DrawingLog(HDC dc);
void ClearDrawingLog(HDC dc);
// While kept, DeleteDC keeps the log of every memory DC it deletes that
// drew something, for off-screen drawing whose DC is gone before a test can
// read it; TakeDeletedDrawingLogs hands them over in the order of deletion and
// forgets them. Not keeping forgets what was kept.
void KeepDeletedDrawingLogs(bool keep);
std::vector<std::vector<DrawRecord>> TakeDeletedDrawingLogs();
// Everything drawn on a window's DCs since its surface was made.
std::vector<DrawRecord> WindowDrawingLog(HWND window);

// Pens, brushes, fonts, bitmaps, palettes, regions and DCs created and not yet
// deleted; stock objects and system-colour brushes are not counted.
size_t LiveGdiObjects();

// Writes the pixels of a DC (the bitmap selected into a memory DC, or a
// window's surface) or of a bitmap as a PNG file; false when it has none.
bool WriteDcPng(HDC dc, const std::filesystem::path& file);
bool WriteBitmapPng(HBITMAP bitmap, const std::filesystem::path& file);
// A window's picture: the paint pass runs for whatever still needs painting,
// then the window's surface is written with every visible descendant's
// surface composed at its place, bottom of the z-order first, and the
// visible top-level windows it or a descendant owns (an open drop-down list,
// a shown tooltip) over it. Pixels a descendant never drew let what lies
// beneath show (a group box's inside). False when the window has no surface.
bool WriteWindowPng(HWND window, const std::filesystem::path& file);

// The font file behind the font selected into a DC and the face within it
// (a collection's face number, 0 for a single-face file); an empty file when
// none is found. Its family name is the one the DC asked for when the face
// map stood a metric-compatible family in for it, else the face's own; a
// vertical face ("@name") keeps its "@".
struct FontFace {
  std::filesystem::path file;
  LONG index = 0;
  std::u16string family;
};
FontFace FontFaceOf(HDC dc);
std::filesystem::path FontFileOf(HDC dc);

// The screen's colour depth that GetDeviceCaps(BITSPIXEL) reports (32 unless set).
void SetScreenDepth(int bits_per_pixel);
// While set, text measuring (GetTextExtentPoint32W, DrawTextW) fails: for
// every font when `taller_than` is 0, else only for fonts whose height asked
// for (|lfHeight|, logical units) is greater than it.
void SetTextMeasureFailure(bool fail, LONG taller_than = 0);
// While set, CreateCompatibleBitmap fails (as it does when memory runs out).
void SetCompatibleBitmapFailure(bool fail);

}  // namespace plat
