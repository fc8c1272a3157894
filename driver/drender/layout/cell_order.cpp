// The cell order tables: for the k-th page of a sheet, the cell it goes to.
// Cells are numbered row by row from the top left. For four pages a sheet
// and more, nPageLayout 4 fills rows left to right, 5 columns top to bottom
// from the left, 6 rows right to left, 7 columns top to bottom from the
// right; for two pages a sheet 1 and 3 put the first page in the second cell.
#include "layout/cell_layout.h"
#include "model/model_predicates.h"

namespace {

constexpr BYTE kTwoUp[] = {0, 1};
constexpr BYTE kTwoUpSwapped[] = {1, 0};

constexpr BYTE kFourUp[4][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {1, 0, 3, 2}, {1, 3, 0, 2}};
constexpr BYTE kSixUpPortrait[4][6] = {
    {0, 1, 2, 3, 4, 5}, {0, 2, 4, 1, 3, 5}, {1, 0, 3, 2, 5, 4}, {1, 3, 5, 0, 2, 4}};
constexpr BYTE kSixUpLandscape[4][6] = {
    {0, 1, 2, 3, 4, 5}, {0, 3, 1, 4, 2, 5}, {2, 1, 0, 5, 4, 3}, {2, 5, 1, 4, 0, 3}};
constexpr BYTE kNineUp[4][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                {0, 3, 6, 1, 4, 7, 2, 5, 8},
                                {2, 1, 0, 5, 4, 3, 8, 7, 6},
                                {2, 5, 8, 1, 4, 7, 0, 3, 6}};
constexpr BYTE kSixteenUp[4][16] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                    {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15},
                                    {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12},
                                    {3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12}};

// Row of a four-order table: 5, 6 and 7 have their own, any other value
// fills rows left to right.
int OrderRow(LONG page_layout) { return page_layout >= 5 && page_layout <= 7 ? int(page_layout - 4) : 0; }

}  // namespace

const BYTE* SelectCellOrder(const PDEV* pdev, LONG mode, LONG page_layout) {
  if (IsDriverBooklet(pdev) || mode == 1)
    return page_layout == 1 || page_layout == 3 ? kTwoUpSwapped : kTwoUp;
  const int row = OrderRow(page_layout);
  switch (mode) {
    case 2: return kFourUp[row];
    case 3: return pdev->wPageOrientation == 2 ? kSixUpLandscape[row] : kSixUpPortrait[row];
    case 4: return kNineUp[row];
    case 5: return kSixteenUp[row];
    default: return nullptr;
  }
}
