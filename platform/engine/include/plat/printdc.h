// Printer device contexts of the graphics host. A printer DC loads the
// printer's renderer module from the spooler's driver directory and turns the
// document calls (StartDocW ... EndDoc, ExtEscape, ResetDCW) and the drawing
// into the renderer's hooks, with the printer interface module's document
// events around them when it exports DrvDocumentEvent.
//
// A printer DC is a device DC of the gdi area (plat/gdi_device.h): the gdi
// drawing calls (LineTo, Polyline, Rectangle, FillRect, ExtTextOutW, BitBlt,
// StretchDIBits ...) reach the renderer in device pixels with the DC's clip
// region. The host may also draw with the calls in plat::print, in device
// pixels of the printer and with a clip of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <plat/gdi_device.h>
#include <plat/winddi.h>

struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};
static_assert(sizeof(DOCINFOW) == 40 && offsetof(DOCINFOW, lpszDocName) == 8);

// What DrvDocumentEvent receives at DOCUMENTEVENT_CREATEDCPRE and _ESCAPE.
struct DOCEVENT_CREATEDCPRE {
  LPWSTR pszDriver;
  LPWSTR pszDevice;
  DEVMODEW* pdm;
  BOOL bIC;
};
struct DOCEVENT_ESCAPE {
  int iEscape;
  int cjInput;
  LPCVOID pvInData;
};
static_assert(sizeof(DOCEVENT_CREATEDCPRE) == 32 && sizeof(DOCEVENT_ESCAPE) == 16);

#define SP_ERROR (-1)
#define ED_ABORTDOC 1

extern "C" {
int StartDocW(HDC dc, const DOCINFOW* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int ExtEscape(HDC dc, int escape, int in_size, LPCSTR in, int out_size, LPSTR out);
HDC ResetDCW(HDC dc, const DEVMODEW* mode);
}

namespace plat {

// A printer DC for `printer` (a name the spooler knows) with `mode` (null:
// the printer's DEVMODE). Null with the last error set when the printer, its
// renderer or the renderer's PDEV cannot be had, or the printer interface
// refuses the DEVMODE.
HDC CreatePrinterDC(LPCWSTR printer, const DEVMODEW* mode);
// Disables the renderer's surface and PDEV and releases the modules.
BOOL DeletePrinterDC(HDC dc);
// What the renderer reported when its PDEV was enabled.
const GDIINFO* PrinterGdiInfo(HDC dc);
const DEVINFO* PrinterDevInfo(HDC dc);
// The spooler job of the current document, 0 when none.
DWORD PrinterJob(HDC dc);

// A device font the renderer reports (DrvQueryFont for faces 1 to
// DEVINFO.cFonts): its face number, names and weight from its IFIMETRICS.
struct DeviceFont {
  ULONG face;
  std::u16string family;
  std::u16string faceName;
  USHORT weight;
};
std::vector<DeviceFont> PrinterDeviceFonts(HDC dc);

}  // namespace plat

namespace plat::print {

// The clip of later plat::print drawing: a union of device rectangles, each
// taken with its corners in any order; none: the page.
BOOL SetClip(HDC dc, const std::optional<std::vector<RECT>>& rects);

// Stroke, fill (alternate or winding) or both; a null brush or a zero-width
// pen leaves out that part.
BOOL DrawPath(HDC dc, const Path& path, const Pen* pen, const Brush* brush, bool winding = false);
BOOL DrawLine(HDC dc, POINT from, POINT to, const Pen& pen);
// Text at the baseline origin `at`, the glyphs along the font's angle, each
// `advances[i]` device pixels after the one before (null: the font's own).
// With `glyph_indexes` the text holds the font's glyph indices, which the
// renderer gets as the glyph handles; they need their advances.
BOOL DrawText(HDC dc, POINT at, const std::u16string& text, const Font& font, COLORREF colour,
              const std::vector<double>* advances = nullptr, bool glyph_indexes = false);
// A DIB (1, 4, 8 bits with a colour table, 24 or 32 bits) stretched to `target`.
BOOL DrawImage(HDC dc, const RECT& target, const BITMAPINFO* info, const void* bits);

// A raster operation (a ROP3 code: SRCAND, PATINVERT, MERGECOPY ...) on
// `target` with the source part, the brush and the page. A ROP that reads
// the source needs one, a ROP that reads the pattern paints nothing with a
// null brush. Same-size SRCCOPY goes to DrvCopyBits, other same-size ROPs to
// DrvBitBlt, and a stretched or mirrored source to DrvStretchBlt (SRCCOPY)
// or DrvStretchBltROP; a target given right to left or bottom up mirrors.
BOOL DrawBlit(HDC dc, const RECT& target, const SourceImage* source, const Brush* brush, DWORD rop);
// The union of the device rectangles `rects` painted with the brush through
// the ROP2 `mix` (DrvPaint, the region inside the clip as its clip object).
BOOL DrawRegion(HDC dc, const std::vector<RECT>& rects, const Brush& brush, int mix = R2_COPYPEN);
// Rectangles (GRADIENT_FILL_RECT_H, _V: GRADIENT_RECT) or triangles
// (GRADIENT_FILL_TRIANGLE: GRADIENT_TRIANGLE) of device vertices.
BOOL DrawGradient(HDC dc, const std::vector<TRIVERTEX>& vertices, const void* mesh, ULONG mesh_count, ULONG mode);

}  // namespace plat::print
