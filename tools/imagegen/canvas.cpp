// Drawing on a palette canvas: outlines of pages, marks, strips and bars.
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace imagegen {

void Canvas::Set(int x, int y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = colour;
}

void Canvas::Rect(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int x = x0; x <= x1; ++x) Set(x, y0, colour), Set(x, y1, colour);
  for (int y = y0; y <= y1; ++y) Set(x0, y, colour), Set(x1, y, colour);
}

void Canvas::Fill(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, colour);
}

void Canvas::Disc(int cx, int cy, int r, uint8_t colour) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) Set(cx + x, cy + y, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    Set(x0 + (steps ? (x1 - x0) * i / steps : 0), y0 + (steps ? (y1 - y0) * i / steps : 0), colour);
  }
}

namespace {

// A mark inside the square (x, y, size): a disc, cross, check or bar by variant.
void Mark(Canvas& c, int x, int y, int w, int h, int variant) {
  const uint8_t colours[] = {kBlue, kRed, kGreen, kNavy, kDarkRed, kTeal, kPurple, kOlive};
  const uint8_t colour = colours[variant % 8];
  const int r = std::max(1, std::min(w, h) / 2 - 1);
  const int cx = x + w / 2, cy = y + h / 2;
  switch (variant % 4) {
    case 0: c.Disc(cx, cy, r, colour); break;
    case 1: c.Line(x + 1, y + 1, x + w - 2, y + h - 2, colour), c.Line(x + w - 2, y + 1, x + 1, y + h - 2, colour); break;
    case 2: c.Line(x + 1, cy, cx, y + h - 2, colour), c.Line(cx, y + h - 2, x + w - 2, y + 1, colour); break;
    default: c.Fill(x + 1, cy - std::max(0, h / 6), x + w - 2, cy + std::max(0, h / 6), colour); break;
  }
}

// A page outline with text lines, folded corner at the top right.
void Page(Canvas& c, int variant) {
  const int m = std::max(1, std::min(c.width, c.height) / 12);
  c.Fill(m, m, c.width - 1 - m, c.height - 1 - m, kWhite);
  c.Rect(m, m, c.width - 1 - m, c.height - 1 - m, kBlack);
  const int fold = std::max(2, std::min(c.width, c.height) / 8);
  c.Line(c.width - 1 - m - fold, m, c.width - 1 - m, m + fold, kGrey);
  for (int y = m + fold + 2; y < c.height - 2 * m; y += std::max(3, c.height / 12)) {
    c.Line(2 * m + 1, y, c.width - 1 - 2 * m - (variant % 3) * m, y, kSilver);
  }
}

// A sheet with a binding margin at one edge (`look` 0 left, 1 right, 2 top,
// 3 bottom; plus 4 when the page is squeezed into the rest of the sheet
// rather than shifted whole, so that it runs off the far edge).
void BindingSheet(Canvas& c, int look) {
  const int w = c.width, h = c.height, edge = look % 4;
  const bool stretch = look >= 4;
  c.Fill(1, 1, w - 2, h - 2, kWhite);
  c.Rect(1, 1, w - 2, h - 2, kBlack);
  const int margin = std::max(4, std::min(w, h) / 6);
  const bool across = edge >= 2;
  // The margin strip.
  const int mx0 = edge == 1 ? w - 2 - margin : 2, mx1 = edge == 1 ? w - 3 : 1 + margin;
  const int my0 = edge == 3 ? h - 2 - margin : 2, my1 = edge == 3 ? h - 3 : 1 + margin;
  if (across) c.Fill(2, my0, w - 3, my1, kSilver);
  else c.Fill(mx0, 2, mx1, h - 3, kSilver);
  // The page: its lines start past the margin; shifted whole it runs to the
  // far edge, squeezed it ends a margin before it.
  const int inset = 4, gap = std::max(3, std::min(w, h) / 10);
  int x0 = inset, x1 = w - 1 - inset, y0 = inset, y1 = h - 1 - inset;
  if (edge == 0) x0 += margin, x1 += stretch ? 0 : margin;
  if (edge == 1) x1 -= margin, x0 -= stretch ? 0 : margin;
  if (edge == 2) y0 += margin, y1 += stretch ? 0 : margin;
  if (edge == 3) y1 -= margin, y0 -= stretch ? 0 : margin;
  for (int y = y0 + gap / 2; y <= y1; y += gap) {
    if (y <= 1 || y >= h - 2) continue;
    c.Line(std::max(2, x0), y, std::min(w - 3, x1), y, stretch ? kGreen : kBlue);
  }
}

// A landscape sheet whose image sits at the top edge, the centre or the
// back edge (`look` 0, 1, 2).
void PositionSheet(Canvas& c, int look) {
  const int w = c.width, h = c.height;
  c.Fill(1, 1, w - 2, h - 2, kWhite);
  c.Rect(1, 1, w - 2, h - 2, kBlack);
  const int block = h / 3, top = look == 0 ? 4 : look == 1 ? (h - block) / 2 : h - 5 - block;
  c.Fill(w / 6, top, w - 1 - w / 6, top + block, kBlue);
  c.Rect(w / 6, top, w - 1 - w / 6, top + block, kNavy);
}

// An arrow pointing up: the direction the paper travels.
void Arrow(Canvas& c) {
  const int w = c.width, h = c.height, cx = w / 2;
  for (int y = 1; y <= h / 2; ++y) c.Line(cx - (y - 1), y, cx + (y - 1), y, kBlack);
  c.Fill(cx - std::max(1, w / 8), h / 2, cx + std::max(1, w / 8), h - 2, kBlack);
}

void Printer(Canvas& c) {
  const int w = c.width, h = c.height;
  c.Fill(w / 8, h / 3, w - 1 - w / 8, h - 1 - h / 6, kSilver);
  c.Rect(w / 8, h / 3, w - 1 - w / 8, h - 1 - h / 6, kBlack);
  c.Fill(w / 4, h / 8, w - 1 - w / 4, h / 3, kWhite);  // paper coming out
  c.Rect(w / 4, h / 8, w - 1 - w / 4, h / 3, kBlack);
  c.Fill(w / 5, h - h / 6 - h / 10, w - 1 - w / 5, h - h / 6 - h / 20, kGrey);  // tray
  c.Disc(w - w / 5, h / 2, std::max(1, w / 40), kGreen);
}

}  // namespace

