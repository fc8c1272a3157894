// The item pictures; see item_pictures.h.
#include "item_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "preview_pictures.h"

namespace imagegen {
namespace {

// Turns short item names such as "nup-4-l" or "fold-z" into small palette pictures built from
// primitive fills, lines and digits on a Canvas. DrawItemStrip and DrawStatusItem clear the canvas
// to kOutside, choose the area and pass each name to DrawNamed, which takes off "-marked" and lets
// DrawNamedItem split the rest and hand it to one drawing routine. A routine answers false for a
// name it does not know, and that answer travels back to the caller. Boxes include both their
// edges, and later strokes cover earlier ones, so the drawing order is part of each picture. The
// routines share g_style, which whoever changes it must put back.
struct Box {
  int x0, y0, x1, y1;
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
  int cx() const { return (x0 + x1) / 2; }
  int cy() const { return (y0 + y1) / 2; }
};

// Nothing is clamped: 0..7 inset by 2 gives 2..5, but 0..2 inset by 2 gives 2..0, whose w() is -1.
// Loops over such a box simply do not run.
Box Inset(const Box& b, int n) { return {b.x0 + n, b.y0 + n, b.x1 - n, b.y1 - n}; }

// The look of the sheets being drawn: their paper colour, and whether the
// status panel's own sheet stands in for them ("bare": no outline, the
// whole area is the sheet).
struct Style {
  // Used by Paper when no fill is given, and by Poster to recognise sheet pixels that nothing has
  // covered yet.
  uint8_t paper = kWhite;
  // While set, FitSheet returns the area unchanged, Paper paints nothing and Pile shows coloured
  // sheets as bands.
  bool bare = false;
};
// PresetIcon changes the paper and DrawStatusItem changes bare; both restore the old value after
// drawing, so one picture's look does not leak into the next.
Style g_style;

// ---- Sheets, lines and digits -------------------------------------------------

// A sheet of about 3 : 4 in the middle of `area`, upright or lying.
Box FitSheet(const Box& area, bool lying) {
  // The panel's sheet is already drawn in one shape, so a lying item gets the same area there as
  // an upright one.
  if (g_style.bare) return area;
  int w = area.w(), h = area.h();
  // Order matters: the second side is worked out from the already reduced first one. A 40 x 20
  // area gives a lying sheet of 26 x 20 and an upright one of 15 x 20. The floor of 4 keeps a tiny
  // area from shrinking the sheet to nothing, though the area itself still limits it.
  if (lying) h = std::min(h, std::max(4, w * 3 / 4)), w = std::min(w, std::max(4, h * 4 / 3));
  else w = std::min(w, std::max(4, h * 3 / 4)), h = std::min(h, std::max(4, w * 4 / 3));
  // An odd remainder goes to the right or the bottom: 15 columns in 40 leave 12 before the sheet
  // and 13 after it.
  const int x0 = area.x0 + (area.w() - w) / 2, y0 = area.y0 + (area.h() - h) / 2;
  return {x0, y0, x0 + w - 1, y0 + h - 1};
}

// A fill of 0 stands for the current paper colour, so palette index 0 cannot be asked for as a
// fill.
void Paper(Canvas& c, const Box& b, uint8_t fill = 0) {
  // Explicit fills are dropped too, so the second sheets that Sides and Binding lay behind the
  // first leave no trace in a bare cell.
  if (g_style.bare) return;
  c.Fill(b.x0, b.y0, b.x1, b.y1, fill ? fill : g_style.paper);
  c.Rect(b.x0, b.y0, b.x1, b.y1, kBlack);
}

// Lines of text inside a sheet.
void TextLines(Canvas& c, const Box& sheet, uint8_t ink = kGrey) {
  // The margin is an eighth of the width, at least 2 pixels, which keeps the text off the outline.
  // On a sheet too small for it the inset box is empty and no line is drawn.
  const Box in = Inset(sheet, std::max(2, sheet.w() / 8));
  const int step = sheet.h() >= 20 ? 3 : 2;
  // Every third line stops a third short, like the end of a paragraph. The choice depends on the
  // canvas row and not on the line's place in the sheet: with step 3, rows 6 and 15 are short
  // while 9 and 12 are full. Moving a sheet therefore moves its short lines.
  for (int y = in.y0; y <= in.y1; y += step) c.Line(in.x0, y, in.x1 - ((y / step) % 3 == 2 ? in.w() / 3 : 0), y, ink);
}

// 3 x 5 digits, rows top down.
const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                 "101101111001001", "111100111001111", "111100111101111", "111001010010010",
                                 "111101111101111", "111101111001111"};

// A digit takes 3 columns and a blank one separates two digits, hence 3 + 1 + 3 = 7. It holds for
// 0 to 99.
int NumberWidth(int n) { return n >= 10 ? 7 : 3; }

// The point x, y is the top left of the first digit. The number must not be negative, because a
// minus sign would index kDigits out of its range.
void Number(Canvas& c, int x, int y, int n, uint8_t ink) {
  for (char ch : std::to_string(n)) {
    const char* glyph = kDigits[ch - '0'];
    // Position i is column i % 3 of row i / 3, so i = 7 is column 1 of row 2, the middle of the
    // glyph.
    for (int i = 0; i < 15; ++i)
      if (glyph[i] == '1') c.Set(x + i % 3, y + i / 3, ink);
    x += 4;
  }
}

// The number in the middle of `cell`, or a dot where it does not fit.
void CellNumber(Canvas& c, const Box& cell, int n, uint8_t ink) {
  // The number needs a free pixel on each side, hence width + 2 and 5 + 2 = 7 rows. In a 9 x 7
  // cell at 0, 0 the number 10 just fits: it starts at column 4 - 3 = 1 and row 3 - 2 = 1 and ends
  // at column 7, row 5.
  if (cell.w() >= NumberWidth(n) + 2 && cell.h() >= 7) Number(c, cell.cx() - NumberWidth(n) / 2, cell.cy() - 2, n, ink);
  else c.Fill(cell.cx(), cell.cy(), cell.cx() + (cell.w() > 3), cell.cy() + (cell.h() > 3), ink);
}

void Dashed(Canvas& c, int x0, int y0, int x1, int y1, uint8_t ink) {
  // One step per pixel along the longer direction leaves no gaps beyond the intended dashes. When
  // both ends coincide steps is 0, and the tests in the loop then avoid a division by zero and set
  // a single point.
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Two pixels are set and the third is left out: from 0, 0 to 6, 3 the steps 2 and 5 stay empty.
  for (int i = 0; i <= steps; ++i)
    if (i % 3 != 2) c.Set(x0 + (steps ? (x1 - x0) * i / steps : 0), y0 + (steps ? (y1 - y0) * i / steps : 0), ink);
}

// The two extra lines lie one pixel to the right and one below, so the stroke reaches past its end
// points. Callers that must stay inside a box pass x1 - 1 or y1 - 1.
void Thick(Canvas& c, int x0, int y0, int x1, int y1, uint8_t ink) {
  c.Line(x0, y0, x1, y1, ink);
  c.Line(x0 + 1, y0, x1 + 1, y1, ink);
  c.Line(x0, y0 + 1, x1, y1 + 1, ink);
}

bool Ends(const std::string& s, const std::string& tail) {
  // The length test comes first because the unsigned subtraction would wrap around for a tail
  // longer than the string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Takes off one occurrence at most, and returns the string unchanged when the tail is not there.
std::string Cut(std::string s, const std::string& tail) {
  return Ends(s, tail) ? s.substr(0, s.size() - tail.size()) : s;
}

// ---- Pages on a sheet -----------------------------------------------------------

enum class Order { kRows, kRowsRight, kColumns, kColumnsRight, kRowsUp, kColumnsUp };

// `cols` x `rows` numbered pages on `sheet`, numbered in `order`.
void Pages(Canvas& c, const Box& sheet, int cols, int rows, Order order, uint8_t ink = kBlue) {
  // The inset keeps the cells off the sheet's outline.
  const Box in = Inset(sheet, 1);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      // Edges come from multiplying before dividing, so rounding does not add up across the sheet,
      // and cells after the first start one pixel later to leave a gap. With 20 columns from 0 and
      // three cells this gives 0..5, 7..12 and 14..19.
      const Box cell{in.x0 + in.w() * k / cols + (k > 0), in.y0 + in.h() * r / rows + (r > 0),
                     in.x0 + in.w() * (k + 1) / cols - 1, in.y0 + in.h() * (r + 1) / rows - 1};
      c.Rect(cell.x0, cell.y0, cell.x1, cell.y1, kSilver);
      // The loops run over places on the sheet; col and row are the same place counted from the
      // side where the numbering starts.
      const int col = order == Order::kRowsRight || order == Order::kColumnsRight ? cols - 1 - k : k;
      const int row = order == Order::kRowsUp || order == Order::kColumnsUp ? rows - 1 - r : r;
      const bool by_columns = order == Order::kColumns || order == Order::kColumnsRight || order == Order::kColumnsUp;
      // For a 2 x 2 sheet in kColumnsRight the upper left place has col 1 and row 0, so its number
      // is 1 * 2 + 0 + 1 = 3; the upper right is 1 and the lower right 2.
      CellNumber(c, Inset(cell, 1), by_columns ? col * rows + row + 1 : row * cols + col + 1, ink);
    }
}

void Nup(Canvas& c, const Box& area, int n, bool lying) {
  int cols = 1, rows = 1;
  // The grids are those of an upright sheet. Any other count falls back to one cell, but
  // DrawNamedItem lets through only the counts listed here and 1.
  switch (n) {
    case 2: rows = 2; break;
    case 4: cols = rows = 2; break;
    case 6: cols = 2, rows = 3; break;
    case 8: cols = 2, rows = 4; break;
    case 9: cols = rows = 3; break;
    case 16: cols = rows = 4; break;
    default: break;
  }
  // Turning the sheet turns the grid with it: 2 pages become two columns in one row, and 8 become
  // four columns in two rows.
  if (lying) std::swap(cols, rows);
  const Box sheet = FitSheet(area, lying);
  Paper(c, sheet);
  // The digit's 3 x 5 pixels end at x1 - 2 and y1 - 2, which leaves one clear pixel before the
  // outline.
  if (n == 1) return TextLines(c, sheet), Number(c, sheet.x1 - 4, sheet.y1 - 6, 1, kBlue);
  Pages(c, sheet, cols, rows, Order::kRows);
}

// Page orders: two pages side by side or stacked, or four in rows or columns.
bool PageOrder(Canvas& c, const Box& area, const std::string& order, bool lying) {
  static const std::map<std::string, Order> kOrders = {
      {"lr", Order::kRows},     {"rl", Order::kRowsRight},     {"tb", Order::kColumns},   {"bt", Order::kColumnsUp},
      {"ulr", Order::kRows},    {"urr", Order::kRowsRight},    {"ulc", Order::kColumns},  {"urc", Order::kColumnsRight}};
  const auto found = kOrders.find(order);
  // The lookup comes before any drawing, so an unknown order leaves the canvas as it was.
  if (found == kOrders.end()) return false;
  // The length of the key decides the layout: three letters mean a 2 x 2 grid, two letters a pair
  // of pages. A new key has to follow that.
  const bool four = order.size() == 3, side_by_side = order == "lr" || order == "rl";
  // For a pair the order itself fixes the sheet, lying for "lr" and "rl" and upright for the
  // others; the lying flag counts only with four pages.
  const Box sheet = FitSheet(area, four ? lying : side_by_side);
  Paper(c, sheet);
  Pages(c, sheet, four || side_by_side ? 2 : 1, four || !side_by_side ? 2 : 1, found->second);
  return true;
}

// One blue picture over n x n sheets laid edge to edge with a gap.
void Poster(Canvas& c, const Box& area, int n, bool lying, bool lines) {
  const Box whole = FitSheet(area, lying);
  for (int r = 0; r < n; ++r)
    for (int k = 0; k < n; ++k) {
      // The tiles are split as the cells in Pages are, with a one-pixel gap before every tile but
      // the first in each direction.
      const Box tile{whole.x0 + whole.w() * k / n + (k > 0), whole.y0 + whole.h() * r / n + (r > 0),
                     whole.x0 + whole.w() * (k + 1) / n - 1, whole.y0 + whole.h() * (r + 1) / n - 1};
      Paper(c, tile);
      // The dashes run just inside the right and lower edges, and the tests on k + 1 and r + 1
      // leave them out on the outer rim.
      if (lines && k + 1 < n) Dashed(c, tile.x1 - 1, tile.y0 + 1, tile.x1 - 1, tile.y1 - 1, kRed);
      if (lines && r + 1 < n) Dashed(c, tile.x0 + 1, tile.y1 - 1, tile.x1 - 1, tile.y1 - 1, kRed);
    }
  // Three eighths of the shorter side is less than half, so the disc stays within the sheets: 32 x
  // 24 gives a radius of 9.
  const int radius = std::min(whole.w(), whole.h()) * 3 / 8;
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      const int px = whole.cx() + x, py = whole.cy() + y;
      // Only pixels that still have the paper colour turn blue, so tile outlines, gaps and cut
      // lines stay visible across the disc. This is why the disc must come after the tiles. The
      // pixels are read directly, which relies on the area lying inside the canvas.
      if (x * x + y * y <= radius * radius && c.pixels[size_t(py) * c.width + px] == g_style.paper)
        c.Set(px, py, kBlue);
    }
}

