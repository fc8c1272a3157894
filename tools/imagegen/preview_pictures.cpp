// The preview style of the generator; see preview_pictures.h.
#include "preview_pictures.h"

#include "finishing_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

namespace imagegen {
namespace {

// Draws the preview pictures as canvases of 8-bit colour numbers, one picture for each kind, size
// and index. DrawPreview is the entry: it passes finishing kinds on to DrawFinishing and sends the
// others to a helper that paints on a fresh canvas, later shapes covering earlier ones. Page areas
// are cut into boxes with inclusive edges, halved by TwoHalves and divided into N-up cells by
// CellBox, and each cell receives a small drawn document. Quality pictures also use shades from
// Ramp, whose colours are settled by the table PreviewPalette returns for the same arguments, so
// the two must be changed together.
struct Box {
  int x0, y0, x1, y1;  // inclusive
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// Copies `src` to (x, y) of `dst`, only inside `clip`.
void Paste(Canvas& dst, const Canvas& src, int x, int y, const Box& clip) {
  // The clip test is on the target position, so `src` may start left of or above `clip`;
  // DocumentIn relies on this to crop enlarged documents.
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const int dx = x + i, dy = y + j;
      if (dx >= clip.x0 && dx <= clip.x1 && dy >= clip.y0 && dy <= clip.y1)
        dst.Set(dx, dy, src.pixels[static_cast<size_t>(j) * src.width + i]);
    }
}

// A half turn: the pixels lie row by row, so reversing the whole array flips rows and columns at
// once and the size stays the same.
Canvas Turned(const Canvas& c) {
  Canvas out(c.width, c.height, kWhite);
  std::reverse_copy(c.pixels.begin(), c.pixels.end(), out.pixels.begin());
  return out;
}

// An empty text gives an empty list, not one empty item, so callers test empty() before they
// index. An empty item between two commas is kept, while a comma at the end adds none.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

// A missing argument reads as an empty string, which the callers' comparisons then treat as their
// default choice.
std::string Arg(const std::vector<std::string>& args, size_t i) { return i < args.size() ? args[i] : std::string(); }

// ---- Letters ---------------------------------------------------------------------

const std::map<char, const char*>& Glyphs() {
  // Each letter is 35 characters, 7 rows of 5 from the top, with '1' for an inked cell. The set
  // holds just the letters of the words QualityPage writes; a new word may need new glyphs.
  static const std::map<char, const char*> glyphs = {
      {'A', "01110100011000111111100011000110001"}, {'B', "11110100011000111110100011000111110"},
      {'C', "01110100011000010000100001000101110"}, {'D', "11110100011000110001100011000111110"},
      {'E', "11111100001000011110100001000011111"}, {'I', "01110001000010000100001000010001110"},
      {'M', "10001110111010110101100011000110001"}, {'P', "11110100011000111110100001000010000"},
      {'T', "11111001000010000100001000010000100"}, {'W', "10001100011000110101101011010101010"},
  };
  return glyphs;
}

// Capital letters 5 x 7 cells of `scale` pixels each.
void Text(Canvas& c, int x, int y, const std::string& text, int scale, uint8_t colour) {
  // A character without a glyph draws nothing but still takes its place, so it shows as a gap.
  for (char ch : text) {
    const auto found = Glyphs().find(ch);
    if (found != Glyphs().end())
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (found->second[row * 5 + col] == '1')
            c.Fill(x + col * scale, y + row * scale, x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour);
    // Five cells of letter and one blank cell: at scale 5 the second letter starts 30 pixels after
    // the first.
    x += 6 * scale;
  }
}

// ---- Sheets --------------------------------------------------------------------

// A white sheet with a black outline and a grey shadow 4 pixels to the right
// and below, on kOutside.
Box Sheet(Canvas& c) {
  const Box sheet{0, 0, c.width - 5, c.height - 5};
  // The shadow goes first, since the white sheet must cover all of it but the strip of 4 pixels at
  // the right and bottom. The two corners that neither one reaches keep the canvas's background.
  c.Fill(4, 4, c.width - 1, c.height - 1, kGrey);
  c.Fill(sheet.x0, sheet.y0, sheet.x1, sheet.y1, kWhite);
  c.Rect(sheet.x0, sheet.y0, sheet.x1, sheet.y1, kBlack);
  return sheet;
}

// Dotted lines at both sides of every cut: the pieces' overlap.
void Poster(Canvas& c, int pieces, bool margin_lines) {
  const Box s = Sheet(c);
  for (int i = 1; i < pieces; ++i) {
    // The product is taken before the division, so rounding doesn't add up from cut to cut. A
    // canvas 64 wide has a sheet of 60, which three pieces cut at 20 and 40.
    const int x = s.x0 + s.Width() * i / pieces, y = s.y0 + s.Height() * i / pieces;
    c.Line(x, s.y0, x, s.y1, kGrey);
    c.Line(s.x0, y, s.x1, y, kGrey);
    if (!margin_lines) continue;
    // Every second pixel is set, 3 pixels to either side of the cut; starting one pixel in and
    // stopping before the last keeps the dots off the sheet's outline.
    for (int t = s.y0 + 1; t < s.y1; t += 2) c.Set(x - 3, t, kBlack), c.Set(x + 3, t, kBlack);
    for (int t = s.x0 + 1; t < s.x1; t += 2) c.Set(t, y - 3, kBlack), c.Set(t, y + 3, kBlack);
  }
}

void SheetAt(Canvas& c, int x0, int y0, int x1, int y1) {
  c.Fill(x0, y0, x1, y1, kWhite);
  c.Rect(x0, y0, x1, y1, kBlack);
}

// The front sheet leaves the book's margin (30 pixels right of a landscape
// book, 30 below a portrait one, and 10 right of one whose pivot is right).
void Book(Canvas& c, bool pivot_right) {
  const bool landscape = c.width > c.height;
  // Painted from the rearmost sheet forward, each covering most of the one behind, so only a strip
  // of 7 pixels shows per sheet. In landscape the rearmost ends at width - 31 + 28, two pixels
  // short of the canvas edge.
  for (int i = 4; i >= 1; --i) {
    if (landscape) SheetAt(c, 7 * i, 0, c.width - 31 + 7 * i, c.height - 1);
    else if (pivot_right) SheetAt(c, 2 * i, 7 * i, c.width - 11 + 2 * i, c.height - 31 + 7 * i);
    else SheetAt(c, 0, 7 * i, c.width - 1 - 2 * i, c.height - 31 + 7 * i);
  }
  // The front sheet comes last so that it hides the others. Its edges are the loop's formulas at i
  // = 0, so the margins here and there must change together.
  if (landscape) SheetAt(c, 0, 0, c.width - 31, c.height - 1);
  else SheetAt(c, 0, 0, c.width - (pivot_right ? 11 : 1), c.height - 31);
}

// Unknown names, the empty one included, give black.
uint8_t NamedColour(const std::string& name) {
  static const std::map<std::string, uint8_t> colours = {{"red", kRed},   {"yellow", kYellow}, {"blue", kBlue},
                                                         {"cyan", kCyan}, {"green", kGreen},   {"magenta", kMagenta}};
  const auto found = colours.find(name);
  return found == colours.end() ? uint8_t(kBlack) : found->second;
}

// A sheet with its top-right corner folded over, and the two dots.
void Legend(Canvas& c, uint8_t colour) {
  SheetAt(c, 0, 0, c.width - 1, c.height - 1);
  const int fold = c.width / 4;
  // Clears a triangle one pixel narrower on each row down: at width 40 the fold is 10, row 0 loses
  // columns 30 to 39 and row 9 only column 39. This also removes the outline there, which the
  // slanted line below closes again.
  for (int y = 0; y < fold; ++y)
    for (int x = c.width - fold + y; x < c.width; ++x) c.Set(x, y, kOutside);
  c.Line(c.width - 1 - fold, 0, c.width - 1, fold, kBlack);
  c.Disc(c.width / 2, c.height / 3, c.width / 5, colour);
  c.Disc(c.width / 2, c.height * 2 / 3, c.width / 5, kBlack);
}

void Corners(Canvas& c, uint8_t colour) {
  // The arms are a sixth of the shorter side but at least 4, so that they stay visible on small
  // pictures.
  const int n = std::max(4, std::min(c.width, c.height) / 6);
  const int r = c.width - 1, b = c.height - 1;
  // Two passes, the second one pixel further in, make each arm two pixels thick.
  for (int t = 0; t < 2; ++t) {
    c.Line(0, t, n, t, colour), c.Line(t, 0, t, n, colour);
    c.Line(r - n, t, r, t, colour), c.Line(r - t, 0, r - t, n, colour);
    c.Line(0, b - t, n, b - t, colour), c.Line(t, b - n, t, b, colour);
    c.Line(r - n, b - t, r, b - t, colour), c.Line(r - t, b - n, r - t, b, colour);
  }
}

// ---- Watermark rows -----------------------------------------------------------------

// A head and shoulders, `x` its middle and `top` the top of its head.
void Person(Canvas& c, int x, int top, uint8_t colour) {
  // The figure takes 12 rows from `top`, with one empty row between head and shoulders, so in a
  // row of 16 pixels `top` can be at most 4 below the row's start.
  c.Disc(x, top + 2, 2, colour);
  c.Fill(x - 3, top + 6, x + 3, top + 11, colour);
}

// Rows of 16 pixels: a shared watermark (two people), a private one (one).
void WatermarkRows(Canvas& c) {
  const int row = c.height / 2;
  Person(c, 5, 1, kTeal);
  // Drawn second, so this person stands in front where the shoulders overlap in columns 7 and 8.
  Person(c, 10, 3, kNavy);
  Person(c, 8, row + 2, kNavy);
}

// ---- Document content ---------------------------------------------------------------

// Columns and rows of the N-up cells on a page of this orientation.
void Cells(int kind, bool landscape, int& columns, int& rows) {
  // Indexed by `kind`, which must be 0 to 5; the callers' clamps see to that. The entries give 1,
  // 2, 4, 6, 9 and 16 cells in their landscape layout, and a portrait page swaps them: kind 3 is 3
  // x 2 lying and 2 x 3 upright.
  static const int across[6][2] = {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 4}};
  columns = across[kind][0], rows = across[kind][1];
  if (!landscape) std::swap(columns, rows);
}

// Each right edge is the next cell's left edge less one, so cells neither overlap nor leave gaps,
// and the remainder of the division is spread among them. Ten pixels in three columns give 0-2,
// 3-5 and 6-9.
Box CellBox(const Box& area, int columns, int rows, int i, int j) {
  return Box{area.x0 + area.Width() * i / columns, area.y0 + area.Height() * j / rows,
             area.x0 + area.Width() * (i + 1) / columns - 1, area.y0 + area.Height() * (j + 1) / rows - 1};
}

// One page of a document: a heading bar, text lines and a picture.
Canvas Document(int w, int h, bool colour) {
  // The lower limits of 1 here and below keep the canvas, margin, bar and disc from vanishing when
  // a 16-up cell is only a few pixels wide.
  Canvas d(std::max(1, w), std::max(1, h), kWhite);
  const uint8_t accent = colour ? kBlue : kGrey, text = colour ? kNavy : kGrey;
  const int m = std::max(1, w / 10);
  d.Fill(m, m, w - 1 - m, m + std::max(1, h / 10), accent);
  const int picture_top = h / 2 + h / 10;
  // The step of 3 is odd, so `y % 2` alternates and every other line ends one margin short, like
  // ragged text. For 60 x 80 the line at 17 ends at 47 and the one at 20 at 53.
  for (int y = m + std::max(1, h / 10) + 3; y < picture_top - 1; y += 3) d.Line(m, y, w - 1 - m - (y % 2) * m, y, text);
  const int px1 = w - 1 - m, px0 = w / 2;
  d.Fill(px0, picture_top, px1, h - 1 - m, colour ? kCyan : kSilver);
  d.Disc(px0 + (px1 - px0) / 3, picture_top + (h - m - picture_top) / 3, std::max(1, w / 12), colour ? kYellow : kWhite);
  // Covers the lower third of the picture after the disc, so that a disc reaching that far is cut
  // off by the ground.
  d.Fill(px0, picture_top + (h - m - picture_top) * 2 / 3, px1, h - 1 - m, colour ? kGreen : kGrey);
  for (int y = picture_top; y < h - 1 - m; y += 3) d.Line(m, y, px0 - 2, y, text);
  return d;
}

// The order matters: DrawPreview casts `index % 3` to this type for two-page sheets.
enum Scale { kNormal, kEnlarged, kReduced };

void DocumentIn(Canvas& c, const Box& cell, bool colour, Scale scale) {
  const int w = cell.Width() - 1, h = cell.Height() - 1;  // one pixel of gap
  // The document is drawn at its scaled size, not stretched, then centred and clipped. In a cell
  // 51 wide `w` is 50: enlarged it is 70 wide and starts 10 pixels left of the cell, reduced it is
  // 35 and starts 7 pixels in. The pixels around a reduced one are left alone, so the caller's
  // canvas must already be white.
  const int percent = scale == kEnlarged ? 140 : scale == kReduced ? 70 : 100;
  const Canvas d = Document(w * percent / 100, h * percent / 100, colour);
  const Box inside{cell.x0, cell.y0, cell.x0 + w - 1, cell.y0 + h - 1};
  Paste(c, d, cell.x0 + (w - d.width) / 2, cell.y0 + (h - d.height) / 2, inside);
}

// A page of N-up cells filling `area`.
void Page(Canvas& c, const Box& area, int kind, bool colour, Scale scale) {
  int columns, rows;
  // The area decides the orientation, not the canvas, so each half of a two-page sheet gets the
  // layout of its own shape. A square counts as portrait.
  Cells(kind, area.Width() > area.Height(), columns, rows);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) DocumentIn(c, CellBox(area, columns, rows, i, j), colour, scale);
}

