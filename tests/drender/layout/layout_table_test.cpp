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

#include <vx/sheet_geometry.h>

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
      // 6 names no N-up the model offers: the default N-up, two up.
      {"nup6", 6, 0, 1, 3, Expected(two_up, {0, 1}, 3, 1)},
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

// A page turned on a sheet begun by a page of the other orientation, the
// shifts every cell of a sheet takes from its first page, posters, a paper
// change that starts a new sheet, and the driver's booklet.
TEST_F(LayoutTable, TurnsShiftsPostersPaperChangesAndBooklets) {
  InstallVariant();
  // A model of one binding edge, whose edges the merge keeps as the pages turn.
  const std::u16string one_edge = u"VORMEX One Edge MFP";
  vxtest::InstallPrinterVariant(root_ / "one_edge_driver", one_edge, [](std::string& text) {
    const std::string four_edges = "  record \"BindingEdge\" \"4Bind\"\n";
    const size_t at = text.find(four_edges);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, four_edges.size());
  });
  ASSERT_FALSE(HasFatalFailure());
  const Grid four_up(kPortrait, 2, 2, false);
  const std::string up = std::to_string(four_up.scaled_h), across = std::to_string(four_up.scaled_w);
  auto four = [](int binding) {
    return [=](std::vector<BYTE>& devmode) {
      OEMDEV& oem = Record(devmode).oem;
      oem.bNup = 1;
      oem.nNup = 2;
      oem.nPageLayout = 4;
      oem.nBinding = BYTE(binding);
    };
  };
  std::vector<PageSpec> turned = Pages(2, 1);
  turned[1].orientation = 2;
  struct Case {
    const char* name;
    const char16_t* printer;
    std::function<void(std::vector<BYTE>&)> settings;
    std::vector<PageSpec> pages;
    std::vector<std::string> sheets;
  };
  // Posters: the page at full size, enlarged t times and moved by whole tiles
  // (the fit placement 4762 x 6817 at (99, 99) divided by t), then the cut
  // frame at the fit placement; the last tile removes the stream before its
  // page ends.
  auto poster = [](int tiles) {
    std::vector<std::string> sheets;
    const long tw = 4762 / tiles, th = 6817 / tiles;
    for (int row = 0; row < tiles; ++row)
      for (int column = 0; column < tiles; ++column)
        sheets.push_back("B0 O(99,99) S(1000000) S(" +
                         std::to_string(tiles * 1000000) + ") O(" + std::to_string(-column * tw) + "," +
                         std::to_string(-row * th) + ") X(\"P1\") C O(99,99)" +
                         (row == tiles - 1 && column == tiles - 1 ? " -X(\"P1\")" : "") + " E1");
    return sheets;
  };
  std::vector<std::string> shifted = Expected(four_up, {0, 1, 2, 3}, 4, 0, 237);
  for (const std::string& back : Expected(four_up, {0, 1, 2, 3}, 4, 0, -237)) shifted.push_back(back);
  std::vector<PageSpec> paper_change = Pages(3, 1);
  paper_change[2].paper = 8;  // A3
  const std::vector<Case> cases = {
      {"4up_landscape_page_binding0", kPrinter, four(0), turned,
       {"B0" + four_up.Page(0, 0) + four_up.Page(1, 1, 0, 0, " O(0," + up + ") R(90)") + " E1"}},
      // The turned page's DEVMODE is merged as the document properties merge
      // it: on four edges the binding fix-up takes edge 1 of the portrait
      // sheet to its counterpart on the landscape one (3), and the page turns
      // as for 0; the top edge of a model of one edge stays, and turns it the
      // other way.
      {"4up_landscape_page_binding1", kPrinter, four(1), turned,
       {"B0" + four_up.Page(0, 0) + four_up.Page(1, 1, 0, 0, " O(0," + up + ") R(90)") + " E1"}},
      {"4up_landscape_page_binding_top", one_edge.c_str(), four(kBindingTop), turned,
       {"B0" + four_up.Page(0, 0) + four_up.Page(1, 1, 0, 0, " O(" + across + ",0) R(-90)") + " E1"}},
      {"4up_binding_shift", kPrinter,
       [&](std::vector<BYTE>& devmode) {
         four(0)(devmode);
         OEMDEV& oem = Record(devmode).oem;
         oem.nDuplex = 2;
         oem.bBinding = 1;
         oem.nBindingMode = 0;
         oem.nBindingUp = 10;
         oem.nBindingDown = 10;
       },
       Pages(8, 1), shifted},
      {"4up_image_shift", kVariant,
       [&](std::vector<BYTE>& devmode) {
         four(0)(devmode);
         OEMDEV& oem = Record(devmode).oem;
         oem.bImgShift = 1;
         oem.nFrontImgShiftX = 0;
         oem.nFrontImgShiftY = 10;
       },
       Pages(4, 1), Expected(four_up, {0, 1, 2, 3}, 4, 0, 0, -24)},
      {"poster_2x2", kPrinter,
       [](std::vector<BYTE>& devmode) {
         Record(devmode).oem.bNup = 1;
         Record(devmode).oem.nNup = 7;
         Record(devmode).oem.nPosterMarginLine = 1;
       },
       Pages(1, 1), poster(2)},
      {"poster_3x3", kPrinter,
       [](std::vector<BYTE>& devmode) {
         Record(devmode).oem.bNup = 1;
         Record(devmode).oem.nNup = 8;
         Record(devmode).oem.nPosterMarginLine = 1;
       },
       Pages(1, 1), poster(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string job = PrintDocument(c.printer, c.settings, c.pages);
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    EXPECT_EQ(Sheets(dump.text), c.sheets) << dump.text;
    EXPECT_TRUE(WritePlacementPicture(dump.text, c.name));
    vx_test::ExpectRendersPages(job, int(c.sheets.size()), c.name);
  }

  // A paper change between pages 2 and 3: page 3 starts a new sheet in its
  // first cell.
  {
    const std::string job = PrintDocument(kPrinter, four(0), paper_change);
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    const std::vector<std::string> sheets = Sheets(dump.text);
    ASSERT_EQ(sheets.size(), 2u) << dump.text;
    EXPECT_EQ(sheets[0], "B0" + four_up.Page(0, 0) + four_up.Page(1, 1) + " E1");
    EXPECT_EQ(sheets[1].rfind("B0 O(", 0), 0u) << sheets[1];
    EXPECT_TRUE(WritePlacementPicture(dump.text, "4up_paper_change"));
    vx_test::ExpectRendersPages(job, 2, "4up_paper_change");
  }

  // A booklet of five pages the driver imposes, padded to eight: the sides
  // carry 8 and 1, 2 and 7, 6 and 3, 4 and 5 (blank positions have no body);
  // nBookletOrder 2 swaps each side's two positions.
  for (int order : {0, 2}) {
    const std::string name = "booklet_order" + std::to_string(order);
    SCOPED_TRACE(name);
    const std::string job = PrintDocument(
        kPrinter,
        [&](std::vector<BYTE>& devmode) {
          Record(devmode).oem.nDuplex = 3;
          Record(devmode).oem.nBookletOrder = BYTE(order);
        },
        Pages(5, 1));
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    const std::vector<std::string> sheets = Sheets(dump.text);
    ASSERT_EQ(sheets.size(), 4u) << dump.text;
    // Bodies per side, left position first: 8 blank and 1; 2 and 7 blank;
    // 6 blank and 3; 4 and 5.
    const std::vector<std::vector<bool>> bodies =
        order == 2 ? std::vector<std::vector<bool>>{{true, false}, {false, true}, {true, false}, {true, true}}
                   : std::vector<std::vector<bool>>{{false, true}, {true, false}, {false, true}, {true, true}};
    for (size_t side = 0; side < 4; ++side) {
      const std::string& sheet = sheets[side];
      const size_t second = sheet.find(" C ");
      ASSERT_NE(second, std::string::npos) << sheet;
      EXPECT_EQ(sheet.substr(0, second).find(" P") != std::string::npos, bodies[side][0]) << side << ": " << sheet;
      EXPECT_EQ(sheet.substr(second).find(" P") != std::string::npos, bodies[side][1]) << side << ": " << sheet;
    }
    EXPECT_TRUE(WritePlacementPicture(dump.text, name));
    vx_test::ExpectRendersPages(job, 4, name);
  }
}

}  // namespace
