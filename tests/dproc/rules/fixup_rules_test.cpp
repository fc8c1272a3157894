// The fix-ups that carry a field to the sheet the record prints, each as a
// table of every value it meets on each sheet against the value the page
// shows for it. The page's rows, which the expected values are read from:
//   binding edge, four-edge models (the Layout page's list follows the sheet)
//     portrait sheet:  LongEdgeLeft 0, LongEdgeRight 1, ShortEdgeTop 6, ShortEdgeBottom 7
//     landscape sheet: LongEdgeTop 2, LongEdgeBottom 3, ShortEdgeLeft 4, ShortEdgeRight 5
//     turning the sheet moves an edge to its counterpart (0-2, 1-3, 6-4, 7-5);
//     an edge of neither list selects the list's first row;
//   binding edge, other models: Auto 14, Left 15, Right 16, Top 17;
//   page order (Style Setting dialog), by the kind of N-up
//     2-up portrait document:  LeftToRight 0, RightToLeft 1
//     2-up landscape document: TopToBottom 2, BottomToTop 3
//     4-, 6-, 9-, 16-up: UpperLeft_Rows 4, UpperLeft_Colum 5, UpperRight_Rows 6, UpperRight_Colum 7
//     counterparts 0-2, 1-3; any other order the list's first row;
//   booklet opening (Booklet Setting dialog), by the document's orientation
//     portrait: BookletLeft 1, BookletRight 2; landscape: BookletTop 3, BookletBottom 4;
//   combination mode (Layout page), by the sheet after the combination swap
//     portrait: TwoInOne 0, TwoRepeat 1, TwoRepeatR_U 4, TwoRepeatR_D 5
//     landscape: TwoInOne 0, TwoRepeat 1, TwoRepeatR_L 2, TwoRepeatR_R 3
//     counterparts 2-4 (left, up), 3-5 (right, down); others are left alone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include <plat/win.h>

#include <dproc/consistency_rules.h>

#include "sample_model_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// The sheet a record prints on, as the fields that decide it.
struct Sheet {
  const char* what;
  BYTE orientation, nup_on, nup, duplex, layout;
};

class FixUps : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    std::memset(settings_.get(), 0, sizeof(OEMDEV));
    settings_->nPaperSize = 9;
    settings_->nOutPaperSize = 356;
    model()->nBookletByDriver = 1;
  }

  OEMDEV& On(const Sheet& sheet) {
    OEMDEV& s = *settings_;
    s.nOrientation = sheet.orientation;
    s.bNup = sheet.nup_on;
    s.nNup = sheet.nup;
    s.nDuplex = sheet.duplex;
    s.bLayout = sheet.layout;
    return s;
  }

  // Each value of `in` through `fix` on `sheet`: the result is the value
  // at the same place in `out`, and a change is reported exactly when the
  // value moved.
  template <size_t N>
  void ExpectRow(LONG (*fix)(OEMDEV*), BYTE OEMDEV::*field, const Sheet& sheet, const std::array<BYTE, N>& in,
                 const std::array<BYTE, N>& out) {
    for (size_t i = 0; i < N; ++i) {
      OEMDEV& s = On(sheet);
      s.*field = in[i];
      const LONG changed = fix(&s);
      EXPECT_EQ(s.*field, out[i]) << sheet.what << ", value " << int(in[i]);
      EXPECT_EQ(changed, in[i] != out[i]) << sheet.what << ", value " << int(in[i]);
    }
  }

  std::unique_ptr<OEMDEV> settings_ = std::make_unique<OEMDEV>();
};

constexpr BYTE kSimplex = 1, kBooklet = 3;

// Binding edges 0-7, one past them, and the other models' edges.
constexpr std::array<BYTE, 13> kEdges = {0, 1, 2, 3, 4, 5, 6, 7, 8, 14, 15, 16, 17};
constexpr std::array<BYTE, 13> kOnPortrait = {0, 1, 0, 1, 6, 7, 6, 7, 0, 0, 0, 0, 0};
constexpr std::array<BYTE, 13> kOnLandscape = {2, 3, 2, 3, 4, 5, 4, 5, 2, 2, 2, 2, 2};