Scale ScaleNamed(const std::string& name) {
  return name == "enlarged" ? kEnlarged : name == "reduced" ? kReduced : kNormal;
}

// The two pages of a sheet: side by side on a landscape sheet, stacked on a
// portrait one, with one pixel between them.
void TwoHalves(const Box& all, Box& first, Box& second) {
  // The middle column belongs to neither page: a width of 100 gives 0-49 and 51-99. TwoBorders
  // draws its parting line at that same width / 2, so the rounding must stay alike in both.
  if (all.Width() > all.Height()) {
    const int mid = all.x0 + all.Width() / 2;
    first = Box{all.x0, all.y0, mid - 1, all.y1}, second = Box{mid + 1, all.y0, all.x1, all.y1};
  } else {
    const int mid = all.y0 + all.Height() / 2;
    first = Box{all.x0, all.y0, all.x1, mid - 1}, second = Box{all.x0, mid + 1, all.x1, all.y1};
  }
}

// Rows 2 to 7 of a two-page sheet; in rows 5 and 7 the second page is turned.
void TwoPages(Canvas& c, int kind, bool colour, int row, Scale scale) {
  Box first, second;
  TwoHalves(Box{0, 0, c.width - 1, c.height - 1}, first, second);
  Page(c, first, kind, colour, scale);
  // The second page gets a canvas of its own because Turned works on a whole canvas; drawn
  // straight into `c` it couldn't be turned apart from the first.
  Canvas other(second.Width(), second.Height(), kWhite);
  Page(other, Box{0, 0, other.width - 1, other.height - 1}, kind, colour, scale);
  if (row == 5 || row == 7) other = Turned(other);
  Paste(c, other, second.x0, second.y0, second);
}

