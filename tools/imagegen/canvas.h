// A palette-indexed drawing surface and the plain pictures the generator draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagegen {

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // colour indices, rows top-down

  Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  void Set(int x, int y, uint8_t colour);
  void Rect(int x0, int y0, int x1, int y1, uint8_t colour);      // outline, inclusive
  void Fill(int x0, int y0, int x1, int y1, uint8_t colour);      // inclusive
  void Disc(int cx, int cy, int r, uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, uint8_t colour);
};

// Colour indices shared by the palettes of every depth (16 basic colours).
enum Colour : uint8_t { kBlack = 0, kDarkRed = 1, kDarkGreen = 2, kOlive = 3, kNavy = 4, kPurple = 5,
                        kTeal = 6, kGrey = 7, kSilver = 8, kRed = 9, kGreen = 10, kYellow = 11,
                        kBlue = 12, kMagenta = 13, kCyan = 14, kWhite = 15 };

// Draws picture `kind` ("mark", "page", "strip", "bar", "picture", "stop",
// "info", "hint", "binding", "position", "arrow", "swatch",
// "stamppos") on a canvas;
// `rows` cuts a strip into rows of squares, picks the look of a binding or
// position sheet and the colour of a swatch;
// `variant` varies the marks so that neighbouring ids differ; `background`
// fills what the picture leaves clear (kOutside of preview_pictures.h for a
// picture drawn with a mask).
Canvas Draw(const std::string& kind, int width, int height, int rows, int variant, uint8_t background = kWhite);
// The AND mask of a picture: 0 where it draws, 1 where it is clear.
Canvas MaskOf(const Canvas& picture, uint8_t clear);

}  // namespace imagegen
