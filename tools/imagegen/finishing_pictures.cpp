// The finishing marks and page numbers of the preview style; see
// finishing_pictures.h.
#include "finishing_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "preview_pictures.h"

namespace imagegen {
namespace {

std::string Item(const std::vector<std::string>& args, size_t arg, int index) {
  if (arg >= args.size()) return std::string();
  std::vector<std::string> items;
  std::stringstream in(args[arg]);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  return items.empty() ? std::string() : items[static_cast<size_t>(index) % items.size()];
}

// The picture turned by 180 degrees.
Canvas Turned(const Canvas& c) {
  Canvas out = c;
  std::reverse(out.pixels.begin(), out.pixels.end());
  return out;
}

// The picture turned a quarter clockwise: rows become columns.
Canvas Quarter(const Canvas& c) {
  Canvas out(c.height, c.width, kOutside);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) out.Set(c.height - 1 - y, x, c.pixels[static_cast<size_t>(y) * c.width + x]);
  return out;
}

// ---- Digits -----------------------------------------------------------------------

// 5 x 7 digits, rows top down.
const char* const kDigits[10] = {
    "01110100011001110101110011000101110", "00100011000010000100001000010001110",
    "01110100010000100010001000100011111", "11111000100010000010000011000101110",
    "00010001100101010010111110001000010", "11111100001111000001000011000101110",
    "00110010001000011110100011000101110", "11111000010001000100010000100001000",
    "01110100011000101110100011000101110", "01110100011000101111000010001001100",
};

int NumberWidth(int number) { return number >= 10 ? 11 : 5; }

void Number(Canvas& c, int x, int y, int number, uint8_t colour) {
  const std::string text = std::to_string(number);
  for (char ch : text) {
    const char* glyph = kDigits[ch - '0'];
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (glyph[row * 5 + col] == '1') c.Set(x + col, y + row, colour);
    x += 6;
  }
}

// A black plate with cut corners and the number in white, centred.
void NumberPlate(Canvas& c, int number) {
  c.Fill(0, 0, c.width - 1, c.height - 1, kBlack);
  for (int x : {0, c.width - 1})
    for (int y : {0, c.height - 1}) c.Set(x, y, kOutside);
  Number(c, (c.width - NumberWidth(number) + 1) / 2, (c.height - 7) / 2, number, kWhite);
}

// ---- Booklet page ---------------------------------------------------------------------

// Half a sheet lifted along its fold: the outline, and a shadow darkening
// toward the spine; the page's face stays clear so that its content shows.
// Drawn with the spine on the right, then turned.
void BookletPage(Canvas& c, const std::string& spine) {
  const bool across = spine == "bottom" || spine == "top";
  Canvas page(across ? c.height : c.width, across ? c.width : c.height, kOutside);
  const int r = page.width - 1, b = page.height - 1;
  page.Line(0, 0, r, 2, kBlack);
  page.Line(0, b, r, b - 2, kBlack);
  page.Line(0, 0, 0, b, kBlack);
  for (int i = 0; i < 6; ++i) {
    const uint8_t shade = i < 2 ? kGrey : i < 4 ? kSilver : kWhite;
    if (i % 2 == 1 && i >= 4) continue;
    page.Line(r - i, 2 + i / 3, r - i, b - 2 - i / 3, shade);
  }
  page.Line(r, 2, r, b - 2, kBlack);
  if (spine == "left") page = Turned(page);
  else if (spine == "bottom") page = Quarter(page);
  else if (spine == "top") page = Turned(Quarter(page));
  c = page;
}

// ---- Binding bar -------------------------------------------------------------------------

// Red edges along the long sides and a diagonal hatch between them.
void BindingBar(Canvas& c, uint8_t clear, bool edges) {
  const bool across = c.width >= c.height;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int along = across ? x : y, thick = across ? y : x, depth = across ? c.height : c.width;
      const bool edge = edges && (thick == 0 || thick == depth - 1);
      c.Set(x, y, edge || (along + thick) % 3 == 0 ? uint8_t(kRed) : clear);
    }
}

// ---- Punch holes and staples -----------------------------------------------------------

// Hole centres along a strip of `length`: two at the usual spacing, three and
// four spread over most of it.
std::vector<int> HoleCentres(int length, int holes) {
  const int mid = length / 2;
  if (holes == 2) return {mid - length * 15 / 100, mid + length * 15 / 100};
  if (holes == 3) return {mid - length * 35 / 100, mid, mid + length * 35 / 100};
  return {mid - length * 36 / 100, mid - length * 12 / 100, mid + length * 12 / 100, mid + length * 36 / 100};
}