// ---- Frames and grids (1 bit) ---------------------------------------------------------

void GridLines(Canvas& c, const Box& area, int kind) {
  int columns, rows;
  Cells(kind, area.Width() > area.Height(), columns, rows);
  for (int i = 1; i < columns; ++i) {
    // The same formula as the left edge in CellBox, so a line stands on the first column of each
    // cell after the first. Kind 0 has one cell and gets no lines.
    const int x = area.x0 + area.Width() * i / columns;
    c.Line(x, area.y0, x, area.y1, kBlack);
  }
  for (int j = 1; j < rows; ++j) {
    const int y = area.y0 + area.Height() * j / rows;
    c.Line(area.x0, y, area.x1, y, kBlack);
  }
}

// Grids of two-page sheets: each page's own, inside the borders.
void TwoPageGrid(Canvas& c, int kind) {
  Box first, second;
  // Drawing one pixel in keeps the lines off the outer border. The middle doesn't move: 1 + (width
  // - 2) / 2 is still width / 2.
  TwoHalves(Box{1, 1, c.width - 2, c.height - 2}, first, second);
  GridLines(c, first, kind);
  GridLines(c, second, kind);
}

void TwoBorders(Canvas& c) {
  c.Rect(0, 0, c.width - 1, c.height - 1, kBlack);
  if (c.width > c.height) c.Line(c.width / 2, 0, c.width / 2, c.height - 1, kBlack);
  else c.Line(0, c.height / 2, c.width - 1, c.height / 2, kBlack);
}

