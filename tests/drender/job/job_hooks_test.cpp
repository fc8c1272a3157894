// The job hooks on a PDEV of the test's own over the sample model: the band
// hooks do a page's work, a failed output is reported by the page and
// document hooks until the document ends (an aborted or discarded document
// ends with TRUE), and the comparisons a ResetDC makes between settings.
#include <memory>

#include <plat/printdc.h>

#include "entry/pdev_state.h"
#include "job/job_control.h"
#include "job/job_hooks.h"
#include "page/page_fixture.h"
#include "surface/surface_hooks.h"

namespace {

// Calls the Drv hooks directly, without a DC: surface_ carries the PDEV in dhpdev, so a hook given
// it changes the very state the tests read back through pdev_.
class JobHooks : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    LoadSampleTables();
    pdev_->bCaptureActive = FALSE;  // output goes to the spool writer
    pdev_.GiveOutputBuffer();
    // With a single band, the first DrvNextBand is also the one that ends the page.
    pdev_->Surface.nBandCount = 1;
    surface_.dhpdev = reinterpret_cast<DHPDEV>(pdev_.get());
  }
  void TearDown() override {
    // Runs ahead of the base teardown because it still needs pdev_.
    FreeDownloadList(pdev_.get());
    PageFixture::TearDown();
  }
  DWORD Flags() const { return pdev_->Work.dwJobFlags; }

  SURFOBJ surface_{};
};

TEST_F(JobHooks, TheOnlyBandStartsAndEndsThePage) {
  pdev_->dwDiscardJob = 1;
  // Starts away from zero, so reading 0, 0 afterwards proves that DrvStartBanding wrote the
  // origin.
  POINTL origin{5, 5};
  ASSERT_TRUE(DrvStartBanding(&surface_, &origin));
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  pdev_->nDocPageCount = 1;
  ASSERT_TRUE(DrvNextBand(&surface_, &origin));
  // An origin of -1, -1 tells GDI that no band is left.
  EXPECT_EQ(origin.x, -1);
  EXPECT_EQ(origin.y, -1);
  // Three flags are masked but two expected: PDEV_JOB_PAGE_OPEN must be clear again, while the job
  // stays started because no DrvEndDoc has run.
  EXPECT_EQ(Flags() & (PDEV_JOB_STARTED | PDEV_JOB_PAGE_OPEN | PDEV_JOB_PAGE_ENDED),
            PDEV_JOB_STARTED | PDEV_JOB_PAGE_ENDED);
  EXPECT_EQ(pdev_->bJobHeaderWritten, 1);

  // Its dhpdev is null. The last error is cleared first, so the code checked below can only come
  // from this call.
  SURFOBJ foreign{};
  SetLastError(0);
  EXPECT_FALSE(DrvNextBand(&foreign, &origin));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(JobHooks, AFailedOutputIsReportedUntilTheDocumentEnds) {
  struct Case {
    const char* what;
    FLONG end_flags;
    bool discarded;
    BOOL pages_hold, end_holds;
  };
  // The rows share one PDEV, so each relies on the DrvEndDoc before it having cleared flags, error
  // and page count.
  const Case cases[] = {
      {"failed write", 0, false, FALSE, FALSE},
      {"failed write, then aborted", ED_ABORTDOC, false, FALSE, TRUE},
      {"discarded", 0, true, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    pdev_->dwDiscardJob = c.discarded;  // else the spooler refuses the null printer
    // Holds even in the failing rows; the failure first shows at DrvStartPage.
    ASSERT_TRUE(DrvStartDoc(&surface_, const_cast<LPWSTR>(u"Doc"), 7));
    EXPECT_EQ(DrvStartPage(&surface_), c.pages_hold) << c.what;
    // Later hooks must repeat this code, not set one of their own.
    const DWORD error = GetLastError();
    EXPECT_EQ(DrvSendPage(&surface_), c.pages_hold) << c.what;
    if (!c.pages_hold) {
      EXPECT_EQ(GetLastError(), error) << c.what;
    }
    EXPECT_EQ(DrvEndDoc(&surface_, c.end_flags), c.end_holds) << c.what;
    if (!c.end_holds) {
      EXPECT_EQ(GetLastError(), error) << c.what;
    }
    EXPECT_EQ(Flags(), 0u) << c.what;
    EXPECT_EQ(pdev_->Work.dwOutputError, 0u) << c.what;
    EXPECT_EQ(pdev_->nDocPageCount, 0) << c.what;
  }
}

TEST_F(JobHooks, SettingsChangeThePaperOrTheLayoutByGroups) {
  struct Case {
    const char* what;
    void (*change)(OEMDEV&);
    BOOL paper, layout;
  };
  // Paper sizes are in tenths of a millimetre: 2970 by 4200 is A3.
  const Case cases[] = {
      {"nothing", [](OEMDEV&) {}, FALSE, FALSE},
      {"A3", [](OEMDEV& s) { s.nPaperSize = 8, s.sizPaper = {2970, 4200}; }, TRUE, FALSE},
      {"any media type", [](OEMDEV& s) { s.nMediaType = 256; }, FALSE, FALSE},
      {"another media type", [](OEMDEV& s) { s.nMediaType = 2; }, TRUE, FALSE},
      {"another tray", [](OEMDEV& s) { s.nDefaultSource = 258; }, TRUE, FALSE},
      {"binding of the same group", [](OEMDEV& s) { s.nBinding = 2; }, FALSE, FALSE},
      {"binding of another group", [](OEMDEV& s) { s.nBinding = 1; }, TRUE, FALSE},
      {"2-up", [](OEMDEV& s) { s.bNup = 1, s.nNup = 1; }, FALSE, TRUE},
      {"a poster is no N-up", [](OEMDEV& s) { s.bNup = 1, s.nNup = 8; }, FALSE, FALSE},
      {"page layout of the same group", [](OEMDEV& s) { s.nPageLayout = 2; }, FALSE, FALSE},
      {"page layout of another group", [](OEMDEV& s) { s.nPageLayout = 1; }, FALSE, TRUE},
      {"page layout 5", [](OEMDEV& s) { s.nPageLayout = 5; }, FALSE, TRUE},
      {"booklet order of the same group", [](OEMDEV& s) { s.nBookletOrder = 3; }, FALSE, FALSE},
      {"booklet order of another group", [](OEMDEV& s) { s.nBookletOrder = 2; }, FALSE, TRUE},
  };
  // These values fix the groups the rows test: binding 0 goes with 2 but not 1, page layout 0 with
  // 2 but not 1 or 5, booklet order 1 with 3 but not 2.
  OEMDEV& before = job();
  before.nBinding = 0;
  before.nPageLayout = 0;
  before.nBookletOrder = 1;
  for (const Case& c : cases) {
    // A fresh copy for each row keeps one change from leaking into the next.
    auto after = std::make_unique<OEMDEV>(before);
    c.change(*after);
    EXPECT_EQ(IsPaperChanged(before, *after), c.paper) << c.what;
    EXPECT_EQ(IsLayoutChanged(before, *after), c.layout) << c.what;
  }
}

}  // namespace