Canvas Draw(const std::string& kind, int width, int height, int rows, int variant, uint8_t background) {
  Canvas c(width, height, background);
  if (kind == "page") {
    c = Canvas(width, height, kSilver);
    Page(c, variant);
  } else if (kind == "strip") {
    const int row_height = height / std::max(1, rows);
    for (int r = 0; r < rows; ++r) {
      c.Rect(0, r * row_height, width - 1, (r + 1) * row_height - 1, kGrey);
      Mark(c, 1, r * row_height + 1, width - 2, row_height - 2, variant + r);
    }
  } else if (kind == "checks") {
    // Check-box marks, one per row: none, an empty box, a ticked box.
    const int row_height = height / std::max(1, rows);
    for (int r = 1; r < rows && r < 3; ++r) {
      const int top = r * row_height;
      c.Rect(1, top + 1, width - 2, top + row_height - 2, kBlack);
      if (r == 2) {
        const int x0 = 3, y0 = top + row_height / 2, mid = width / 2 - 1, bottom = top + row_height - 4;
        c.Line(x0, y0, mid, bottom, kBlack);
        c.Line(x0, y0 + 1, mid, bottom + 1, kBlack);
        c.Line(mid, bottom, width - 4, top + 3, kBlack);
        c.Line(mid, bottom + 1, width - 4, top + 4, kBlack);
      }
    }
  } else if (kind == "stamppos") {
    // The places of a stamp on a sheet, one per second row (row 2 x place -
    // 2, places 1 to 9 from the top left, left to right); the rows between
    // stay clear.
    const int row_height = height / std::max(1, rows);
    for (int place = 1; 2 * place - 2 < rows; ++place) {
      const int top = (2 * place - 2) * row_height;
      const int x0 = width / 5, x1 = width - 1 - width / 5, y0 = top + 2, y1 = top + row_height - 3;
      c.Fill(x0, y0, x1, y1, kWhite);
      c.Rect(x0, y0, x1, y1, kBlack);
      const int spot = std::max(3, (x1 - x0) / 4), column = (place - 1) % 3, line = (place - 1) / 3;
      const int sx = x0 + 2 + column * ((x1 - x0 - 4 - spot) / 2), sy = y0 + 2 + line * ((y1 - y0 - 4 - spot) / 2);
      c.Fill(sx, sy, sx + spot, sy + spot, kBlue);
    }
  } else if (kind == "swatch") {
    // A colour swatch: `rows` is the colour.
    c.Fill(0, 0, width - 1, height - 1, uint8_t(rows));
  } else if (kind == "bar") {
    c.Fill(0, 0, width - 1, height - 1, kGrey);
    c.Rect(0, 0, width - 1, height - 1, kBlack);
  } else if (kind == "binding") {
    BindingSheet(c, rows);
  } else if (kind == "position") {
    PositionSheet(c, rows);
  } else if (kind == "arrow") {
    Arrow(c);
  } else if (kind == "picture") {
    Printer(c);
  } else if (kind == "stop") {
    c.Disc(width / 2, height / 2, std::min(width, height) / 2 - 1, kRed);
    c.Fill(width / 4, height / 2 - 1, width - 1 - width / 4, height / 2 + 1, kWhite);
  } else if (kind == "info") {
    c.Disc(width / 2, height / 2, std::min(width, height) / 2 - 1, kBlue);
    c.Fill(width / 2 - 1, height / 3, width / 2 + 1, height - 1 - height / 5, kWhite);
    c.Set(width / 2, height / 5, kWhite);
  } else if (kind == "hint") {
    c.Disc(width / 2, height / 2 - height / 8, std::min(width, height) / 3, kYellow);
    c.Fill(width / 2 - width / 8, height - 1 - height / 5, width / 2 + width / 8, height - 2, kGrey);
  } else {
    Mark(c, 0, 0, width, height, variant);
  }
  return c;
}

Canvas MaskOf(const Canvas& picture, uint8_t clear) {
  Canvas mask(picture.width, picture.height, 1);
  for (size_t i = 0; i < picture.pixels.size(); ++i) mask.pixels[i] = picture.pixels[i] == clear ? 1 : 0;
  return mask;
}

}  // namespace imagegen