// Two pages on a sheet, stacked (side by side on a lying sheet), with the
// border a 2-up sheet prints: a frame round each page, or one line between
// them.
void Border(Canvas& c, const Box& area, bool line, bool lying) {
  const Box sheet = FitSheet(area, lying);
  Paper(c, sheet);
  const Box in = Inset(sheet, 2);
  // The pages stop one pixel before the centre and start one after it, leaving the centre free for
  // the dividing line. With in.x0 = 2 and in.x1 = 21 a lying sheet has pages 2..10 and 12..21 and
  // the line at 11.
  const Box first = lying ? Box{in.x0, in.y0, in.cx() - 1, in.y1} : Box{in.x0, in.y0, in.x1, in.cy() - 1};
  const Box second = lying ? Box{in.cx() + 1, in.y0, in.x1, in.y1} : Box{in.x0, in.cy() + 1, in.x1, in.y1};
  for (const Box& page : {first, second}) {
    TextLines(c, Inset(page, 1));
    // Framing comes after the text of the same page; the text is inset by at least 3 pixels from
    // the frame's box and does not touch it.
    if (!line) c.Rect(page.x0, page.y0, page.x1, page.y1, kRed);
  }
  if (line && lying) c.Line(in.cx(), in.y0, in.cx(), in.y1, kRed);
  if (line && !lying) c.Line(in.x0, in.cy(), in.x1, in.cy(), kRed);
}