// ---- Quality pictures ------------------------------------------------------------

constexpr uint8_t kRampFirst = 16, kRampLast = 254;

// Maps 0..range onto the colour numbers 16 to 254, clamping positions outside it: Ramp(200, 250)
// is 16 + 238 * 200 / 250 = 206. `range` must not be negative. PreviewPalette fills this same span
// with literal 16 and 254, which have to follow any change of the two constants.
uint8_t Ramp(int position, int range) {
  return static_cast<uint8_t>(kRampFirst + (kRampLast - kRampFirst) * std::clamp(position, 0, range) / std::max(1, range));
}

void Lines(Canvas& c, int x0, int x1, int y0, int y1, int step, uint8_t colour) {
  // The right end steps back by 0, 6 or 12 pixels in turn, for the look of text. The turn comes
  // from the absolute y: with step 5 the line at 14 is 12 short and the one at 19 is full.
  for (int y = y0; y <= y1; y += step) c.Line(x0, y, x1 - (y / step % 3) * 6, y, colour);
}

constexpr double kPi = 3.14159265358979323846;

void PieChart(Canvas& c, int cx, int cy, int r) {
  const uint8_t colours[] = {kRed, kBlue, kGreen, kYellow};
  // Running totals, not shares: the slices are 35, 25, 25 and 15 percent of the circle.
  const double limits[] = {0.35, 0.6, 0.85, 1.0};
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      if (x * x + y * y > r * r) continue;
      // Brings the angle to 0..1, starting at the left and passing the top first.
      const double turn = (std::atan2(y, x) + kPi) / (2 * kPi);
      int part = 0;
      while (turn > limits[part] && part < 3) ++part;
      c.Set(cx + x, cy + y, colours[part]);
    }
}

