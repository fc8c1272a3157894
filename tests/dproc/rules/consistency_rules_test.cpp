// The staple and punch substitutes of the binding edge, and the chain that
// checks a candidate record through a page's live record (the fix-ups that
// follow the sheet have their tables in fixup_rules_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <plat/oemui.h>
#include <plat/win.h>

#include <dproc/consistency_rules.h>
#include <vx/default_settings.h>
#include <vx/option_item_host.h>

#include "sample_model_fixture.h"
#include "sheet_state_fixture.h"

namespace {

using namespace vx;
using namespace vx::dproc;

class Rules : public SampleModelFixture {};

TEST_F(Rules, StapleAndPunchTakeTheSubstituteOfTheBindingEdge) {
  // Row "StapleTopLeft" (3): on the right edge use 4, on the top edge 3
  // again, nothing on the left. Row "Punch2Holes" (1): on the left edge 3.
  FinisherEntry* staple = model()->pStaple + 1;
  ASSERT_EQ(staple->head.nValue, 3);
  std::memset(staple->nPosition, 0, sizeof staple->nPosition);
  staple->nPosition[4] = 1, staple->nPosition[6] = 4;   // edge 16
  staple->nPosition[8] = 1, staple->nPosition[10] = 3;  // edge 17
  FinisherEntry* punch = model()->pHolePunch + 1;
  ASSERT_EQ(punch->head.nValue, 1);
  std::memset(punch->nPosition, 0, sizeof punch->nPosition);
  punch->nPosition[0] = 1, punch->nPosition[2] = 3;  // edge 15
  model()->nBindingEdge4 = 0;

  vxtest::SheetStateFixture sheet;
  ASSERT_TRUE(sheet.ok());
  PROPSHEETPAGEW page{};
  page.lParam = reinterpret_cast<LPARAM>(sheet.state());
  OEMDEV& live = sheet.working()->devmode.oem;
  live.nOrientation = 1;
  live.nPaperSize = 9;
  live.nOutPaperSize = 356;
  live.nDuplex = 1;
  live.bNup = 0;
  struct Case {
    BYTE binding, in;
    LONG changed;
    BYTE out;
  };
  for (const Case c : {Case{16, 3, 1, 4}, Case{17, 3, 1, 3}, Case{15, 3, 0, 3}, Case{16, 5, 0, 5}, Case{2, 3, 0, 3}}) {
    live.nBinding = c.binding;
    live.nStapleMode = c.in;
    EXPECT_EQ(NormalizeStapleMode(&page), c.changed) << int(c.binding) << " " << int(c.in);
    EXPECT_EQ(live.nStapleMode, c.out) << int(c.binding) << " " << int(c.in);
  }
  // An automatic edge resolves to the feed edge: left for portrait A4.
  live.nBinding = 14;
  live.nPunchNum = 1;
  EXPECT_EQ(NormalizePunchNum(&live), 1);
  EXPECT_EQ(live.nPunchNum, 3);
  live.nPunchNum = 2;  // no row
  EXPECT_EQ(NormalizePunchNum(&live), 0);
}

class Consistency : public SampleModelFixture {
 protected:
  void SetUp() override {
    SampleModelFixture::SetUp();
    ASSERT_TRUE(sheet_.ok());
    page_.lParam = reinterpret_cast<LPARAM>(sheet_.state());
    OEMDEV& live = this->live();
    live.nOrientation = 1;
    live.nDuplex = 1;
    live.bNup = 0;
    live.nBinding = 0;
    live.nBookletOrder = 1;
    live.nLayoutMode = 0;
    live.nPaperSize = 9;
    live.nOutPaperSize = 356;
    *candidate_ = live;
  }
  OEMDEV& live() { return sheet_.working()->devmode.oem; }