// An open booklet: two pages about a spine, side by side (on a lying sheet)
// or one above the other.
void Booklet(Canvas& c, const Box& area, bool lying) {
  const Box sheet = FitSheet(area, lying);
  Paper(c, sheet);
  Box first = sheet, second = sheet;
  // Both pages include the centre line; the spine drawn later covers it.
  if (lying) first.x1 = sheet.cx(), second.x0 = sheet.cx();
  else first.y1 = sheet.cy(), second.y0 = sheet.cy();
  for (const Box& page : {first, second}) TextLines(c, Inset(page, 1));
  // The start at cx - 1 makes the two-pixel stroke cover cx - 1 and cx, and y1 - 1 stops its extra
  // row at the sheet's edge.
  if (lying) Thick(c, sheet.cx() - 1, sheet.y0, sheet.cx() - 1, sheet.y1 - 1, kDarkRed);
  else Thick(c, sheet.x0, sheet.cy() - 1, sheet.x1 - 1, sheet.cy() - 1, kDarkRed);
  // These boxes are 6 x 7 pixels, just high enough for CellNumber to draw a digit and not its dot.
  CellNumber(c, Box{first.x1 - 6, first.y1 - 7, first.x1 - 1, first.y1 - 1}, 1, kBlue);
  CellNumber(c, Box{second.x1 - 6, second.y1 - 7, second.x1 - 1, second.y1 - 1}, 2, kBlue);
}

// One sheet with a "1", or a second behind it and a "2".
void Sides(Canvas& c, const Box& area, bool two, bool lying) {
  // The inset of 2 makes room for the second sheet, which sticks out by 2 at the top and the
  // right.
  Box sheet = FitSheet(Inset(area, 2), lying);
  if (two) {
    const Box back{sheet.x0 + 3, sheet.y0 - 2, sheet.x1 + 2, sheet.y1 - 3};
    Paper(c, back, kSilver);
    // The front sheet moves down and to the left so that strips of the back one show above and
    // beside it. It is painted afterwards and covers the rest.
    sheet = Box{sheet.x0 - 1, sheet.y0 + 1, sheet.x1 - 2, sheet.y1 + 1};
  }
  Paper(c, sheet);
  TextLines(c, sheet);
  CellNumber(c, Box{sheet.x1 - 6, sheet.y1 - 8, sheet.x1 - 1, sheet.y1 - 1}, two ? 2 : 1, kBlue);
}

// ---- Finishing -------------------------------------------------------------------

// A sheet (two for 2-sided) with a red bar along its bound edge.
bool Binding(Canvas& c, const Box& area, const std::string& edge, bool lying, bool two) {
  // The edge is checked before anything is painted, since the tests further down would quietly
  // leave the bar as large as the whole sheet.
  if (edge != "left" && edge != "right" && edge != "top" && edge != "bottom") return false;
  Box sheet = FitSheet(Inset(area, 1), lying);
  if (two) {
    Paper(c, Box{sheet.x0 + 2, sheet.y0, sheet.x1, sheet.y1 - 2}, kSilver);
    // Both sheets are 2 pixels smaller than the fitted one in each direction, the back one kept to
    // the upper right and this one to the lower left.
    sheet = Box{sheet.x0, sheet.y0 + 2, sheet.x1 - 2, sheet.y1};
  }
  Paper(c, sheet);
  TextLines(c, sheet);
  // A seventh of the shorter side, at least 2. The bar includes both its edges, so a 21 x 28 sheet
  // gets t = 3 and a bar 4 pixels thick.
  const int t = std::max(2, std::min(sheet.w(), sheet.h()) / 7);
  Box bar = sheet;
  if (edge == "left") bar.x1 = sheet.x0 + t;
  if (edge == "right") bar.x0 = sheet.x1 - t;
  if (edge == "top") bar.y1 = sheet.y0 + t;
  if (edge == "bottom") bar.y0 = sheet.y1 - t;
  c.Fill(bar.x0, bar.y0, bar.x1, bar.y1, kRed);
  c.Rect(bar.x0, bar.y0, bar.x1, bar.y1, kDarkRed);
  return true;
}

void Staple(Canvas& c, int x0, int y0, int x1, int y1) { Thick(c, x0, y0, x1, y1, kBlack); }

bool Staples(Canvas& c, const Box& area, const std::string& where) {
  const Box sheet = FitSheet(area, false);
  Paper(c, sheet);
  TextLines(c, sheet, kSilver);
  // Here s is the staple's length, a quarter of the sheet's width but at least 3 pixels, and m its
  // distance from the edge.
  const int s = std::max(3, sheet.w() / 4), m = 2;
  const Box in = Inset(sheet, m);
  const int third = sheet.h() / 3, side = sheet.w() / 3;
  if (where == "tl") Staple(c, in.x0, in.y0 + s - 1, in.x0 + s - 1, in.y0);
  else if (where == "tr") Staple(c, in.x1 - s, in.y0, in.x1 - 1, in.y0 + s - 1);
  else if (where == "left" || where == "right" || where == "centre") {
    // The right-hand position is one column further in because Thick adds a column on that side.
    const int x = where == "left" ? in.x0 : where == "right" ? in.x1 - 1 : sheet.cx();
    if (where == "centre") Dashed(c, x, sheet.y0 + 1, x, sheet.y1 - 1, kBlue);
    // Each staple is centred a third of the height from its end. On rows 0 to 23 with s = 4 they
    // start at 0 + 8 - 2 = 6 and 23 - 8 - 2 = 13.
    for (int y : {sheet.y0 + third - s / 2, sheet.y1 - third - s / 2}) Staple(c, x, y, x, y + s - 1);
  } else if (where == "top") {
    for (int x : {sheet.x0 + side - s / 2, sheet.x1 - side - s / 2}) Staple(c, x, in.y0, x + s - 1, in.y0);
  } else if (where != "off") {
    // By now the sheet is already painted, so a false answer here means the canvas holds a
    // half-finished picture. "off" passes as the plain sheet.
    return false;
  }
  return true;
}

bool Punch(Canvas& c, const Box& area, int holes) {
  if (holes < 2 || holes > 4) return false;
  const Box sheet = FitSheet(area, false);
  Paper(c, sheet);
  // Starting the text box 4 columns in keeps the lines clear of the holes.
  TextLines(c, Box{sheet.x0 + 4, sheet.y0, sheet.x1, sheet.y1}, kSilver);
  // A sheet at least 16 wide gets holes of 3 x 3 pixels, a narrower one single pixels.
  const int r = sheet.w() >= 16 ? 1 : 0, x = sheet.x0 + 2 + r;
  for (int i = 0; i < holes; ++i) {
    // The holes sit in the middle of equal sections of the height: two holes on 24 rows are at 24
    // * 1 / 4 = 6 and 24 * 3 / 4 = 18.
    const int y = sheet.y0 + sheet.h() * (2 * i + 1) / (2 * holes);
    c.Fill(x - r, y - r, x + r, y + r, kBlack);
  }
  return true;
}