void Punch(Canvas& c, int holes) {
  const bool across = c.width >= c.height;
  const int length = across ? c.width : c.height, middle = (across ? c.height : c.width) / 2;
  for (int at : HoleCentres(length, holes)) {
    const int x = across ? at : middle, y = across ? middle : at;
    c.Disc(x, y, 3, kBlack);
    c.Disc(x, y, 2, kGrey);
  }
}

// A straight staple of `length` along the strip, centred at `at`: silver
// wire with a black outline, 4 pixels thick.
void StraightStaple(Canvas& c, bool across, int at, int length) {
  const int middle = (across ? c.height : c.width) / 2;
  const int a0 = at - length / 2, a1 = a0 + length - 1, t0 = middle - 2, t1 = middle + 1;
  if (across) c.Fill(a0, t0, a1, t1, kBlack), c.Fill(a0 + 1, t0 + 1, a1 - 1, t1 - 1, kSilver);
  else c.Fill(t0, a0, t1, a1, kBlack), c.Fill(t0 + 1, a0 + 1, t1 - 1, a1 - 1, kSilver);
}

// A staple slanted across the corner of a strip's end, from (x0, y0) to
// (x1, y1): two diagonals of silver wire between two of black.
void SlantedStaple(Canvas& c, int x0, int y0, int x1, int y1) {
  c.Line(x0, y0 - 1, x1, y1 - 1, kBlack);
  c.Line(x0, y0 + 2, x1, y1 + 2, kBlack);
  c.Line(x0, y0, x1, y1, kGrey);
  c.Line(x0, y0 + 1, x1, y1 + 1, kSilver);
}

void Staples(Canvas& c, const std::string& where) {
  const bool across = c.width >= c.height;
  const int w = c.width, h = c.height;
  if (where == "two") {
    const int length = across ? w : h;
    for (int at : {length / 4, length - length / 4}) StraightStaple(c, across, at, 12);
  } else if (where == "left") {
    SlantedStaple(c, 0, h - 3, h - 3, 0);
  } else if (where == "right") {
    SlantedStaple(c, w - h + 2, 0, w - 1, h - 3);
  } else if (where == "top-left") {
    SlantedStaple(c, 0, w - 3, w - 3, 0);
  } else {
    SlantedStaple(c, 0, 0, w - 3, w - 3);
  }
}

// ---- Page turn --------------------------------------------------------------------------

// The lifting corner on a strip along one edge of the sheet picture: the
// corner beyond the fold lies in shadow, and the folded flap shows the back
// page. The sheet's corner is where the view places the strip: its edge
// lies 7 (right, bottom) or 2 (left) pixels inside the strip, 4 below a top
// strip's top.
void PageTurn(Canvas& c, bool colour, const std::string& side) {
  const int w = c.width, h = c.height;
  int cx = 0, cy = 0, sx = 1, sy = 1;  // the sheet's corner and the way into the sheet
  if (side == "right") cx = w - 7, cy = h - 5, sx = -1, sy = -1;
  else if (side == "left") cx = 2, cy = h - 5, sx = 1, sy = -1;
  else if (side == "bottom") cx = w - 5, cy = h - 7, sx = -1, sy = -1;
  else cx = w - 5, cy = 4, sx = -1, sy = 1;
  const int fold = std::min(18, std::min(w, h) - 4);
  const uint8_t back = colour ? kCyan : kSilver;
  for (int j = 0; j <= fold; ++j)
    for (int i = 0; i <= fold - j; ++i) {
      // Beyond the fold line: the corner has lifted off the sheet.
      c.Set(cx + sx * i, cy + sy * j, i + j < fold ? kGrey : kBlack);
      // The flap folded back over the sheet, mirrored about the fold.
      const int fi = fold - j, fj = fold - i;
      c.Set(cx + sx * fi, cy + sy * fj, i == 0 || j == 0 || i + j == fold ? uint8_t(kBlack) : back);
    }
}

// ---- Booklet icons -----------------------------------------------------------------------

void Sheet(Canvas& c, int x0, int y0, int x1, int y1) {
  c.Fill(x0, y0, x1, y1, kWhite);
  c.Rect(x0, y0, x1, y1, kBlack);
}

void WireAcross(Canvas& c, int x, int y, bool vertical_fold) {
  if (vertical_fold) c.Fill(x - 1, y - 2, x + 1, y + 2, kGrey);
  else c.Fill(x - 2, y - 1, x + 2, y + 1, kGrey);
}