  vxtest::SheetStateFixture sheet_;
  PROPSHEETPAGEW page_{};
  std::unique_ptr<OEMDEV> candidate_ = std::make_unique<OEMDEV>();
};

TEST_F(Consistency, ASeparateCandidateIsFixedAndTheLiveRecordKept) {
  candidate_->nBinding = 3;      // the portrait document's own sheet: becomes 1
  candidate_->nBookletOrder = 0;  // becomes 1
  candidate_->nNup = 8;          // a poster stays under the printer interface's sheet
  candidate_->nDuplex = 3;
  const auto before = std::make_unique<OEMDEV>(live());
  EXPECT_EQ(CheckDModeConsistency(&page_, candidate_.get()), 1);
  EXPECT_EQ(candidate_->nBinding, 1);
  EXPECT_EQ(candidate_->nBookletOrder, 1);
  EXPECT_EQ(candidate_->nNup, 8);
  EXPECT_EQ(candidate_->nDuplex, 3);
  EXPECT_EQ(std::memcmp(before.get(), &live(), sizeof(OEMDEV)), 0);

  EXPECT_EQ(CheckDModeConsistency(&page_, candidate_.get()), 0);  // already consistent
  EXPECT_EQ(CheckDModeConsistency(nullptr, candidate_.get()), 0);
  EXPECT_EQ(CheckDModeConsistency(&page_, nullptr), 0);
}

TEST_F(Consistency, TheLiveRecordAsCandidateIsFixedInPlace) {
  live().nBinding = 3;
  EXPECT_EQ(CheckDModeConsistency(&page_, &live()), 1);
  EXPECT_EQ(live().nBinding, 1);
}

TEST_F(Consistency, AMonoDriverTurnsGreyWithoutCountingAsAChange) {
  vxtest::SheetStateFixture::Options options;
  options.printer = u"Grey Sheet";
  options.driver = u"VORMEX Sheet Mono";
  vxtest::SheetStateFixture grey(options);
  ASSERT_TRUE(grey.ok());
  PROPSHEETPAGEW page{};
  page.lParam = reinterpret_cast<LPARAM>(grey.state());
  *candidate_ = live();
  candidate_->nColorMode = 0;
  EXPECT_EQ(CheckDModeConsistency(&page, candidate_.get()), 0);
  EXPECT_EQ(candidate_->nColorMode, 1);
}

TEST_F(Consistency, AnOptionItemHostThatCannotSpoolDriverWorkLosesPostersAndBooklets) {
  OPTITEM items[1]{};
  items[0].pName = MAKEINTRESOURCEW(IDS_OPTITEM_ADVANCED_FEATURES);
  items[0].Sel = 1;  // advanced printing features off
  OEMCUIPPARAM cui{};
  cui.pDrvOptItems = items;
  cui.cDrvOptItems = 1;
  OEMUIPSPARAM ps{};
  auto settings = std::make_unique<OEMDEV>(live());
  ps.pOEMDM = settings.get();
  auto host = std::make_unique<OptionItemHost>();
  host->pCuiParam = &cui;
  host->pPsParam = &ps;
  PROPSHEETPAGEW page{};
  page.lParam = reinterpret_cast<LPARAM>(host.get());
  const OEMDEV& defaults = ModuleDefaults().oemdev;
  ASSERT_NE(defaults.nDuplex, 3);

  settings->bNup = 1;
  settings->nNup = 8;
  settings->nDuplex = 3;
  EXPECT_EQ(NormalizePosterNup(&page), defaults.nNup != 8);
  EXPECT_EQ(settings->nNup, defaults.nNup);
  EXPECT_EQ(NormalizeDuplexForSpooling(&page), 1);
  EXPECT_EQ(settings->nDuplex, defaults.nDuplex);

  items[0].Sel = 0;  // on again: both may stay
  settings->nNup = 8;
  settings->nDuplex = 3;
  EXPECT_EQ(NormalizePosterNup(&page), 0);
  EXPECT_EQ(NormalizeDuplexForSpooling(&page), 0);
  model()->nPoster = 0;  // the model has no posters
  EXPECT_EQ(NormalizePosterNup(&page), defaults.nNup != 8);
  EXPECT_EQ(settings->nNup, defaults.nNup);
}

}  // namespace