// A fold: the sheet with its fold lines, and under it the folded sheet seen
// from the side (a path through the points of a 4 x 2 grid).
bool Fold(Canvas& c, const Box& area, const std::string& kind) {
  struct FoldKind {
    std::vector<int> lines;  // fold lines across, in quarters of the width
    bool across;             // a fold along the middle too
    // Points of the side view, x from 0 to 4 across and y from 0 to 2 down, joined in the order
    // listed.
    std::vector<std::pair<int, int>> side;
  };
  static const std::map<std::string, FoldKind> kKinds = {
      {"off", {{}, false, {{0, 1}, {4, 1}}}},
      {"half", {{2}, false, {{0, 0}, {4, 1}, {0, 2}}}},
      {"half-trim", {{2}, false, {{0, 0}, {4, 1}, {0, 2}}}},
      {"z", {{1, 3}, false, {{0, 0}, {4, 0}, {0, 2}, {4, 2}}}},
      {"letter", {{1, 3}, false, {{4, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 1}, {1, 1}}}},
      {"gate", {{1, 3}, false, {{1, 1}, {0, 1}, {0, 2}, {4, 2}, {4, 1}, {3, 1}}}},
      {"double", {{1, 2, 3}, false, {{2, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}, {3, 1}}}},
      {"cross", {{2}, true, {{0, 0}, {4, 1}, {0, 2}}}},
      {"roll", {{1, 2, 3}, false, {{1, 1}, {3, 1}, {3, 0}, {0, 0}, {0, 2}, {4, 2}}}},
  };
  const auto found = kKinds.find(kind);
  if (found == kKinds.end()) return false;
  const FoldKind& f = found->second;
  Box top = area, side = area;
  top.y1 = area.y0 + area.h() * 5 / 8 - 1;
  // Two rows stay free between the parts. An area of 32 rows gives the sheet rows 0 to 19 and the
  // side view rows 22 to 31.
  side.y0 = top.y1 + 3;
  const Box sheet = FitSheet(top, true);
  Paper(c, sheet);
  for (int q : f.lines) Dashed(c, sheet.x0 + sheet.w() * q / 4, sheet.y0 + 1, sheet.x0 + sheet.w() * q / 4, sheet.y1 - 1, kBlue);
  if (f.across) Dashed(c, sheet.x0 + 1, sheet.cy(), sheet.x1 - 1, sheet.cy(), kBlue);
  if (kind == "half-trim") c.Fill(sheet.x1 - 1, sheet.y0 + 1, sheet.x1 - 1, sheet.y1 - 1, kRed);
  // The widths and heights are cut back to leave room for the extra pixel of Thick: a view
  // starting at row 22 with 10 rows gets sh = 8, so its last stroke starts at row 30 and fills 31.
  const int sx = sheet.x0 + 1, sw = sheet.w() - 3, sy = side.y0, sh = std::max(2, side.h() - 2);
  // Starting at 1 pairs each point with the one before it. For "half" the points 0,0 then 4,1 then
  // 0,2 give a V lying on its side, open to the left.
  for (size_t i = 1; i < f.side.size(); ++i) {
    const auto [ax, ay] = f.side[i - 1];
    const auto [bx, by] = f.side[i];
    Thick(c, sx + sw * ax / 4, sy + sh * ay / 2, sx + sw * bx / 4, sy + sh * by / 2, kNavy);
  }
  return true;
}

// ---- Output methods and panel signs -----------------------------------------------

// The sign of a function in `b`, a square at a corner of the sheet.
void Drive(Canvas& c, const Box& b) {
  // The top quarter of the box is left unpainted, so the body is wider than it is high in a square
  // box.
  c.Fill(b.x0, b.y0 + b.h() / 4, b.x1, b.y1, kSilver);
  c.Rect(b.x0, b.y0 + b.h() / 4, b.x1, b.y1, kBlack);
  c.Line(b.x0 + 1, b.cy() + 1, b.x1 - 1, b.cy() + 1, kGrey);
  c.Set(b.x1 - 2, b.y1 - 2, kGreen);
}
void Pause(Canvas& c, const Box& b) {
  // At least one column, so the two bars do not vanish in a small box.
  const int w = std::max(1, b.w() / 4);
  c.Fill(b.x0 + 1, b.y0 + 1, b.x0 + w, b.y1 - 1, kDarkRed);
  c.Fill(b.x1 - w, b.y0 + 1, b.x1 - 1, b.y1 - 1, kDarkRed);
}
void Padlock(Canvas& c, const Box& b) {
  // The shackle comes first because the body painted over it hides its lower edge.
  c.Rect(b.x0 + b.w() / 4, b.y0, b.x1 - b.w() / 4, b.cy(), kBlack);
  c.Fill(b.x0, b.cy(), b.x1, b.y1, kOlive);
  c.Rect(b.x0, b.cy(), b.x1, b.y1, kBlack);
  c.Set(b.cx(), b.cy() + b.h() / 4, kBlack);
}
void Tick(Canvas& c, const Box& b) {
  // The short and the long stroke share the point a third of the way across. The ends hold back
  // one pixel for the width of Thick.
  Thick(c, b.x0, b.cy(), b.x0 + b.w() / 3, b.y1 - 1, kGreen);
  Thick(c, b.x0 + b.w() / 3, b.y1 - 1, b.x1 - 1, b.y0, kGreen);
}
void ArrowDown(Canvas& c, const Box& b) {
  c.Fill(b.cx() - b.w() / 6, b.y0, b.cx() + b.w() / 6, b.cy(), kGreen);
  // Each row of the head is one pixel shorter on both sides than the row above, until the tip at
  // y1 is a single pixel.
  for (int y = b.cy(); y <= b.y1; ++y) c.Line(b.cx() - (b.y1 - y), y, b.cx() + (b.y1 - y), y, kGreen);
}
void Person(Canvas& c, const Box& b, uint8_t ink) {
  c.Disc(b.cx(), b.y0 + b.h() / 4, std::max(1, b.w() / 5), ink);
  c.Fill(b.x0 + b.w() / 5, b.cy() + 1, b.x1 - b.w() / 5, b.y1, ink);
}
void Bars(Canvas& c, const Box& b, uint8_t ink) {
  for (int i = 0; i < 3; ++i) {
    const int x = b.x0 + i * b.w() / 3;
    // The bars rise by a third of the height each, and the - 2 leaves a blank column between them:
    // in 12 columns from 0 they cover 0..2, 4..6 and 8..10.
    c.Fill(x, b.y1 - (i + 1) * b.h() / 3, x + b.w() / 3 - 2, b.y1, ink);
  }
}

// The corner of a sheet that a sign takes: the lower right third.
Box SignBox(const Box& area) {
  // The side is half the area's shorter side less one, and at least 5: a 20 x 30 area gives a 9 x
  // 9 square.
  const int s = std::max(5, std::min(area.w(), area.h()) / 2 - 1);
  return {area.x1 - s + 1, area.y1 - s + 1, area.x1, area.y1};
}