// Row (the closed booklet's spine: left, right, top, bottom) and column
// (plain, stapled, folded, folded and stapled).
void BookletIcon(Canvas& c, const std::string& spine, int column) {
  const bool landscape_sheet = spine == "left" || spine == "right";
  const bool stapled = column == 1 || column == 3, folded = column >= 2;
  const int w = c.width, h = c.height;
  const uint8_t accent = kBlue;
  if (!folded) {
    // The open sheet: outer pages 4 and 1 either side of the fold.
    const int x0 = landscape_sheet ? 1 : 8, y0 = landscape_sheet ? 8 : 1;
    const int x1 = w - 1 - x0, y1 = h - 1 - y0;
    Sheet(c, x0, y0, x1, y1);
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    if (landscape_sheet) c.Line(mx, y0, mx, y1, accent);
    else c.Line(x0, my, x1, my, accent);
    const bool first_half_is_one = spine == "right" || spine == "bottom";
    const int a = first_half_is_one ? 1 : 4, b = first_half_is_one ? 4 : 1;
    if (landscape_sheet) Number(c, (x0 + mx) / 2 - 2, my - 3, a, kBlack), Number(c, (mx + x1) / 2 - 2, my - 3, b, kBlack);
    else Number(c, mx - 2, (y0 + my) / 2 - 3, a, kBlack), Number(c, mx - 2, (my + y1) / 2 - 3, b, kBlack);
    if (stapled) {
      if (landscape_sheet) WireAcross(c, mx, y0 + (y1 - y0) / 4, true), WireAcross(c, mx, y1 - (y1 - y0) / 4, true);
      else WireAcross(c, x0 + (x1 - x0) / 4, my, false), WireAcross(c, x1 - (x1 - x0) / 4, my, false);
    }
    return;
  }
  // The closed booklet: the cover (page 1) on the pages behind it, its spine
  // drawn thick.
  int x0 = 8, y0 = 3, x1 = 27, y1 = 32;
  if (!landscape_sheet) x0 = 3, y0 = 8, x1 = 32, y1 = 27;
  Sheet(c, x0 + 2, y0 + 2, x1 + 2, y1 + 2);
  Sheet(c, x0, y0, x1, y1);
  if (spine == "left") c.Fill(x0, y0, x0 + 1, y1, accent);
  else if (spine == "right") c.Fill(x1 - 1, y0, x1, y1, accent);
  else if (spine == "top") c.Fill(x0, y0, x1, y0 + 1, accent);
  else c.Fill(x0, y1 - 1, x1, y1, accent);
  Number(c, (x0 + x1) / 2 - 2, (y0 + y1) / 2 - 3, 1, kBlack);
  if (stapled) {
    const bool down = landscape_sheet;
    const int at = spine == "left" ? x0 + 1 : spine == "right" ? x1 - 1 : spine == "top" ? y0 + 1 : y1 - 1;
    for (int k : {1, 3}) {
      if (down) WireAcross(c, at, y0 + (y1 - y0) * k / 4, true);
      else WireAcross(c, x0 + (x1 - x0) * k / 4, at, false);
    }
  }
}

}  // namespace

bool IsFinishingKind(const std::string& kind) {
  static const char* kinds[] = {"bookletpage", "bindingbar", "punch", "staples", "pageturn", "bookleticon", "number"};
  return std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; }) != std::end(kinds);
}

Canvas DrawFinishing(const std::string& kind, const std::vector<std::string>& args, int width, int height, int index) {
  Canvas c(width, height, kOutside);
  if (kind == "bookletpage") {
    BookletPage(c, Item(args, 0, index));
  } else if (kind == "bindingbar") {
    const std::string form = Item(args, 0, index);
    if (form.empty()) BindingBar(c, kOutside, true);
    else BindingBar(c, kWhite, form == "margin");
  } else if (kind == "punch") {
    Punch(c, std::clamp(std::atoi(Item(args, 0, index).c_str()), 2, 4));
  } else if (kind == "staples") {
    Staples(c, Item(args, 0, index));
  } else if (kind == "pageturn") {
    PageTurn(c, Item(args, 0, index) != "grey", Item(args, 1, index));
  } else if (kind == "bookleticon") {
    BookletIcon(c, Item(args, 0, index / 4), index % 4);
  } else if (kind == "number") {
    NumberPlate(c, std::atoi(Item(args, 1, index).c_str()));
    if (Item(args, 0, index) == "turned") c = Turned(c);
  }
  return c;
}

}  // namespace imagegen
