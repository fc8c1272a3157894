// The binding-edge list of the Layout page against the binding fix-up, on the
// shipped document sheet of the sample printer (four binding edges): for
// records of every sheet (portrait and landscape documents, one- and
// two-sided, each N-up kind, driver booklets over no N-up and over each N-up
// value they hide), entered with each edge, the page's combo offers exactly
// the edges of the sheet the fix-up fits the edge to, shows the edge the
// fix-up left, and the sheet's OK gives it back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/ui_driver.h>

#include "page_journey.h"

namespace {

constexpr int kLayoutTab = 1, kBindingCombo = 1046;
constexpr BYTE kOneSided = 1, kTwoSided = 2, kBooklet = 3;

// The edges of the two sheets as the page lists them, and where the fix-up
// takes each edge 0-7 on each: the counterpart on the other sheet.
const std::vector<LONG> kPortraitEdges = {0, 1, 6, 7}, kLandscapeEdges = {2, 3, 4, 5};
constexpr BYTE kOnPortrait[8] = {0, 1, 0, 1, 6, 7, 6, 7};
constexpr BYTE kOnLandscape[8] = {2, 3, 2, 3, 4, 5, 4, 5};

struct Sheet {
  std::string what;
  BYTE orientation, nup_on, nup, duplex;
  const std::vector<LONG>* edges;  // the rows the page offers
};

std::vector<Sheet> Sheets() {
  std::vector<Sheet> sheets = {
      {"portrait", DMORIENT_PORTRAIT, 0, 0, kOneSided, &kPortraitEdges},
      {"landscape", DMORIENT_LANDSCAPE, 0, 0, kOneSided, &kLandscapeEdges},
      {"portrait two-sided", DMORIENT_PORTRAIT, 0, 0, kTwoSided, &kPortraitEdges},
      {"landscape two-sided", DMORIENT_LANDSCAPE, 0, 0, kTwoSided, &kLandscapeEdges},
      {"portrait booklet", DMORIENT_PORTRAIT, 0, 0, kBooklet, &kPortraitEdges},
      {"landscape booklet", DMORIENT_LANDSCAPE, 0, 0, kBooklet, &kLandscapeEdges},
  };
  // N-up kinds: 2-up and 6-up turn the sheet, 4-, 9- and 16-up keep it and
  // the posters 7-9 count as no N-up (the sample offers no kind 6, which
  // would leave the sheet undecided: the door gives such a record the
  // default kind).
  const struct {
    BYTE nup;
    const std::vector<LONG>*portrait, *landscape;
  } kinds[] = {{1, &kLandscapeEdges, &kPortraitEdges}, {2, &kPortraitEdges, &kLandscapeEdges},
               {3, &kLandscapeEdges, &kPortraitEdges}, {4, &kPortraitEdges, &kLandscapeEdges},
               {5, &kPortraitEdges, &kLandscapeEdges}, {8, &kPortraitEdges, &kLandscapeEdges}};
  for (const auto& kind : kinds) {
    const std::string nup = "N-up " + std::to_string(kind.nup);
    sheets.push_back({"portrait, " + nup, DMORIENT_PORTRAIT, 1, kind.nup, kOneSided, kind.portrait});
    sheets.push_back({"landscape, " + nup, DMORIENT_LANDSCAPE, 1, kind.nup, kOneSided, kind.landscape});
  }
  // A driver booklet binds on the document's own sheet whatever N-up it hides.
  for (BYTE nup = 1; nup <= 9; ++nup) {
    const std::string hidden = ", N-up " + std::to_string(nup) + " hidden";
    sheets.push_back({"portrait booklet" + hidden, DMORIENT_PORTRAIT, 1, nup, kBooklet, &kPortraitEdges});
    sheets.push_back({"landscape booklet" + hidden, DMORIENT_LANDSCAPE, 1, nup, kBooklet, &kLandscapeEdges});
  }
  return sheets;
}

// The edge the fix-up leaves of `edge` on a sheet offering `edges`.
BYTE Fitted(const std::vector<LONG>& edges, BYTE edge) {
  return &edges == &kPortraitEdges ? kOnPortrait[edge] : kOnLandscape[edge];
}

// The combo's rows and the row it shows (-1 for none).
struct Combo {
  std::vector<LONG> rows;
  LONG shown = -1;
};

Combo Read(HWND page) {
  HWND combo = GetDlgItem(page, kBindingCombo);
  Combo read;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    read.rows.push_back(reinterpret_cast<const OptionHead*>(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0))->nValue);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (at != CB_ERR) read.shown = read.rows.at(size_t(at));
  return read;
}

class BindingSheetJourney : public vxtest::PageJourneyFixture {};

TEST_F(BindingSheetJourney, TheLayoutPagesEdgesAreTheFixUpsAndItsOkKeepsTheRecordsEdge) {
  const std::vector<BYTE> defaults = vxtest::PageJourney::Defaults();
  for (const Sheet& sheet : Sheets()) {
    // One edge of each list: both lists' edges enter every sheet.
    for (const BYTE edge : {BYTE(1), BYTE(4)}) {
      const std::string what = sheet.what + ", entered with edge " + std::to_string(edge);
      SCOPED_TRACE(what);
      std::vector<BYTE> in = defaults;
      OEMDEV& oem = vxtest::PageJourney::Record(in).oem;
      oem.nOrientation = sheet.orientation, oem.bNup = sheet.nup_on, oem.nNup = sheet.nup;
      oem.nDuplex = sheet.duplex, oem.nBinding = edge;
      vxtest::PageJourney::Record(in).dm.dmOrientation = sheet.orientation;
      OemDev_StoreChecksum(&oem);
      Combo seen;
      std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kLayoutTab,
                                                {[&seen](HWND page) { seen = Read(page); }}, true);
      const BYTE fitted = Fitted(*sheet.edges, edge);
      EXPECT_EQ(seen.rows, *sheet.edges) << "the page's list";
      EXPECT_EQ(seen.shown, fitted) << "the row the page shows";
      EXPECT_EQ(vxtest::PageJourney::Record(out).oem.nBinding, fitted)
          << "the edge after the sheet's OK";
    }
  }
}

}  // namespace