bool OutputMethod(Canvas& c, const Box& area, const std::string& method) {
  // The sheet is fitted into an area cut by a fifth at the right and a sixth at the bottom, so the
  // sign at the area's corner stands out beyond it.
  const Box sheet = FitSheet(Box{area.x0, area.y0, area.x1 - area.w() / 5, area.y1 - area.h() / 6}, false);
  Paper(c, sheet);
  TextLines(c, sheet);
  const Box sign = SignBox(area);
  if (method == "print") ArrowDown(c, sign);
  else if (method == "store" || method == "store9" || method == "store11") {
    Drive(c, sign);
    // The box is 9 columns wide because "11" needs 7 plus a free column on each side.
    if (method != "store") CellNumber(c, Box{sheet.x0 + 1, sheet.y0 + 1, sheet.x0 + 9, sheet.y0 + 8}, method == "store9" ? 9 : 11, kRed);
  } else if (method == "hold") Pause(c, sign);
  else if (method == "secure") Padlock(c, sign);
  else if (method == "proof") Tick(c, sign), Pause(c, Box{sheet.x0 + 1, sheet.y0 + 1, sheet.x0 + 6, sheet.y0 + 6});
  else if (method == "form") c.Rect(sheet.x0 + 2, sheet.y0 + 2, sheet.x1 - 2, sheet.y1 - 2, kBlue), Dashed(c, sign.x0, sign.y1, sign.x1, sign.y0, kBlue);
  else return false;
  return true;
}

// ---- Stacks: collation, offset, covers, separators, transparencies ---------------

// Two copies of pages 1 to 3, or a pile of ones and a pile of twos.
void Collate(Canvas& c, const Box& area, bool on) {
  if (on) {
    // Three pages with two gaps of 2, and two rows with one gap of 2: an area of 34 x 22 gives
    // pages of 10 x 10 starting at columns 0, 12 and 24.
    const int w = (area.w() - 4) / 3, h = (area.h() - 2) / 2;
    for (int copy = 0; copy < 2; ++copy)
      for (int page = 0; page < 3; ++page) {
        const Box s{area.x0 + page * (w + 2), area.y0 + copy * (h + 2), area.x0 + page * (w + 2) + w - 1,
                    area.y0 + copy * (h + 2) + h - 1};
        Paper(c, s);
        CellNumber(c, Inset(s, 1), page + 1, kBlue);
      }
    return;
  }
  // Each pile takes w + 2 columns because of its shifted second sheet, and 2 more separate the
  // piles, which makes 2 * w + 6. For 34 columns w is 14 and the second pile starts at 18.
  const int w = (area.w() - 6) / 2, h = area.h() - 2;
  for (int pile = 0; pile < 2; ++pile)
    for (int layer = 1; layer >= 0; --layer) {
      // Layer 1 lies 2 pixels to the right and above, and is drawn first so that the numbered
      // front sheet covers it.
      const int x = area.x0 + pile * (w + 4) + 2 * layer, y = area.y0 + 2 - 2 * layer;
      const Box s{x, y, x + w - 1, y + h - 1};
      Paper(c, s);
      if (layer == 0) CellNumber(c, Inset(s, 1), pile + 1, kBlue);
    }
}

// Sets of sheets seen from the side on the tray, shifted in turn or not.
void Offset(Canvas& c, const Box& area, bool on) {
  // Here w is the distance between a set's edges, so 40 columns with a shift of 8 give 0..31 and
  // 8..39. The 3 rows held back from the bands are for the tray and a gap above it.
  const int sets = 4, shift = on ? area.w() / 5 : 0, w = area.w() - shift - 1, band = (area.h() - 3) / sets;
  for (int i = 0; i < sets; ++i) {
    const int x = area.x0 + (i % 2 ? shift : 0), y = area.y0 + i * band;
    Paper(c, Box{x, y, x + w, y + band - 2});
    c.Line(x + 2, y + band / 2 - 1, x + w - 2, y + band / 2 - 1, kSilver);
  }
  c.Fill(area.x0, area.y1 - 1, area.x1, area.y1, kGrey);
}

// A pile of body sheets with a coloured sheet before it (front), behind it
// (back) or both; a printed one carries lines.
void Pile(Canvas& c, const Box& area, uint8_t front, bool front_printed, uint8_t back, bool back_printed) {
  // The inset of 2 equals the shift of the cover sheets, which keeps them inside the fitted sheet.
  const Box body = Inset(FitSheet(area, false), 2);
  auto sheet = [&](int shift, uint8_t colour, bool printed) {
    const Box s{body.x0 + shift, body.y0 - shift, body.x1 + shift, body.y1 - shift};
    // Paper does nothing in a bare cell, so a coloured sheet would not show. The white body goes
    // on past this test and still gets its lines of text.
    if (g_style.bare && colour != kWhite) {
      // On the panel's own sheet: a band of the colour, at the top for a
      // sheet before the pile, at the foot for one after it.
      const int band = std::max(2, area.h() / 5);
      if (shift < 0) c.Fill(area.x0, area.y0, area.x1, area.y0 + band, colour);
      else c.Fill(area.x0, area.y1 - band, area.x1, area.y1, colour);
      // Leaving here skips the text, so on the panel a printed cover and a blank one have the same
      // band.
      return;
    }
    Paper(c, s, colour);
    if (printed) TextLines(c, s, kNavy);
  };
  // Drawn from the back to the front: the sheet behind, the body, then the one before it. A colour
  // of 0 means there is no such sheet.
  if (back) sheet(2, back, back_printed);
  sheet(0, kWhite, true);
  if (front) sheet(-2, front, front_printed);
}

bool Cover(Canvas& c, const Box& area, const std::string& kind, bool back) {
  const bool on = kind != "none";
  const bool printed = kind == "printed" || kind == "front" || kind == "both";
  // "none", "blank" and the three printed kinds pass; anything else is turned down before drawing.
  if (on && !printed && kind != "blank") return false;
  const uint8_t colour = on ? kCyan : 0;
  if (back) Pile(c, area, 0, false, colour, printed);
  else Pile(c, area, colour, printed, 0, false);
  // The red 2 sets "both" apart from "front", which otherwise gives the same picture.
  if (kind == "both") CellNumber(c, Box{area.x0, area.y1 - 7, area.x0 + 6, area.y1}, 2, kRed);
  return true;
}

bool Separator(Canvas& c, const Box& area, const std::string& kind) {
  if (kind == "off") Pile(c, area, 0, false, 0, false);
  else if (kind == "job" || kind == "on") Pile(c, area, kYellow, false, 0, false);
  else if (kind == "after") Pile(c, area, 0, false, kYellow, false);
  else if (kind == "copy") {
    // Each half of the area has its own pile with a yellow sheet, one for each copy.
    Pile(c, Box{area.x0, area.y0, area.cx(), area.y1}, kYellow, false, 0, false);
    Pile(c, Box{area.cx() + 1, area.y0, area.x1, area.y1}, kYellow, false, 0, false);
  } else {
    return false;
  }
  return true;
}

bool Transparency(Canvas& c, const Box& area, const std::string& kind) {
  if (kind != "off" && kind != "on" && kind != "blank" && kind != "printed") return false;
  const bool between = kind != "off";
  const Box body = Inset(FitSheet(area, false), 2);
  // The paper sheet is moved 2 pixels up and to the right and painted before the film, so only its
  // upper and right edges show from behind.
  if (between) {
    const Box s{body.x0 + 2, body.y0 - 2, body.x1 + 2, body.y1 - 2};
    Paper(c, s);
    if (kind == "printed") TextLines(c, s, kNavy);
  }
  const Box film{body.x0 - 1, body.y0 + 1, body.x1 - 1, body.y1 + 1};
  Paper(c, film, kCyan);
  TextLines(c, film, kBlue);
  return true;
}

// ---- Combinations ---------------------------------------------------------------