// Three discs lit additively (red, green, blue; overlaps mix).
void Circles(Canvas& c, int cx, int cy, int r, bool additive) {
  // The top disc sets bit 0, the left one bit 1 and the right one bit 2, and the sum picks the
  // colour. Mask 3, top and left, is yellow as light (red and green) and blue as ink (cyan and
  // magenta). Where no disc lies the background stays.
  const int centres[3][2] = {{cx, cy - r / 2}, {cx - r / 2, cy + r / 3}, {cx + r / 2, cy + r / 3}};
  for (int y = cy - 2 * r; y <= cy + 2 * r; ++y)
    for (int x = cx - 2 * r; x <= cx + 2 * r; ++x) {
      int mask = 0;
      for (int i = 0; i < 3; ++i) {
        const int dx = x - centres[i][0], dy = y - centres[i][1];
        if (dx * dx + dy * dy <= r * r) mask |= 1 << i;
      }
      if (mask == 0) continue;
      static const uint8_t add[8] = {kWhite, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite};
      static const uint8_t sub[8] = {kWhite, kCyan, kMagenta, kBlue, kYellow, kGreen, kRed, kBlack};
      c.Set(x, y, additive ? add[mask] : sub[mask]);
    }
}

void Sliders(Canvas& c, const Box& p) {
  for (int i = 0; i < 5; ++i) {
    const int y = p.y0 + 20 + i * 20;
    c.Fill(p.x0 + 10, y - 1, p.x1 - 10, y + 1, kGrey);
    // Multiplying by 37 and taking the remainder scatters the knobs in a way that is the same on
    // every run. The page must be wider than 30 pixels for the divisor to be positive.
    const int knob = p.x0 + 14 + (i * 37) % (p.Width() - 30);
    c.Fill(knob - 3, y - 6, knob + 3, y + 6, Ramp(i * 50, 250));
    c.Rect(knob - 3, y - 6, knob + 3, y + 6, kBlack);
  }
}

