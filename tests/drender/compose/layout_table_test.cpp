// Layouts printed on the sample printer (and the variant for the image
// shift) and read back sheet by sheet: each sheet's BeginPage orientation
// and each page's origin, turn and scales. The expected lines are worked out
// here from the layout rules themselves (cell grid inside the larger
// margins, zoom as value x 10000 / size x 100, centring, the cell order
// tables) over the A4 sheet of the sample model at 600 dpi
// (the model's pixel-size row: 4960 x 7015 pixels), margins of 99 pixels.
#include <algorithm>
#include <string>
#include <vector>

#include "compose_fixture.h"
#include "placement_picture.h"

namespace {

struct Sheet {
  long w, h, left, top, right, bottom;
};
constexpr Sheet kPortrait{4960, 7015, 99, 99, 99, 99};
constexpr Sheet kLandscape{7015, 4960, 99, 99, 99, 99};

long Ratio(long value, long size) { return value * 10000 / size * 100; }
long Scaled(long size, long zoom) { return size * (zoom / 100) / 10000; }

struct Grid {
  Sheet s;
  long columns, rows, cell_w, cell_h, zoom, scaled_w, scaled_h;
  Grid(Sheet sheet, long cols, long rws, bool turned) : s(sheet), columns(cols), rows(rws) {
    cell_w = (s.w - 2 * std::max(s.left, s.right)) / cols;
    cell_h = (s.h - 2 * std::max(s.top, s.bottom)) / rws;
    if (turned) {
      zoom = std::min(Ratio(cell_w, s.h), Ratio(cell_h, s.w));
      scaled_w = Scaled(s.h - s.bottom - s.top, zoom);
      scaled_h = Scaled(s.w - s.right - s.left, zoom);
    } else {
      zoom = std::min(Ratio(cell_w, s.w), Ratio(cell_h, s.h));
      scaled_w = Scaled(s.w - s.right - s.left, zoom);
      scaled_h = Scaled(s.h - s.bottom - s.top, zoom);
    }
  }
  long X(int cell) const { return s.left + cell_w * (cell % columns) + (cell_w - scaled_w) / 2; }
  long Y(int cell) const { return s.top + cell_h * (cell / columns) + (cell_h - scaled_h) / 2; }
  // The transforms of the k-th page of a sheet in `cell`, shifted by (dx, dy),
  // with `turn` written between the origin and the zoom.
  std::string Page(int k, int cell, long dx = 0, long dy = 0, const std::string& turn = "") const {
    std::string text = k == 0 ? "" : " C S(1000000)";
    text += " O(" + std::to_string(X(cell) + dx) + "," + std::to_string(Y(cell) + dy) + ")" + turn;
    return text + " S(" + std::to_string(zoom) + ") P";
  }
};

// The sheets of `pages` pages filling `order` on a grid, `orientation` the
// BeginPage value.
std::vector<std::string> Expected(const Grid& g, const std::vector<int>& order, int pages, int orientation,
                                  long dx = 0, long dy = 0) {
  std::vector<std::string> sheets;
  const int per_sheet = int(order.size());
  for (int first = 0; first < pages; first += per_sheet) {
    std::string sheet = "B" + std::to_string(orientation);
    for (int k = 0; k < per_sheet && first + k < pages; ++k) sheet += g.Page(k, order[size_t(k)], dx, dy);
    sheets.push_back(sheet + " E1");
  }
  return sheets;
}

struct Row {
  const char* name;
  int nup;
  int page_layout;
  short orientation;  // of the document
  int pages;
  std::vector<std::string> sheets;
};

using LayoutTable = ComposeJobTest;

TEST_F(LayoutTable, NUpSheetsPlaceEveryPageInItsCell) {
  const Grid two_up(kLandscape, 2, 1, true);
  const Grid four_up(kPortrait, 2, 2, false);
  const Grid six_up_landscape(kLandscape, 3, 2, true);
  const Grid six_up_portrait(kPortrait, 2, 3, true);
  const Grid nine_up(kPortrait, 3, 3, false);
  const Grid sixteen_up(kPortrait, 4, 4, false);
  const std::vector<Row> rows = {
      {"2up_layout0", 1, 0, 1, 3, Expected(two_up, {0, 1}, 3, 1)},
      {"2up_layout1", 1, 1, 1, 3, Expected(two_up, {1, 0}, 3, 1)},
      {"4up_layout4", 2, 4, 1, 5, Expected(four_up, {0, 1, 2, 3}, 5, 0)},
      {"4up_layout5", 2, 5, 1, 4, Expected(four_up, {0, 2, 1, 3}, 4, 0)},
      {"4up_layout6", 2, 6, 1, 4, Expected(four_up, {1, 0, 3, 2}, 4, 0)},
      {"4up_layout7", 2, 7, 1, 4, Expected(four_up, {1, 3, 0, 2}, 4, 0)},
      {"6up_landscape_sheet_layout5", 3, 5, 1, 6, Expected(six_up_landscape, {0, 3, 1, 4, 2, 5}, 6, 1)},
      {"6up_landscape_sheet_layout7", 3, 7, 1, 6, Expected(six_up_landscape, {2, 5, 1, 4, 0, 3}, 6, 1)},
      {"6up_portrait_sheet_layout5", 3, 5, 2, 6, Expected(six_up_portrait, {0, 2, 4, 1, 3, 5}, 6, 0)},
      {"6up_portrait_sheet_layout7", 3, 7, 2, 6, Expected(six_up_portrait, {1, 3, 5, 0, 2, 4}, 6, 0)},
      {"9up_layout7", 4, 7, 1, 9, Expected(nine_up, {2, 5, 8, 1, 4, 7, 0, 3, 6}, 9, 0)},
      {"16up_layout7", 5, 7, 1, 16,
       Expected(sixteen_up, {3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12}, 16, 0)},
      // Two pages a sheet in the counters, no placement of their own.
      {"nup6", 6, 0, 1, 3, {"B1 P P E1", "B1 P E1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string job = PrintDocument(
        kPrinter,
        [&](std::vector<BYTE>& devmode) {
          OEMDEV& oem = Record(devmode).oem;
          oem.bNup = 1;
          oem.nNup = BYTE(row.nup);
          oem.nPageLayout = BYTE(row.page_layout);
        },
        Pages(row.pages, row.orientation));
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    EXPECT_EQ(Sheets(dump.text), row.sheets) << dump.text;
    EXPECT_TRUE(WritePlacementPicture(dump.text, row.name));
    vx_test::ExpectRendersPages(job, int(row.sheets.size()), row.name);
  }
}

}  // namespace
