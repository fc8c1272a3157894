// The duplex merge's binding edge on a model without the four binding edges:
// the kept and turned sheet table with an automatic or a left/top edge.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <plat/win.h>

#include <dproc/devmode_procedures.h>

#include "sample_model_fixture.h"

namespace {

using namespace vx::dproc;

// Both tests of the plain table start from the record SetUp leaves, and the merges write into that
// same record, so what one call changes is still there for the next call within a test.
class MergeBinding : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    model()->nBindingEdge4 = 0;
    // The second test never sets bNup or bLayout and counts on these zeros for a plain, unturned
    // sheet.
    std::memset(settings_.get(), 0, sizeof(OEMDEV));
    settings_->nOrientation = 1;
    settings_->nPaperSize = 9;
    settings_->nOutPaperSize = 356;
    settings_->nDuplex = 1;
  }
  std::unique_ptr<OEMDEV> settings_ = std::make_unique<OEMDEV>();
};

// The record stays portrait in every row and only the input's orientation varies, so the landscape
// rows show that the edge follows the input. On a kept portrait sheet the long edge means left, so
// automatic (14) stays, while the short edge means top, so 14 becomes 17. A turned sheet swaps the
// two.
TEST_F(MergeBinding, TheFlipAndTheInputsOrientationPickLeftOrTopBinding) {
  struct Case {
    const char* what;
    BYTE nup_on, nup, layout;
    SHORT flip, orientation;
    BYTE binding, want;
  };
  // A4 is fed by its short edge: an automatic edge is left binding (15) on
  // a portrait sheet and top binding (17) on a landscape one.
  const Case cases[] = {
      {"kept, long edge, portrait: auto is already left", 0, 0, 0, DMDUP_VERTICAL, 1, 14, 14},
      {"kept, short edge, portrait", 0, 0, 0, DMDUP_HORIZONTAL, 1, 14, 17},
      {"kept, long edge, landscape input", 0, 0, 0, DMDUP_VERTICAL, 2, 14, 17},
      {"kept 4-up, short edge", 1, 4, 0, DMDUP_HORIZONTAL, 1, 14, 17},
      {"kept, short edge, landscape input: auto is already left", 0, 0, 0, DMDUP_HORIZONTAL, 2, 14, 14},
      {"turned 2-up: auto is already top", 1, 1, 0, DMDUP_VERTICAL, 1, 14, 14},
      {"turned 2-up, short edge", 1, 1, 0, DMDUP_HORIZONTAL, 1, 14, 15},
      {"combination turns a plain sheet", 0, 0, 1, DMDUP_HORIZONTAL, 1, 14, 15},
      {"combination keeps a 2-up sheet", 1, 1, 1, DMDUP_HORIZONTAL, 1, 14, 17},
      {"a left edge turned to top", 0, 0, 0, DMDUP_HORIZONTAL, 1, 15, 17},
      {"a right edge stays", 0, 0, 0, DMDUP_HORIZONTAL, 1, 16, 16},
      {"6-up has no sheet rule", 1, 6, 0, DMDUP_HORIZONTAL, 1, 14, 14},
      {"poster has no sheet rule", 1, 8, 0, DMDUP_HORIZONTAL, 1, 14, 14},
      {"input orientation 0", 0, 0, 0, DMDUP_HORIZONTAL, 0, 14, 14},
  };
  for (const Case& c : cases) {
    settings_->bNup = c.nup_on;
    settings_->nNup = c.nup;
    settings_->bLayout = c.layout;
    settings_->nBinding = c.binding;
    // The call writes both fields, so each row puts them back; otherwise the 2 expected below
    // could be left over from the row before.
    settings_->nDuplex = 1;
    DEVMODEW input{};
    input.dmOrientation = c.orientation;
    input.dmDuplex = c.flip;
    MergeDuplexBinding(settings_.get(), &input, c.flip);
    EXPECT_EQ(settings_->nBinding, c.want) << c.what;
    EXPECT_EQ(settings_->nDuplex, 2) << c.what;
  }
}

TEST_F(MergeBinding, TheMergeRunsItForATwoSidedFlipOnly) {
  DEVMODEW input{};
  input.dmSize = sizeof(DEVMODEW);
  input.dmFields = DM_DUPLEX;
  // Set although dmFields names only the duplex: in the table above, an input orientation of 0
  // leaves the edge at 14.
  input.dmOrientation = 1;
  settings_->nBinding = 14;
  input.dmDuplex = DMDUP_SIMPLEX;
  DEVMODEW out{};
  MergeDMode(&out, settings_.get(), 0, &input, nullptr, nullptr);
  EXPECT_EQ(settings_->nDuplex, 1);
  EXPECT_EQ(settings_->nBinding, 14);
  input.dmDuplex = DMDUP_HORIZONTAL;
  MergeDMode(&out, settings_.get(), 0, &input, nullptr, nullptr);
  EXPECT_EQ(settings_->nDuplex, 2);
  EXPECT_EQ(settings_->nBinding, 17);
  EXPECT_EQ(out.dmDuplex, DMDUP_HORIZONTAL);  // top binding of a portrait sheet
}

// An edge already in the pair for the sheet and flip stays; another becomes the pair's first. A
// portrait sheet flipped on the long edge keeps 1 but turns 5 into 0, and a 2-up turns 0 into 2.
// 6-up and one-sided rows change nothing.
TEST_F(MergeBinding, FourEdgeModelKeepsAnEdgeOfTheRightPair) {
  model()->nBindingEdge4 = 1;
  struct Case {
    BYTE orientation, nup_on, nup;
    SHORT flip;
    BYTE binding, want;
  };
  const Case cases[] = {
      {1, 0, 0, DMDUP_VERTICAL, 1, 1},    {1, 0, 0, DMDUP_VERTICAL, 5, 0},   {1, 1, 1, DMDUP_VERTICAL, 0, 2},
      {2, 0, 0, DMDUP_VERTICAL, 3, 3},    {2, 1, 3, DMDUP_HORIZONTAL, 4, 6}, {2, 0, 0, DMDUP_HORIZONTAL, 7, 4},
      {1, 0, 0, DMDUP_HORIZONTAL, 7, 7},  {1, 1, 6, DMDUP_VERTICAL, 5, 5},   {1, 0, 0, DMDUP_SIMPLEX, 5, 5},
  };
  for (const Case& c : cases) {
    // This function takes no DEVMODE, so the orientation is varied in the record itself.
    settings_->nOrientation = c.orientation;
    settings_->bNup = c.nup_on;
    settings_->nNup = c.nup;
    settings_->nBinding = c.binding;
    // The result tells whether the edge was changed, so it is true for 5 to 0 and false for 7 to
    // 7.
    EXPECT_EQ(MergeDuplexBindingMfp(settings_.get(), c.flip), c.binding != c.want);
    EXPECT_EQ(settings_->nBinding, c.want) << int(c.orientation) << " " << int(c.nup) << " " << c.flip << " "
                                           << int(c.binding);
  }
}

}  // namespace
