// What the drawing calls share about a DC: mapping between logical and device
// coordinates, the clip test, the drawing log and the paint of its brush.
#pragma once

#include "objects.h"

namespace plat::gdi {

POINT ToDevice(const DcState& s, POINT p);
POINT ToLogical(const DcState& s, POINT p);
// A logical rectangle as a normalised device rectangle.
RECT ToDeviceRect(const DcState& s, const RECT& r);
// Device pixels per logical unit along x and y (with sign).
double ScaleX(const DcState& s);
double ScaleY(const DcState& s);

// The device bounds of a DC: its surface, or for a screen DC the screen.
RECT DeviceBounds(Dc& dc);
// Whether device pixel (x, y) is inside the clip region (bounds not checked).
bool InClip(const DcState& s, LONG x, LONG y);

// Starts a log record with `points` in logical and device coordinates.
DrawRecord Record(Dc& dc, const char* op, std::vector<POINT> points);
void Log(Dc& dc, DrawRecord record);
// Keeps a deleted DC's log while tests ask for it (KeepDeletedDrawingLogs).
void KeepLogOfDeleted(const Dc& dc);

// The colour a brush paints at device pixel (x, y), or false where a hatched
// brush in TRANSPARENT mode, or a null brush, leaves the pixel alone.
bool BrushColourAt(Dc& dc, const Brush& brush, LONG x, LONG y, COLORREF& colour);
std::shared_ptr<Brush> BrushOf(HBRUSH handle);  // includes (HBRUSH)(COLOR_* + 1)
COLORREF BrushLogColour(const Brush& brush);

// Binary (R2_*) and ternary (ROP3 code) raster operations on colour values.
DWORD ApplyRop2(int mode, DWORD pen, DWORD dest);
DWORD ApplyRop3(DWORD rop, DWORD pattern, DWORD source, DWORD dest);
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);

// Writes one pixel through the ROP2 of the DC, inside clip and bounds.
void PlotRop2(Dc& dc, Bitmap& surface, LONG x, LONG y, COLORREF colour, int rop2);
// Fills a device rectangle with the brush through ROP3 `rop` (PATCOPY for
// fills); false when a device DC's device fails it.
bool FillDeviceRect(Dc& dc, const RECT& r, const Brush& brush, DWORD rop);

// Surfaces of window DCs: made white and "never drawn" (each pixel's fourth
// byte 0xFF; drawing clears it), remade when the window's size changes.
std::shared_ptr<Bitmap> WindowSurface(HWND window, int width, int height);
// The window's surface as it is, or null when it has none.
std::shared_ptr<Bitmap> ExistingWindowSurface(HWND window);
void LogToWindow(HWND window, const DrawRecord& record);
// Gives each pixel of a child window's surface that it never drew the colour
// of the nearest ancestor's drawn pixel beneath it (white where none drew),
// leaving it marked never drawn (window_backdrop.cpp).
void ShowParentBeneath(HWND window, Bitmap& surface);

}  // namespace plat::gdi
