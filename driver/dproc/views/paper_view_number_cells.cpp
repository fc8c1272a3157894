// The cells and numbers of the page-number layer; see
// paper_view_number_cells.h. The corner cells follow the page frame and grid
// pictures: on a two-page sheet they keep a pixel or two off the fold.
#include "paper_view_number_cells.h"

namespace vx::dproc {
namespace {

using Sequence = std::vector<int>;

// F's edges and halves.
struct Frame {
  // M and N halve the frame with truncation, so on an odd size the right or lower half takes the
  // spare pixel: a frame from 0 to 101 has M at 50, giving halves of 50 and 51.
  LONG L, T, R, B, W, H, M, N;
  explicit Frame(const RECT& f)
      : L(f.left), T(f.top), R(f.right), B(f.bottom), W(f.right - f.left), H(f.bottom - f.top),
        M(f.left + (f.right - f.left) / 2), N(f.top + (f.bottom - f.top) / 2) {}
};

// The order tables are indexed by order minus kFirstOrder, so both bounds must change together
// with the number of rows in each table.
constexpr int kFirstOrder = 4, kLastOrder = 7;

// Orders 4 to 7 (rows left to right, columns top to bottom, rows right to
// left, columns from the right) for the four corner cells of each grid.
constexpr int kFour[4][4] = {{1, 2, 3, 4}, {1, 3, 2, 4}, {2, 1, 4, 3}, {3, 1, 4, 2}};
// Each row lists top left, top right, bottom left, bottom right. Going down the columns, the upper
// row of 3 x 2 reads 1 3 5 and the lower 2 4 6, so its corners are 1, 5, 2, 6.
constexpr int kSixWide[4][4] = {{1, 3, 4, 6}, {1, 5, 2, 6}, {3, 1, 6, 4}, {5, 1, 6, 2}};  // 3 x 2
constexpr int kSixTall[4][4] = {{1, 2, 5, 6}, {1, 4, 3, 6}, {2, 1, 6, 5}, {4, 1, 6, 3}};  // 2 x 3
constexpr int kNine[4][4] = {{1, 3, 7, 9}, {1, 7, 3, 9}, {3, 1, 9, 7}, {7, 1, 9, 3}};
constexpr int kSixteen[4][4] = {{1, 4, 13, 16}, {1, 13, 4, 16}, {4, 1, 16, 13}, {13, 1, 16, 4}};

// The corner numbers of kinds 2 to 5; `wide` picks the 3 x 2 grid of 6-up.
std::optional<Sequence> CornerSequence(int kind, int order, bool wide) {
  // This check must come before the lookup, since any other order would index outside the tables.
  if (order < kFirstOrder || order > kLastOrder) return std::nullopt;
  // Every kind other than 2, 3 and 4 lands on the 16-up table, so callers must deal with kinds 0
  // and 1 first.
  const int(*table)[4] = kind == 2 ? kFour : kind == 3 ? (wide ? kSixWide : kSixTall) : kind == 4 ? kNine : kSixteen;
  const int* row = table[order - kFirstOrder];
  return Sequence(row, row + 4);
}

// Cells and numbers pair up by position, and the shorter list ends the pairing, so both must
// follow the same corner order.
std::vector<NumberedCell> Numbered(const std::vector<RECT>& cells, const Sequence& numbers) {
  std::vector<NumberedCell> out;
  for (size_t i = 0; i < cells.size() && i < numbers.size(); ++i) out.push_back({cells[i], numbers[i]});
  return out;
}

std::vector<RECT> NupCorners(const Frame& f, int kind, bool landscape) {
  const LONG L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H, M = f.M, N = f.N;
  switch (kind) {
    case 2: return {{L, T, M, N}, {M, T, R, N}, {L, N, M, B}, {M, N, R, B}};
    case 3:
      if (landscape)
        return {{L, T, L + W / 3, N}, {L + 2 * W / 3, T, R, N}, {L, N, L + W / 3, B}, {L + 2 * W / 3, N, R, B}};
      return {{L, T, M, T + H / 3}, {M, T, R, T + H / 3}, {L, T + 2 * H / 3, M, B}, {M, T + 2 * H / 3, R, B}};
    case 4:
      // Multiplying before dividing sets where the last column starts: with W at 101, W / 3 is 33
      // and 2 * W / 3 is 67, leaving the right cell 34 wide.
      return {{L, T, L + W / 3, T + H / 3}, {L + 2 * W / 3, T, R, T + H / 3}, {L, T + 2 * H / 3, L + W / 3, B},
              {L + 2 * W / 3, T + 2 * H / 3, R, B}};
    default:
      return {{L, T, L + W / 4, T + H / 4}, {L + 3 * W / 4, T, R, T + H / 4}, {L, T + 3 * H / 4, L + W / 4, B},
              {L + 3 * W / 4, T + 3 * H / 4, R, B}};
  }
}

// ---- Two-page halves ------------------------------------------------------------------

std::vector<RECT> LandscapeHalves(const Frame& f, int kind) {
  // DrawHalves splits this list in two, so all cells of the left half must come before those of
  // the right. Within a half, the order also has to read backwards as a half turn, because turned
  // halves take their numbers in reverse: 1 2 3 4 becomes 4 3 2 1.
  const LONG L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H, M = f.M, N = f.N;
  switch (kind) {
    case 0: return {{L, T, M, B}, {M, T, R, B}};
    case 1: return {{L, T, M, N}, {L, N, M, B}, {M, T, R, N}, {M, N, R, B}};
    case 2:
      return {{L, T, L + W / 4, N}, {L + W / 4, T, M, N}, {L, N, L + W / 4, B}, {L + W / 4, N, M, B},
              {M, T, M + W / 4, N}, {M + W / 4, T, R, N}, {M, N, M + W / 4, B}, {M + W / 4, N, R, B}};
    case 3:
      return {{L, T, L + W / 4, T + H / 3},         {L + W / 4, T, M - 1, T + H / 3},
              {L, T + 2 * (H / 3), L + W / 4, B},   {L + W / 4, T + 2 * (H / 3), M - 1, B},
              {M + 1, T, M + W / 4, T + H / 3},     {R - W / 4, T, R, T + H / 3},
              {M + 1, T + 2 * (H / 3), M + W / 4, B}, {R - W / 4, T + 2 * (H / 3), R, B}};
    case 4:
      // The middle column and row carry no number. With L at 0 and W at 120, M is 60 and the
      // columns run 0 to 20, 39 to 59, 61 to 81 and 100 to 120, a pixel clear of the fold on both
      // sides.
      return {{L, T, L + W / 6, T + H / 3},                 {M - W / 6 - 1, T, M - 1, T + H / 3},
              {L, T + 2 * (H / 3), L + W / 6, B},           {M - W / 6 - 1, T + 2 * (H / 3), M - 1, B},
              {M + 1, T, M + W / 6 + 1, T + H / 3},         {R - W / 6, T, R, T + H / 3},
              {M + 1, T + 2 * (H / 3), M + W / 6 + 1, B},   {R - W / 6, T + 2 * (H / 3), R, B}};
    default:
      return {{L, T, L + W / 8, T + H / 4},         {M - W / 8, T, M - 1, T + H / 4},
              {L, B - H / 4, L + W / 8, B},         {M - W / 8, B - H / 4, M - 1, B},
              {M + 1, T, M + W / 8 + 1, T + H / 4}, {R - W / 8, T, R, T + H / 4},
              {M + 1, B - H / 4, M + W / 8 + 1, B}, {R - W / 8, B - H / 4, R, B}};
  }
}

std::vector<RECT> PortraitHalves(const Frame& f, int kind) {
  const LONG L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H, M = f.M, N = f.N;
  // Here the division comes first, so the last column absorbs the whole remainder: W at 101 gives
  // 33 and 66, and a right cell 35 wide.
  const LONG third = L + W / 3, two_thirds = L + 2 * (W / 3);
  switch (kind) {
    case 0: return {{L, T, R, N}, {L, N, R, B}};
    case 1: return {{L, T, M, N - 1}, {M, T, R, N - 1}, {L, N + 1, M, B}, {M, N + 1, R, B}};
    case 2:
      // The inner rows shift by a pixel to keep their height beside the fold. With T at 0 and H at
      // 160 the rows are 0 to 40, 39 to 79, 81 to 121 and 120 to 160, so neighbours within a half
      // overlap by one.
      return {{L, T, M, T + H / 4},         {M, T, R, T + H / 4},
              {L, T + H / 4 - 1, M, N - 1}, {M, T + H / 4 - 1, R, N - 1},
              {L, N + 1, M, N + H / 4 + 1}, {M, N + 1, R, N + H / 4 + 1},
              {L, N + H / 4, M, B},         {M, N + H / 4, R, B}};
    case 3:
      return {{L, T, third, T + H / 4},         {two_thirds, T, R, T + H / 4},
              {L, T + H / 4 - 1, third, N - 1}, {two_thirds, T + H / 4 - 1, R, N - 1},
              {L, N + 1, third, N + H / 4 + 1}, {two_thirds, N + 1, R, N + H / 4 + 1},
              {L, N + H / 4, third, B},         {two_thirds, N + H / 4, R, B}};
    case 4:
      return {{L, T, third, T + H / 6},               {two_thirds, T, R, T + H / 6},
              {L, T + 2 * (H / 6) - 1, third, N - 1}, {two_thirds, T + 2 * (H / 6) - 1, R, N - 1},
              {L, N + 2, third, N + H / 6 + 2},       {two_thirds, N + 2, R, N + H / 6 + 2},
              {L, B - H / 6, third, B},               {two_thirds, B - H / 6, R, B}};
    default: {
      const LONG quarter = L + W / 4, three_quarters = L + 3 * (W / 4);
      return {{L, T, quarter, T + H / 8},               {three_quarters, T, R, T + H / 8},
              {L, T + 3 * (H / 8), quarter, N - 1},     {three_quarters, T + 3 * (H / 8), R, N - 1},
              {L, N + 1, quarter, N + H / 8 + 1},       {three_quarters, N + 1, R, N + H / 8 + 1},
              {L, B - H / 8, quarter, B},               {three_quarters, B - H / 8, R, B}};
    }
  }
}

// 2-up halves: a layout numbers by the orders that lay its two pages along
// the half (2 and 3 on a landscape sheet, 0 and 1 on a portrait one), a
// booklet by orders 0 to 3.
std::optional<Sequence> TwoUpHalf(int order, bool landscape, bool booklet) {
  if (booklet) {
    // A refusal makes DrawHalves return false before drawing, and the page-number layer then falls
    // back to the plain N-up cells.
    if (order >= 4) return std::nullopt;
    return order == 1 || order == 3 ? Sequence{2, 1} : Sequence{1, 2};
  }
  const int forward = landscape ? 2 : 0;
  // On a landscape sheet order 2 puts page 1 in the upper cell of the half and order 3 puts page 2
  // there; orders 0 and 1 are refused.
  if (order == forward) return Sequence{1, 2};
  if (order == forward + 1) return Sequence{2, 1};
  return std::nullopt;
}

}  // namespace

std::vector<NumberedCell> NupCells(const RECT& frame, int kind, int order, bool landscape) {
  const Frame f(frame);
  // A single page has no sequence, so the order is ignored and cannot be refused.
  if (kind == 0) return {{frame, 1}};
  if (kind == 1) {
    const std::vector<RECT> cells = landscape ? std::vector<RECT>{{f.L, f.T, f.M, f.B}, {f.M, f.T, f.R, f.B}}
                                              : std::vector<RECT>{{f.L, f.T, f.R, f.N}, {f.L, f.N, f.R, f.B}};
    // Order 1 reverses only the side-by-side cells of a landscape sheet; stacked portrait cells
    // reverse for order 3 alone. Any other order counts as forward.
    const bool reversed = landscape ? order == 1 || order == 3 : order == 3;
    return Numbered(cells, reversed ? Sequence{2, 1} : Sequence{1, 2});
  }
  const std::optional<Sequence> numbers = CornerSequence(kind, order, landscape);
  if (!numbers) return {};
  return Numbered(NupCorners(f, kind, landscape), *numbers);
}

std::vector<RECT> HalfCells(const RECT& frame, int kind, bool landscape) {
  const Frame f(frame);
  return landscape ? LandscapeHalves(f, kind) : PortraitHalves(f, kind);
}

// The numbers describe the first half only. When the second half continues the count, the caller
// adds PagesPerHalf: 6-up in order 5 on a landscape sheet gives 1, 4, 3, 6 and then 7, 10, 9, 12.
std::optional<Sequence> HalfSequence(int kind, int order, bool landscape, bool booklet) {
  if (kind == 0) return Sequence{1};
  if (kind == 1) return TwoUpHalf(order, landscape, booklet);
  // A half of a landscape sheet stands upright: its 6-up grid is 2 x 3.
  return CornerSequence(kind, order, !landscape);
}

int PagesPerHalf(int kind) {
  constexpr int pages[] = {1, 2, 4, 6, 9, 16};
  // The range test keeps the index inside the table; an unknown kind counts as one page.
  return kind >= 0 && kind <= 5 ? pages[kind] : 1;
}

}  // namespace vx::dproc
