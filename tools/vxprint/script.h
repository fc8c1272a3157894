// A drawing script, read whole before anything is printed:
//
//   # a comment line                coordinates are in 1/600 inch
//   page                            starts a page
//   pen <colour> <width>            colour #RRGGBB, or "none"; width in 1/600 inch
//   brush solid <colour>
//   brush hatch <horizontal|vertical|fdiagonal|bdiagonal|cross|diagcross> <colour>
//   brush pattern <w> <h> <colour> ... (w x h colours, rows top-down)
//   brush none
//   fillmode <alternate|winding>
//   line <x1> <y1> <x2> <y2>
//   rect <left> <top> <right> <bottom>
//   polygon <x> <y> <x> <y> <x> <y> ...
//   bezier <x> <y> then three points per curve
//   clip <left> <top> <right> <bottom> ...   (a union of rectangles) | clip none
//   font "<face>" <points> [<angle in degrees>]
//   devicefont <face number> <points> [<angle in degrees>]   (a printer font the renderer reports)
//   textcolour <colour>
//   text <x> <y> "<text>"
//   image "<file.png>" <left> <top> <right> <bottom> <depth 1|4|8|24>
//
// Drawn with gdi calls on the printer DC:
//   blit <rop> <left> <top> <right> <bottom> ["<file.png>" <depth>]
//                                   a raster operation with the brush and the
//                                   image: srccopy, srcand, srcpaint, srcinvert,
//                                   srcerase, notsrccopy, notsrcerase, mergecopy,
//                                   mergepaint, patcopy, patpaint, patinvert,
//                                   dstinvert, blackness, whiteness; a target
//                                   given right to left or bottom up mirrors
//   gradient <horizontal|vertical> <x> <y> <colour> <x> <y> <colour>
//   gradient triangle <x> <y> <colour> <x> <y> <colour> <x> <y> <colour>
//   region <left> <top> <right> <bottom> ...   (a union of rectangles) filled with the brush
//   glyphs <x> <y> "<text>"         the text as the font's glyph indices
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <plat/printdc.h>

namespace vxprint {

// A script error: the message names the line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Image {
  LONG width = 0, height = 0;
  int depth = 24;
  std::vector<RGBQUAD> palette;
  std::vector<BYTE> bits;  // DIB rows bottom-up, DWORD-aligned
};

// One drawing operation with the pen, brush, font and clip in force when it
// was read. Points are in script units.
struct Op {
  enum Kind { Line, Rect, Polygon, Bezier, Text, Picture, Blit, Gradient, Region, Glyphs } kind;
  std::vector<POINT> points;
  std::optional<plat::print::Pen> pen;
  std::optional<plat::print::Brush> brush;
  bool winding = false;
  std::optional<std::vector<RECT>> clip;
  plat::print::Font font;  // size in points, not yet pixels
  double points_size = 0;
  COLORREF textColour = 0;
  std::u16string text;
  std::shared_ptr<Image> image;
  // Blit: the raster operation; Gradient: the mode and each point's colour.
  DWORD rop = 0;
  ULONG gradientMode = 0;
  std::vector<COLORREF> colours;
};

struct Page {
  std::vector<Op> ops;
};

struct Document {
  std::vector<Page> pages;
};

// Reads a script; `base` is the folder that image paths are relative to.
// Throws ScriptError naming the line of the first fault.
Document ParseScript(const std::string& text, const std::filesystem::path& base);

// Reads a PNG as a DIB of `depth` bits (1, 4, 8 with a palette, or 24).
// Throws std::runtime_error when the file cannot be read.
std::shared_ptr<Image> LoadPng(const std::filesystem::path& file, int depth);

// Prints the document through a printer DC of `printer`, as document `name`,
// with the printer's own settings or, when given, the DEVMODE record `devmode`;
// returns the spooler job id. Throws std::runtime_error when printing fails,
// and before making the DC when `devmode` is shorter than its header's size
// fields or than the dmSize + dmDriverExtra bytes they claim.
DWORD PrintDocument(const Document& document, const std::u16string& printer, const std::u16string& name,
                    const std::vector<BYTE>* devmode = nullptr);
// The same on a printer DC the caller holds: StartDoc to EndDoc (the
// document aborted when a step fails).
DWORD PrintOnDc(HDC dc, const Document& document, const std::u16string& name);

}  // namespace vxprint