TEST_F(FixUps, BindingEdgeOfAFourEdgeModelIsTheCounterpartOnTheSheetPrinted) {
  model()->nBindingEdge4 = 1;
  struct Row {
    Sheet sheet;
    const std::array<BYTE, 13>& out;
  };
  const Row rows[] = {
      {{"portrait", 1, 0, 0, kSimplex, 0}, kOnPortrait},
      {{"landscape", 2, 0, 0, kSimplex, 0}, kOnLandscape},
      {{"portrait two-sided", 1, 0, 0, 2, 0}, kOnPortrait},
      {{"portrait 2-up", 1, 1, 1, kSimplex, 0}, kOnLandscape},
      {{"landscape 2-up", 2, 1, 1, kSimplex, 0}, kOnPortrait},
      {{"portrait 6-up", 1, 1, 3, kSimplex, 0}, kOnLandscape},
      {{"landscape 4-up", 2, 1, 2, kSimplex, 0}, kOnLandscape},
      {{"portrait 16-up", 1, 1, 5, kSimplex, 0}, kOnPortrait},
      {{"portrait poster", 1, 1, 8, kSimplex, 0}, kOnPortrait},
      {{"landscape, 2-up switched off", 2, 0, 1, kSimplex, 0}, kOnLandscape},
  };
  for (const Row& row : rows) ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, row.sheet, kEdges, row.out);
  // An N-up value no sheet belongs to leaves the edge alone.
  ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, {"portrait, N-up 6", 1, 1, 6, kSimplex, 0}, kEdges, kEdges);
}

TEST_F(FixUps, BindingEdgeUnderADriverBookletFollowsTheDocumentsOwnSheet) {
  // The booklet binds on the document's sheet as if no N-up were set: a
  // portrait document on the portrait edges, a landscape one on the
  // landscape edges, whatever N-up value the booklet hides (6 too, which
  // alone leaves the sheet undetermined).
  model()->nBindingEdge4 = 1;
  for (const BYTE nup_on : {0, 1})
    for (const BYTE nup : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
      const std::string hidden = nup_on ? ", N-up " + std::to_string(nup) + " hidden" : "";
      const std::string portrait = "portrait booklet" + hidden, landscape = "landscape booklet" + hidden;
      ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, {portrait.c_str(), 1, nup_on, nup, kBooklet, 0}, kEdges,
                kOnPortrait);
      ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, {landscape.c_str(), 2, nup_on, nup, kBooklet, 0}, kEdges,
                kOnLandscape);
    }
  // The combination swap turns nothing either.
  ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, {"portrait booklet, combined", 1, 0, 0, kBooklet, 1}, kEdges,
            kOnPortrait);
}

TEST_F(FixUps, BindingEdgeOfATwoEdgeModelIsOneOfItsListOrAutomatic) {
  model()->nBindingEdge4 = 0;
  constexpr std::array<BYTE, 9> in = {0, 1, 3, 7, 13, 14, 15, 16, 17};
  constexpr std::array<BYTE, 9> out = {14, 14, 14, 14, 14, 14, 15, 16, 17};
  for (const Sheet& sheet : {Sheet{"portrait", 1, 0, 0, kSimplex, 0}, Sheet{"landscape", 2, 0, 0, kSimplex, 0},
                             Sheet{"portrait 2-up", 1, 1, 1, kSimplex, 0}, Sheet{"landscape booklet", 2, 0, 0, kBooklet, 0}})
    ExpectRow(NormalizeBindingEdge, &OEMDEV::nBinding, sheet, in, out);
}