// A small red triangle at the side of `b` that `direction` names.
void Pointer(Canvas& c, const Box& b, const std::string& direction) {
  // The triangle's depth is a quarter of the shorter side, at least 2. Step i draws a line of 2 *
  // i + 1 pixels, so its point touches the edge: a 16 x 12 box gives lines of 1, 3 and 5.
  const int s = std::max(2, std::min(b.w(), b.h()) / 4);
  for (int i = 0; i < s; ++i) {
    if (direction == "left") c.Line(b.x0 + i, b.cy() - i, b.x0 + i, b.cy() + i, kRed);
    if (direction == "right") c.Line(b.x1 - i, b.cy() - i, b.x1 - i, b.cy() + i, kRed);
    if (direction == "up") c.Line(b.cx() - i, b.y0 + i, b.cx() + i, b.y0 + i, kRed);
    if (direction == "down") c.Line(b.cx() - i, b.y1 - i, b.cx() + i, b.y1 - i, kRed);
  }
}

bool Combination(Canvas& c, const Box& area, const std::string& kind, bool lying) {
  const bool known = kind == "2in1" || kind == "repeat" || kind == "left" || kind == "right" || kind == "up" || kind == "down";
  if (!known) return false;
  // "up" and "down" need one page above the other even on a lying sheet; "left" and "right" sit
  // side by side even on an upright one, through the test below.
  const bool side_by_side = !(kind == "up" || kind == "down") && lying;
  const Box sheet = FitSheet(area, lying);
  Paper(c, sheet);
  Box a = Inset(sheet, 1), b = a;
  if (side_by_side || kind == "left" || kind == "right") a.x1 = sheet.cx() - 1, b.x0 = sheet.cx() + 1;
  else a.y1 = sheet.cy() - 1, b.y0 = sheet.cy() + 1;
  for (const Box& cell : {a, b}) c.Rect(cell.x0, cell.y0, cell.x1, cell.y1, kSilver);
  CellNumber(c, a, 1, kBlue);
  // A second page is a blue 2, while a repeated first page is a red 1.
  CellNumber(c, b, kind == "2in1" ? 2 : 1, kind == "2in1" ? kBlue : kRed);
  if (kind != "2in1" && kind != "repeat") Pointer(c, Inset(b, 1), kind);
  return true;
}

// ---- Copy protection ------------------------------------------------------------

void Letter(Canvas& c, const Box& b, bool turned, uint8_t ink);

bool CopyProtect(Canvas& c, const Box& area, const std::string& kind) {
  const Box sheet = FitSheet(area, false);
  Paper(c, sheet);
  const Box in = Inset(sheet, 2);
  if (kind == "text-emboss" || kind == "back-emboss") {
    // A raised letter: light with a dark shadow on a plain page, or cut
    // white into a raised grey ground.
    const bool text = kind == "text-emboss";
    if (!text) c.Fill(in.x0, in.y0, in.x1, in.y1, kSilver);
    const Box shadow{in.x0 + 1, in.y0 + 1, in.x1 + 1, in.y1 + 1};
    // The shadow goes first, one pixel down and to the right, so the letter on top leaves just its
    // lower and right rim visible.
    Letter(c, shadow, false, text ? kBlack : kGrey);
    Letter(c, in, false, text ? kSilver : kWhite);
    return true;
  }
  if (kind == "over" || kind == "under") {
    auto pattern = [&] {
      // The starting column changes by one on each drawn row, since y / 2 grows by one: the dots
      // are staggered like a chessboard.
      for (int y = in.y0; y <= in.y1; y += 2)
        for (int x = in.x0 + (y / 2) % 2; x <= in.x1; x += 2) c.Set(x, y, kCyan);
    };
    auto lines = [&] {
      for (int y = in.y0 + 1; y <= in.y1; y += 3) c.Line(in.x0, y, in.x1, y, kBlack);
    };
    // Whichever is drawn last lies on top, and that is the whole difference between the two kinds.
    if (kind == "over") lines(), pattern();
    else pattern(), lines();
    return true;
  }
  // The row change for each column: -1 rises to the right, 1 falls, and 0 stays level.
  int dy = 0;
  if (kind == "p45") dy = -1;
  else if (kind == "m45") dy = 1;
  else if (kind != "0") return false;
  const int half = std::min(in.w(), in.h()) / 2 - 1;
  // Blocks of 3 x 3 pixels are set 3 apart, so they form a solid bar when level and touch at their
  // corners when slanted. An inner box of 20 x 26 gives half = 9 and seven blocks.
  for (int i = -half; i <= half; i += 3) c.Fill(in.cx() + i - 1, in.cy() + dy * i - 1, in.cx() + i + 1, in.cy() + dy * i + 1, kBlue);
  return true;
}

// ---- Panel cells -----------------------------------------------------------------

bool OnOff(const std::string& word, bool& on) {
  // The flag is false for "off" and for an unknown word alike, so the returned value is what tells
  // them apart.
  on = word == "on";
  return word == "on" || word == "off";
}

bool PanelSign(Canvas& c, const Box& area, const std::string& what, const std::string& state) {
  const Box sheet = FitSheet(area, false);
  bool on = false;
  const Box sign = SignBox(area);
  if (what == "shift" && OnOff(state, on)) {
    Paper(c, sheet);
    const int d = on ? sheet.w() / 4 : 0;
    // The block keeps its size and moves by d. On columns 0 to 19 it covers 2..13 when off and
    // 7..18 when on, and the red stroke marks the space it left.
    c.Fill(sheet.x0 + 2 + d, sheet.y0 + 3, sheet.x1 - sheet.w() / 4 + d - 1, sheet.y1 - 3, on ? kBlue : kSilver);
    if (on) Thick(c, sheet.x0 + 2, sheet.cy(), sheet.x0 + 1 + d, sheet.cy(), kRed);
  } else if (what == "chapter" && OnOff(state, on)) {
    Paper(c, sheet);
    TextLines(c, sheet);
    c.Fill(sheet.x1 - 3, sheet.y0 + 2, sheet.x1, sheet.y0 + sheet.h() / 3, on ? kRed : kSilver);
  } else if (what == "divide" && OnOff(state, on)) {
    // One column stays free between the halves; when off, a single pile takes the whole area.
    const Box left{area.x0, area.y0, area.cx() - 1, area.y1}, right{area.cx() + 1, area.y0, area.x1, area.y1};
    Pile(c, on ? left : area, 0, false, 0, false);
    if (on) Pile(c, right, 0, false, 0, false);
  } else if ((what == "auth" || what == "account") && OnOff(state, on)) {
    Paper(c, sheet);
    TextLines(c, sheet, kSilver);
    if (what == "auth") Person(c, sign, on ? kNavy : kSilver);
    else Bars(c, sign, on ? kGreen : kSilver);
  } else if (what == "centre" && (state == "on" || state == "trim")) {
    // Staples draws the sheet itself, fitted to the same area, so the red trim edge below lands on
    // it.
    Staples(c, area, "centre");
    if (state == "trim") c.Fill(sheet.x1 - 1, sheet.y0 + 1, sheet.x1 - 1, sheet.y1 - 1, kRed);
  } else if (what == "wmk" && (state == "off" || state == "front" || state == "back")) {
    Paper(c, sheet);
    if (state == "front") TextLines(c, sheet);
    if (state != "off") CopyProtect(c, area, "p45");
    if (state == "back") TextLines(c, sheet);
    if (state == "off") TextLines(c, sheet, kSilver);
  } else if (what == "match" || what == "grey") {
    // A state that is not a number gives 0, which draws the yellow bar below and not a digit.
    const int type = std::atoi(state.c_str());
    Paper(c, sheet);
    const uint8_t inks[3] = {uint8_t(what == "match" ? kRed : kBlack), uint8_t(what == "match" ? kGreen : kGrey),
                             uint8_t(what == "match" ? kBlue : kSilver)};
    const Box in = Inset(sheet, 2);
    // Three equal patches fill the upper half; each ends one column before the next begins, so
    // they touch without overlapping.
    for (int i = 0; i < 3; ++i) c.Fill(in.x0 + i * in.w() / 3, in.y0, in.x0 + (i + 1) * in.w() / 3 - 1, in.cy(), inks[i]);
    if (type > 0) CellNumber(c, Box{in.x0, in.cy() + 1, in.x1, in.y1}, type, kBlack);
    else c.Fill(in.x0, in.cy() + 2, in.x1, in.cy() + 3, kYellow);
  } else {
    return false;
  }
  return true;
}

