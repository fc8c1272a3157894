// The paper view drawn from the first test page's record: a plain portrait
// A4 document to start each case from.
#pragma once

#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>

#include "doc_page_fixture.h"

namespace docpagetest {

class PaperViewTest : public DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    ASSERT_TRUE(Open());
    context_ = vx::GetPageContext(Page(0));
  }
  // A portrait A4 document in colour, one copy, nothing else set: no N-up,
  // layout, booklet or finishing.
  void Plain() {
    OEMDEV& s = Settings();
    s.nOrientation = 1, s.nPaperSize = 9, s.nOutPaperSize = 356, s.nCopies = 1;
    s.bNup = s.nNup = s.bLayout = s.nLayoutMode = s.bMusenToji = s.nBinding = 0;
    s.nDuplex = 1, s.nColorMode = 0, s.nSelectTwoColors = 0, s.bScaleAuto = 1, s.nScale = 100;
    s.bOverlay = s.bWmk = s.nPosterMarginLine = s.bNupBorder_ui = s.bPageBorder = s.bBookletBorder = 0;
    s.nBookletOrder = s.nPageLayout = s.bBinding = 0;
    s.bStaple = s.nStapleMode = s.bPunch = s.nPunchNum = s.bCenterStapleFold = s.bFolding = 0;
    vx::dproc::ClearPreviewOverrides(&Work());
  }
  const vx::PageContext* context_ = nullptr;
};

}  // namespace docpagetest