void QualityPage(Canvas& c, const std::string& mode) {
  // The page leaves 24 pixels at either side, but most offsets inside it are fixed and don't
  // scale. The "icm" discs reach 80 + 22 / 3 + 22 = 109 rows below its top, so the page needs more
  // than 110 rows to hold them.
  const Box p{24, 4, c.width - 25, c.height - 6};
  c.Fill(p.x0 + 3, p.y0 + 3, p.x1 + 3, p.y1 + 3, kGrey);
  c.Fill(p.x0, p.y0, p.x1, p.y1, kWhite);
  c.Rect(p.x0, p.y0, p.x1, p.y1, kBlack);
  const int l = p.x0 + 8, r = p.x1 - 8;
  if (mode == "auto") {
    Lines(c, l, r, p.y0 + 10, p.y0 + 50, 5, kNavy);
    const uint8_t bars[] = {kBlue, kRed, kGreen, kYellow, Ramp(200, 250)};
    // The bar heights are 20 + (i * 13) % 50, that is 20, 33, 46, 59 and 22.
    for (int i = 0; i < 5; ++i) c.Fill(l + 4 + i * 16, p.y1 - 10 - (20 + i * 13 % 50), l + 14 + i * 16, p.y1 - 10, bars[i]);
  } else if (mode == "doc") {
    Text(c, l, p.y0 + 8, "AB", 5, kNavy);
    Lines(c, l, r, p.y0 + 50, p.y1 - 8, 5, kBlack);
  } else if (mode == "photo") {
    for (int y = p.y0 + 1; y < p.y1; ++y) c.Line(p.x0 + 1, y, p.x1 - 1, y, Ramp(y - p.y0, p.Height()));
    c.Disc(r - 14, p.y0 + 22, 10, kYellow);
    // Drawn over the sky, with a top edge that varies by 0 to 12 pixels from column to column.
    for (int x = p.x0 + 1; x < p.x1; ++x) c.Line(x, p.y1 - 20 - (x * 7 % 13), x, p.y1 - 1, kGreen);
  } else if (mode == "presen") {
    c.Fill(p.x0 + 1, p.y0 + 1, p.x1 - 1, p.y0 + 18, Ramp(180, 250));
    PieChart(c, (p.x0 + p.x1) / 2, p.y0 + 70, 32);
  } else if (mode == "dtp") {
    Text(c, l, p.y0 + 8, "DTP", 4, kRed);
    c.Fill(l, p.y0 + 42, r, p.y0 + 70, Ramp(120, 250));
    Lines(c, l, (l + r) / 2 - 3, p.y0 + 76, p.y1 - 8, 4, kBlack);
    Lines(c, (l + r) / 2 + 3, r, p.y0 + 76, p.y1 - 8, 4, kBlack);
  } else if (mode == "web") {
    c.Fill(p.x0 + 1, p.y0 + 1, p.x1 - 1, p.y0 + 10, kSilver);
    Text(c, l, p.y0 + 16, "WEB", 4, kBlue);
    Lines(c, l, r, p.y0 + 52, p.y1 - 8, 6, kBlue);
  } else if (mode == "cad") {
    Text(c, l, p.y0 + 8, "CAD", 4, kNavy);
    c.Rect(l + 6, p.y0 + 50, r - 6, p.y1 - 20, kNavy);
    c.Disc((l + r) / 2, (p.y0 + 50 + p.y1 - 20) / 2, 12, Ramp(90, 250));
    c.Line(l + 6, p.y1 - 12, r - 6, p.y1 - 12, kRed);
  } else if (mode == "icm") {
    Text(c, l, p.y0 + 8, "ICM", 4, kBlack);
    Circles(c, (p.x0 + p.x1) / 2, p.y0 + 80, 22, true);
  } else if (mode == "custom") {
    Sliders(c, p);
  } else {
    // Any other mode, a missing one included, gets the three discs mixed as inks.
    Circles(c, (p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2, 26, false);
  }
}

// ---- Palettes ----------------------------------------------------------------------

uint32_t Rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Entries 0 to 15 of every quality palette, below the first number Ramp can return.
const int kBasicRgb[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                              {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

// These names must match the branches of DrawPreview: a kind listed here without a branch would
// come out as a bare kOutside canvas.
bool IsPreviewKind(const std::string& kind) {
  static const char* kinds[] = {"tile",   "sheet",  "poster", "book", "legend", "corners", "content",
                                "twopage", "border", "twoborders", "divider", "grid", "twogrid", "quality", "wmkrows"};
  return IsFinishingKind(kind) ||
         std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; }) != std::end(kinds);
}

Canvas DrawPreview(const std::string& kind, const std::vector<std::string>& args, int width, int height, int index,
                   int sizes) {
  if (IsFinishingKind(kind)) return DrawFinishing(kind, args, width, height, index);
  // Kinds drawn on kOutside keep it wherever they paint nothing. The page, border, divider and
  // grid kinds below replace the canvas with a filled one.
  Canvas c(width, height, kOutside);
  if (kind == "tile") {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) c.Set(x, y, (x % 2 == 0 && y % 2 == 0) ? kBlack : kGrey);
  } else if (kind == "sheet") {
    Sheet(c);
  } else if (kind == "poster") {
    Poster(c, 2 + index, Arg(args, 0) == "lines");
  } else if (kind == "book") {
    Book(c, Arg(args, 0) == "right");
  } else if (kind == "legend") {
    const std::vector<std::string> colours = Split(Arg(args, 0));
    // The list is gone through in a circle by `index`, and an empty list gives black.
    Legend(c, NamedColour(colours.empty() ? "" : colours[index % colours.size()]));
  } else if (kind == "corners") {
    Corners(c, kNavy);
  } else if (kind == "content") {
    c = Canvas(width, height, kWhite);
    const int first = std::atoi(Arg(args, 2).c_str());
    // The cell kind moves on once per `sizes` pictures: with first 1 and sizes 3, index 7 gives 1
    // + 7 / 3 = 3, six cells. A missing start reads as 0, and the clamp keeps the result within
    // the table in Cells.
    Page(c, Box{0, 0, width - 1, height - 1}, std::clamp(first + index / std::max(1, sizes), 0, 5),
         Arg(args, 0) != "grey", ScaleNamed(Arg(args, 1)));
  } else if (kind == "twopage") {
    c = Canvas(width, height, kWhite);
    const Scale scale = Scale(index % 3);
    // Counts scales fastest, then the six rows, then the cell kinds, 18 pictures to a kind. Index
    // 46 is kind 2, row 2 + 10 / 3 = 5 with the second page turned, and scale 1, enlarged.
    TwoPages(c, std::clamp(index / 18, 0, 5), Arg(args, 0) != "grey", 2 + index % 18 / 3, scale);
  } else if (kind == "border" || kind == "twoborders") {
    c = Canvas(width, height, kWhite);
    if (kind == "border") c.Rect(0, 0, width - 1, height - 1, kBlack);
    else TwoBorders(c);
  } else if (kind == "divider") {
    c = Canvas(width, height, kBlack);
  } else if (kind == "grid" || kind == "twogrid") {
    c = Canvas(width, height, kWhite);
    // Two pictures in a row share a kind, starting at 2 x 2 cells: indexes 0 and 1 give kind 2,
    // and 6 and above give kind 5.
    const int nup = std::clamp(2 + index / 2, 2, 5);
    if (kind == "grid") GridLines(c, Box{0, 0, width - 1, height - 1}, nup);
    else TwoPageGrid(c, nup);
  } else if (kind == "quality") {
    // `index` plays no part in the pixels here; a grey look differs from a coloured one only in
    // the palette.
    QualityPage(c, Arg(args, 0));
  } else if (kind == "wmkrows") {
    WatermarkRows(c);
  }
  return c;
}