// Watermark and overlay together: a form (dashed frame) under the text,
// with the watermark's slanted line when it is on.
bool OverlayCell(Canvas& c, const Box& area, const std::string& state, bool watermark) {
  if (state != "off" && state != "form" && state != "on") return false;
  const Box sheet = FitSheet(area, false);
  Paper(c, sheet);
  TextLines(c, sheet, kSilver);
  if (state == "on") c.Rect(sheet.x0 + 2, sheet.y0 + 2, sheet.x1 - 2, sheet.y1 - 2, kBlue);
  if (state == "form") Dashed(c, sheet.x0 + 2, sheet.y0 + 2, sheet.x1 - 2, sheet.y0 + 2, kBlue),
                       Dashed(c, sheet.x0 + 2, sheet.y1 - 2, sheet.x1 - 2, sheet.y1 - 2, kBlue);
  if (watermark) CopyProtect(c, area, "p45");
  return true;
}

// ---- Small pictures --------------------------------------------------------------

void Marked(Canvas& c, const Box& area) {
  const int r = std::max(2, std::min(area.w(), area.h()) / 6);
  // The centre lies one radius in from both edges, so the disc touches the corner's sides without
  // leaving the area.
  const int cx = area.x1 - r, cy = area.y1 - r;
  c.Disc(cx, cy, r, kRed);
  c.Fill(cx - r + 1, cy, cx + r - 1, cy, kWhite);
}

void File(Canvas& c, const Box& area) {
  const Box sheet = FitSheet(area, false);
  Paper(c, sheet);
  // The dog-ear: the corner cut off and its fold drawn.
  const int fold = std::max(2, sheet.w() / 3);
  // Writing kOutside makes the corner clear again, so masks built from that colour leave it out.
  // Each pass starts one column later and ends one row higher, until the last is the corner pixel
  // alone. The outline is erased with it, which is why the slanted edge is drawn next.
  for (int i = 0; i < fold; ++i) c.Line(sheet.x1 - fold + 1 + i, sheet.y0, sheet.x1, sheet.y0 + fold - 1 - i, kOutside);
  c.Line(sheet.x1 - fold, sheet.y0, sheet.x1, sheet.y0 + fold, kBlack);
  c.Line(sheet.x1 - fold, sheet.y0, sheet.x1 - fold, sheet.y0 + fold, kBlack);
  c.Line(sheet.x1 - fold, sheet.y0 + fold, sheet.x1, sheet.y0 + fold, kBlack);
  TextLines(c, Box{sheet.x0, sheet.y0 + fold, sheet.x1, sheet.y1}, kBlue);
}

void Letter(Canvas& c, const Box& b, bool turned, uint8_t ink) {
  // A capital A, apex at the top; on a turned sheet the same letter laid
  // on its side, apex to the left.
  if (turned) {
    // The scratch canvas has width and height exchanged, and the nested call passes false, so the
    // recursion ends after one level.
    Canvas upright(b.h(), b.w(), kOutside);
    Letter(upright, Box{0, 0, b.h() - 1, b.w() - 1}, false, ink);
    // A pixel at x, y goes to column y and row width - 1 - x, a quarter turn to the left that
    // moves the apex from the top to the left side. Pixels still kOutside are skipped, so the
    // sheet shows around the letter.
    for (int y = 0; y < upright.height; ++y)
      for (int x = 0; x < upright.width; ++x)
        if (const uint8_t p = upright.pixels[size_t(y) * upright.width + x]; p != kOutside)
          c.Set(b.x0 + y, b.y0 + upright.width - 1 - x, p);
    return;
  }
  const Box in = Inset(b, std::max(2, std::min(b.w(), b.h()) / 5));
  Thick(c, in.x0, in.y1, in.cx(), in.y0, ink);
  Thick(c, in.cx(), in.y0, in.x1 - 1, in.y1, ink);
  // The crossbar sits a sixth of the height below the centre, where the legs are further apart,
  // and starts a quarter in from either side.
  c.Line(in.x0 + in.w() / 4, in.cy() + in.h() / 6, in.x1 - in.w() / 4, in.cy() + in.h() / 6, ink);
}

// What a status cell lays beside or over its sheet.
bool CellLayer(Canvas& c, const Box& area, const std::string& where, const std::string& what) {
  const Box sheet = Inset(area, 2);
  if (where == "corner") {
    // Both sides are half the sheet's width, which makes the sign square: 10 x 10 for a width of
    // 20.
    const Box sign{sheet.x0 + 1, sheet.y1 - sheet.w() / 2, sheet.x0 + sheet.w() / 2, sheet.y1 - 1};
    if (what == "proof") Tick(c, sign);
    else if (what == "store9") Drive(c, sign);
    else return false;
    return true;
  }
  if (where != "left" && where != "right") return false;
  if (what != "blank" && what != "printed" && what != "tandem") return false;
  const uint8_t colour = what == "tandem" ? kWhite : kCyan;
  // The strip is 6 columns wide, counting its outline, and lies against the chosen edge of the
  // cell.
  const int x0 = where == "left" ? area.x0 : area.x1 - 5, x1 = x0 + 5;
  c.Fill(x0, area.y0 + 4, x1, area.y1 - 1, colour);
  c.Rect(x0, area.y0 + 4, x1, area.y1 - 1, kBlack);
  if (what != "blank")
    for (int y = area.y0 + 7; y < area.y1 - 2; y += 3) c.Line(x0 + 1, y, x1 - 1, y, kNavy);
  return true;
}

// ---- Names ------------------------------------------------------------------------

bool DrawNamed(Canvas& c, const Box& area, std::string name);

// The preset icons: twenty pictures, each on four papers.
bool PresetIcon(Canvas& c, const Box& area, int n) {
  static const char* const kPictures[20] = {
      "sheet",       "nup-2-l",     "nup-4",       "booklet-l",  "poster-2",   "staple-tl",   "punch-2",
      "bind-top-l",  "duplex",      "out-secure",  "out-store",  "out-hold",   "portrait",    "landscape",
      "nup-9",       "bind-left",   "staple-left", "nup-16",     "cover-blank", "match-0"};
  static const uint8_t kPapers[4] = {kWhite, kYellow, kCyan, kSilver};
  if (n < 0 || n >= 80) return false;
  const uint8_t paper = g_style.paper;
  // The number splits into paper n / 20 and picture n % 20: 45 is the third paper, cyan, with
  // picture 5, "staple-tl".
  g_style.paper = kPapers[n / 20];
  const bool drawn = DrawNamed(c, area, kPictures[n % 20]);
  // Restored whether or not the drawing succeeded. No entry of the table is itself a preset, so
  // the saved value is not overwritten by a nested call.
  g_style.paper = paper;
  return drawn;
}

