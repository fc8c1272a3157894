// The function status panel's pictures; see status_pictures.h.
#include "status_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "preview_pictures.h"

namespace imagegen {
namespace {

constexpr uint8_t kSignColours[] = {kBlue, kRed, kGreen, kMagenta, kTeal, kNavy, kDarkRed, kPurple, kOlive, kDarkGreen};

// The sheet: a portrait page in the middle of the cell, folded at its top
// right corner.
struct SheetBox {
  int x0, y0, x1, y1;
};
SheetBox SheetOf(const Canvas& c) {
  const int w = std::min(c.width - 10, c.height * 3 / 4), h = c.height - 4;
  const int x0 = (c.width - w) / 2, y0 = 2;
  return {x0, y0, x0 + w - 1, y0 + h - 1};
}

void Sheet(Canvas& c, const SheetBox& s) {
  c.Fill(s.x0, s.y0, s.x1, s.y1, kWhite);
  c.Rect(s.x0, s.y0, s.x1, s.y1, kBlack);
  for (int i = 0; i < 5; ++i) c.Line(s.x1 - 5 + i, s.y0 + i, s.x1, s.y0 + i, i == 0 ? kBlack : kSilver);
  c.Line(s.x1 - 5, s.y0, s.x1 - 5, s.y0 + 5, kBlack);
  c.Line(s.x1 - 5, s.y0 + 5, s.x1, s.y0 + 5, kBlack);
}

// One of ten signs inside the sheet: lines, a disc, bars, a cross, a frame...
void Sign(Canvas& c, const SheetBox& s, int sign) {
  const uint8_t ink = kSignColours[sign % 10];
  const int x0 = s.x0 + 3, x1 = s.x1 - 3, y0 = s.y0 + 8, y1 = s.y1 - 3;
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  switch (sign % 5) {
    case 0:
      for (int y = y0; y <= y1; y += 3) c.Line(x0, y, x1, y, ink);
      break;
    case 1: c.Disc(cx, cy, std::min(x1 - x0, y1 - y0) / 2, ink); break;
    case 2:
      for (int x = x0; x <= x1; x += 4) c.Fill(x, cy - (x - x0) / 2, std::min(x + 2, x1), y1, ink);
      break;
    case 3:
      c.Fill(cx - 1, y0, cx + 1, y1, ink);
      c.Fill(x0, cy - 1, x1, cy + 1, ink);
      break;
    default:
      c.Rect(x0, y0, x1, y1, ink);
      c.Rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, ink);
      break;
  }
  // The sign's number in dots along the foot, so that neighbours differ.
  for (int d = 0; d < sign / 5 % 4 + 1; ++d) c.Set(x0 + 2 * d, s.y1 - 2, kBlack);
}

}  // namespace

Canvas StatusPicture(const std::vector<std::string>& args, int width, int height, int index) {
  Canvas c(width, height, kOutside);
  const std::string look = args.empty() ? "sheet" : args[0];
  const int sign = (args.size() > 1 ? std::atoi(args[1].c_str()) : 0) + index;
  const SheetBox s = SheetOf(c);
  const uint8_t ink = kSignColours[sign % 10];
  if (look == "left") {
    c.Fill(s.x0 - 4, s.y0 + 2, s.x0 - 2, s.y1 - 2, ink);
  } else if (look == "right") {
    c.Fill(s.x1 + 2, s.y0 + 2, s.x1 + 4, s.y1 - 2, ink);
  } else if (look == "corner") {
    c.Fill(s.x0 + 2, s.y0 + 2, s.x0 + 7, s.y0 + 3, ink);
    c.Fill(s.x0 + 2, s.y0 + 2, s.x0 + 3, s.y0 + 7, ink);
  } else {
    Sheet(c, s);
    Sign(c, s, sign);
  }
  return c;
}

}  // namespace imagegen