std::vector<uint32_t> PreviewPalette(const std::string& kind, const std::vector<std::string>& args, int index) {
  // An empty result means that the kind has no palette of its own.
  if (kind != "quality") return {};
  const std::string mode = Arg(args, 0);
  const std::vector<std::string> looks = Split(Arg(args, 1));
  const bool grey = !looks.empty() && looks[index % looks.size()] == "grey";
  // The picture's own ramp: sky blues for the photograph, a colour of its
  // own for each other mode.
  static const std::map<std::string, std::array<int, 6>> ramps = {
      {"photo", {200, 230, 255, 20, 90, 200}}, {"auto", {255, 220, 180, 200, 60, 20}},
      {"presen", {255, 255, 200, 120, 60, 160}}, {"dtp", {255, 230, 230, 160, 20, 40}},
      {"cad", {230, 255, 230, 20, 120, 40}},   {"custom", {240, 240, 255, 60, 60, 200}},
  };
  const auto found = ramps.find(mode);
  // Modes without an entry run from white to black. The first three numbers are the colour at 16,
  // the last three the one at 254.
  const std::array<int, 6> ramp = found != ramps.end() ? found->second : std::array<int, 6>{255, 255, 255, 0, 0, 0};
  std::vector<uint32_t> palette(256, 0);
  for (int i = 0; i < 256; ++i) {
    int r = 0, g = 0, b = 0;
    if (i < 16) {
      r = kBasicRgb[i][0], g = kBasicRgb[i][1], b = kBasicRgb[i][2];
    } else {
      // Entry 255 repeats 254, since Ramp stops there. For "auto", entry 206 has t = 190 of 238
      // and becomes 212, 93, 53.
      const int t = std::min(i, 254) - 16, n = 254 - 16;
      r = ramp[0] + (ramp[3] - ramp[0]) * t / n, g = ramp[1] + (ramp[4] - ramp[1]) * t / n;
      b = ramp[2] + (ramp[5] - ramp[2]) * t / n;
    }
    // The weights add up to 100, so white stays 255 and nothing overflows. The 212, 93, 53 above
    // turns into 124 in all three parts.
    if (grey) r = g = b = (r * 30 + g * 59 + b * 11) / 100;
    palette[i] = Rgb(r, g, b);
  }
  return palette;
}

}  // namespace imagegen