bool DrawNamedItem(Canvas& c, const Box& area, std::string name) {
  // The flags are read before the name is cut. The second test finds "-l" when another suffix
  // follows it, as in "poster-2-l-lines".
  const bool lying = Ends(name, "-l") || name.find("-l-") != std::string::npos;
  const bool two = Ends(name, "-2"), lines = Ends(name, "-lines");
  name = Cut(Cut(name, "-lines"), "-l");
  // Only a binding uses a final "-2" for two sheets; in "nup-2" or "punch-2" it is the count and
  // must stay. "bind-top-l-2" loses "-2" and then "-l" and becomes "bind-top".
  if (name.rfind("bind-", 0) == 0) name = Cut(Cut(name, "-2"), "-l");
  const size_t dash = name.find('-');
  // The split is at the first dash, so "fold-half-trim" gives "fold" and "half-trim".
  const std::string head = name.substr(0, dash), rest = dash == std::string::npos ? "" : name.substr(dash + 1);
  // Succeeds without drawing, which leaves a strip's row clear or a panel's sheet empty.
  if (name == "blank") return true;
  if (name == "sheet") {
    const Box sheet = FitSheet(area, lying);
    Paper(c, sheet);
    TextLines(c, sheet);
    return true;
  }
  if (name == "portrait" || name == "landscape") {
    const Box sheet = FitSheet(area, name == "landscape");
    Paper(c, sheet);
    Letter(c, sheet, name == "landscape", kBlue);
    return true;
  }
  // The comma form calls a drawing routine that returns nothing and then reports success.
  if (name == "simplex" || name == "duplex") return Sides(c, area, name == "duplex", lying), true;
  if (name == "booklet") return Booklet(c, area, lying), true;
  if (name == "marked") return Marked(c, area), true;
  if (name == "file") return File(c, area), true;
  if (name == "tandem") {
    Sides(c, Box{area.x0, area.y0, area.cx(), area.y1}, false, false);
    Sides(c, Box{area.cx() + 1, area.y0, area.x1, area.y1}, false, false);
    return true;
  }
  if (head == "nup") {
    const int n = std::atoi(rest.c_str());
    if (n != 1 && n != 2 && n != 4 && n != 6 && n != 8 && n != 9 && n != 16) return false;
    return Nup(c, area, n, lying), true;
  }
  if (head == "poster") {
    const int n = std::atoi(rest.c_str());
    if (n < 2 || n > 4) return false;
    return Poster(c, area, n, lying, lines), true;
  }
  if (head == "order") return PageOrder(c, area, rest, lying);
  if (head == "border") {
    if (rest != "frame" && rest != "line") return false;
    return Border(c, area, rest == "line", lying), true;
  }
  if (head == "bind") return Binding(c, area, rest, lying, two);
  if (head == "staple") return Staples(c, area, rest);
  if (head == "punch") return Punch(c, area, std::atoi(rest.c_str()));
  if (head == "fold") return Fold(c, area, rest);
  if (head == "out") return OutputMethod(c, area, rest);
  if (head == "collate" || head == "offset") {
    bool on = false;
    if (!OnOff(rest, on)) return false;
    return head == "collate" ? Collate(c, area, on) : Offset(c, area, on), true;
  }
  if (head == "cover" || head == "backcover") return Cover(c, area, rest, head == "backcover");
  if (head == "covers") {
    bool on = false;
    return OnOff(rest, on) && (Pile(c, area, on ? kCyan : 0, false, 0, false), true);
  }
  if (head == "sep") return Separator(c, area, rest);
  if (head == "ohp") return Transparency(c, area, rest);
  if (head == "comb") return Combination(c, area, rest, lying);
  // Puts the words in the order CopyProtect expects: "emboss-text" becomes "text-emboss".
  if (head == "emboss") return CopyProtect(c, area, rest + "-emboss");
  if (head == "place" || head == "angle") return CopyProtect(c, area, rest);
  if (head == "overlay") return OverlayCell(c, area, Cut(rest, "-wmk"), Ends(rest, "-wmk"));
  if (head == "preset") return PresetIcon(c, area, std::atoi(rest.c_str()));
  if (head == "corner" || head == "left" || head == "right") return CellLayer(c, area, head, rest);
  // The last resort: PanelSign turns down a head or state it does not know, and so decides that
  // the whole name is unknown.
  return PanelSign(c, area, head, rest);
}

// The item, with the constraint mark over it when its name ends "-marked".
bool DrawNamed(Canvas& c, const Box& area, std::string name) {
  // This suffix stands last and must go first, or the endings "-l" and "-lines" would not be
  // found: "nup-2-l-marked" has to reach DrawNamedItem as "nup-2-l".
  const bool marked = Ends(name, "-marked");
  if (!DrawNamedItem(c, area, Cut(name, "-marked"))) return false;
  if (marked) Marked(c, area);
  return true;
}

}  // namespace

std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  // An empty list gives no names, and a final comma adds none. Two commas in a row give an empty
  // name, which the drawing routines turn down.
  for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  return names;
}

bool DrawItemStrip(const std::vector<std::string>& names, int width, int height, Canvas& out) {
  out = Canvas(width, height, kOutside);
  // Must come before the division by the number of names.
  if (names.empty()) return false;
  // Rows left over by the division stay clear at the bottom: 64 rows and three names give 21 each
  // and one spare.
  const int row = height / int(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const int top = int(i) * row;
    // Each item keeps one pixel clear on all sides of its row; with rows of 21 the boxes cover
    // 1..19, 22..40 and 43..61. A failure returns at once and leaves the earlier items in the
    // picture.
    if (!DrawNamed(out, Box{1, top + 1, width - 2, top + row - 2}, names[i])) return false;
  }
  return true;
}

bool DrawStatusItem(const std::string& name, int width, int height, Canvas& out) {
  out = Canvas(width, height, kOutside);
  const Box cell{0, 0, width - 1, height - 1};
  const std::string head = name.substr(0, name.find('-'));
  // These are layers for the side or corner of a sheet, so they get the whole cell and no sheet is
  // drawn beneath them.
  if (head == "corner" || head == "left" || head == "right") return DrawNamed(out, cell, name);
  // The panel's sheet: one outline for every cell, folded at its top right.
  const int w = std::min(width - 10, height * 3 / 4), x0 = (width - w) / 2;
  // The width is limited so that at least 5 columns stay free on each side. A 48 x 32 cell gives w
  // = 24 and a sheet on columns 12..35 and rows 2..29.
  const Box sheet{x0, 2, x0 + w - 1, height - 3};
  out.Fill(sheet.x0, sheet.y0, sheet.x1, sheet.y1, kWhite);
  out.Rect(sheet.x0, sheet.y0, sheet.x1, sheet.y1, kBlack);
  const Style saved = g_style;
  // Set after the sheet is painted. From here the item adds its contents, and the inset of 1
  // protects the outline, which must be the same in every cell.
  g_style.bare = true;
  const bool drawn = DrawNamed(out, Inset(sheet, 1), name);
  // There is no way out between the change and this line, so the style is restored even when the
  // name is unknown.
  g_style = saved;
  return drawn;
}

}  // namespace imagegen
