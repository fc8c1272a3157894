// Device DCs: DCs whose drawing goes to a device instead of to pixels. The gdi
// area keeps such a DC's objects, attributes, mapping and clip region as on any
// DC and logs its calls; each drawing call reaches the device's output in
// device pixels, as figures, text runs and images, with the clip of the moment.
// The graphics host's printer DCs are device DCs.
//
// The figures, pens, brushes and fonts below are the device's vocabulary; the
// graphics host also lets its own callers draw with them directly.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/wingdi.h>

namespace plat::print {

struct Pen {
  COLORREF colour = 0;
  LONG width = 1;  // device pixels; 0 or 1 is a cosmetic line
};

struct Brush {
  int style = BS_SOLID;  // BS_SOLID, BS_HATCHED, BS_PATTERN, BS_NULL
  COLORREF colour = 0;   // solid colour, hatch colour
  COLORREF background = 0xFFFFFF;  // hatch background
  int hatch = HS_HORIZONTAL;
  LONG width = 0, height = 0;   // pattern size
  std::vector<COLORREF> pixels;  // pattern rows top-down
};

// Figures of device points; Béziers take three points each after a start.
struct Path {
  struct Segment {
    enum Kind { Move, Line, Bezier, Close } kind;
    std::vector<POINT> points;
  };
  std::vector<Segment> segments;
  Path& MoveTo(POINT p);
  Path& LineTo(POINT p);
  Path& BezierTo(POINT c1, POINT c2, POINT end);
  Path& Close();
};

struct Font {
  std::u16string face;    // a face name the gdi area's face map knows ("Arial" ...)
  LONG pixels = 0;        // em height in device pixels
  double angle = 0;       // degrees anticlockwise
  bool bold = false, italic = false;
  BYTE charSet = ANSI_CHARSET;  // the character set asked for (lfCharSet)
  // A device font of the printer by its face number (DrvQueryFont); 0: a
  // TrueType face found by `face`.
  ULONG deviceFace = 0;
};

}  // namespace plat::print

namespace plat {

// Where drawing may go: device rectangles, none meaning the whole page.
using DeviceClip = std::optional<std::vector<RECT>>;

class DeviceOutput {
 public:
  virtual ~DeviceOutput() = default;
  // The page in device pixels: the DC's drawing bounds.
  virtual SIZE Page() = 0;
  // What GetDeviceCaps answers for the DC.
  virtual int Caps(int index) = 0;
  // Stroke, fill (alternate or winding) or both; a null pen or brush leaves
  // out that part.
  virtual BOOL Figure(const print::Path& path, const print::Pen* pen, const print::Brush* brush, bool winding,
                      const DeviceClip& clip) = 0;
  // Text from the baseline point `at` along the font's angle, each glyph
  // `advances[i]` device pixels after the one before.
  virtual BOOL Text(POINT at, const std::u16string& text, const std::vector<double>& advances,
                    const print::Font& font, COLORREF colour, const DeviceClip& clip) = 0;
  // A DIB (1, 4, 8 bits with a colour table, 24 or 32 bits) stretched to
  // `target`; a target given right to left or bottom up mirrors the image.
  virtual BOOL Image(const RECT& target, const BITMAPINFO* info, const void* bits, const DeviceClip& clip) = 0;
  // DeleteDC: the device lets go of everything; the DC goes after it.
  virtual BOOL Close() = 0;
};

// A DC drawing through `output`.
HDC CreateDeviceDC(std::shared_ptr<DeviceOutput> output);

}  // namespace plat