TEST_F(FixUps, PageOrderIsOneOfTheRowsOfTheKindOfNup) {
  constexpr std::array<BYTE, 9> in = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  constexpr std::array<BYTE, 9> left_right = {0, 1, 0, 1, 0, 0, 0, 0, 0};
  constexpr std::array<BYTE, 9> top_bottom = {2, 3, 2, 3, 2, 2, 2, 2, 2};
  constexpr std::array<BYTE, 9> corner = {4, 4, 4, 4, 4, 5, 6, 7, 4};
  struct Row {
    Sheet sheet;
    const std::array<BYTE, 9>& out;
  };
  const Row rows[] = {
      {{"portrait 2-up", 1, 1, 1, kSimplex, 0}, left_right},
      {{"landscape 2-up", 2, 1, 1, kSimplex, 0}, top_bottom},
      {{"portrait 2-up booklet", 1, 1, 1, kBooklet, 0}, left_right},
      {{"landscape 2-up combined", 2, 1, 1, kSimplex, 1}, top_bottom},
      {{"portrait 4-up", 1, 1, 2, kSimplex, 0}, corner},
      {{"landscape 6-up", 2, 1, 3, kSimplex, 0}, corner},
      {{"portrait 9-up", 1, 1, 4, kSimplex, 0}, corner},
      {{"landscape 16-up", 2, 1, 5, kSimplex, 0}, corner},
      // No N-up, a poster, or N-up switched off: no order list, the order stays.
      {{"portrait, no N-up", 1, 0, 0, kSimplex, 0}, in},
      {{"landscape poster", 2, 1, 8, kSimplex, 0}, in},
      {{"portrait, 2-up switched off", 1, 0, 1, kSimplex, 0}, in},
  };
  for (const Row& row : rows) ExpectRow(NormalizePageLayout, &OEMDEV::nPageLayout, row.sheet, in, row.out);
}

TEST_F(FixUps, BookletOpeningIsOneOfTheRowsOfTheDocumentsOrientation) {
  constexpr std::array<BYTE, 7> in = {0, 1, 2, 3, 4, 5, 255};
  constexpr std::array<BYTE, 7> left_right = {1, 1, 2, 1, 2, 1, 1};
  constexpr std::array<BYTE, 7> top_bottom = {3, 3, 4, 3, 4, 3, 3};
  struct Row {
    Sheet sheet;
    const std::array<BYTE, 7>& out;
  };
  // The dialog's list follows the document, not the sheet N-up turns.
  const Row rows[] = {
      {{"portrait booklet", 1, 0, 0, kBooklet, 0}, left_right},
      {{"landscape booklet", 2, 0, 0, kBooklet, 0}, top_bottom},
      {{"portrait booklet over 2-up", 1, 1, 1, kBooklet, 0}, left_right},
      {{"landscape booklet over 2-up", 2, 1, 1, kBooklet, 0}, top_bottom},
      {{"portrait one-sided", 1, 0, 0, kSimplex, 0}, left_right},
      {{"landscape one-sided", 2, 0, 0, kSimplex, 0}, top_bottom},
  };
  for (const Row& row : rows) ExpectRow(NormalizeBookletOrder, &OEMDEV::nBookletOrder, row.sheet, in, row.out);
}

TEST_F(FixUps, CombinationModeIsOneOfTheRowsOfTheSheetAfterTheSwap) {
  constexpr std::array<BYTE, 8> in = {0, 1, 2, 3, 4, 5, 6, 7};
  constexpr std::array<BYTE, 8> up_down = {0, 1, 4, 5, 4, 5, 6, 7};
  constexpr std::array<BYTE, 8> left_right = {0, 1, 2, 3, 2, 3, 6, 7};
  struct Row {
    Sheet sheet;
    const std::array<BYTE, 8>& out;
  };
  const Row rows[] = {
      {{"portrait combined", 1, 0, 0, kSimplex, 1}, up_down},
      {{"landscape combined", 2, 0, 0, kSimplex, 1}, left_right},
      {{"portrait", 1, 0, 0, kSimplex, 0}, up_down},
      {{"landscape", 2, 0, 0, kSimplex, 0}, left_right},
      {{"portrait 2-up", 1, 1, 1, kSimplex, 0}, left_right},
      {{"portrait 2-up combined", 1, 1, 1, kSimplex, 1}, left_right},
      {{"landscape 2-up combined", 2, 1, 1, kSimplex, 1}, up_down},
      {{"portrait 4-up combined", 1, 1, 2, kSimplex, 1}, up_down},
      {{"portrait booklet combined", 1, 0, 0, kBooklet, 1}, up_down},
      {{"portrait booklet", 1, 0, 0, kBooklet, 0}, left_right},
      {{"landscape booklet combined", 2, 0, 0, kBooklet, 1}, left_right},
  };
  for (const Row& row : rows) ExpectRow(NormalizeLayoutMode, &OEMDEV::nLayoutMode, row.sheet, in, row.out);
}

}  // namespace
