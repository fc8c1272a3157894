// The cells of the page frame F that carry page numbers, and the numbers of
// each, for the paper view's page-number layer. All divisions truncate.
#pragma once

#include <optional>
#include <vector>

#include <plat/wingdi.h>

namespace vx::dproc {

struct NumberedCell {
  RECT cell;
  int number;
};

// The N-up cells of F for N-up kind 0 (one page) to 5 (16-up) and page
// order `order` (nPageLayout): every cell of 1 and 2 pages a side, the four
// corner cells of more; none for an order the kind does not know.
std::vector<NumberedCell> NupCells(const RECT& frame, int kind, int order, bool landscape);

// A two-page sheet: the numbered cells of each half of F (left and right
// halves of a landscape sheet, top and bottom of a portrait one), the first
// half's first.
std::vector<RECT> HalfCells(const RECT& frame, int kind, bool landscape);
// The page numbers of one half's cells in their order, for a two-page layout
// or a booklet; no value where the kind and order refuse.
std::optional<std::vector<int>> HalfSequence(int kind, int order, bool landscape, bool booklet);
// Pages on one half: 1, 2, 4, 6, 9 or 16.
int PagesPerHalf(int kind);

}  // namespace vx::dproc
