// A start and an end separator sheet on A4, as one job read by the
// independent PCL XL interpreter: two pages and no interpreter error. With
// VX_KEEP_RENDER set the pages stay for a person to look at: the banner
// centred at the top, the job lines from a third of the way down, the
// printer name near the bottom, all as solid letters.
#include <gtest/gtest.h>

#include <cstring>

#include "dump.h"
#include "entry/pdev_state.h"
#include "page/page_operators.h"
#include "page_fixture.h"
#include "pxl_render.h"
#include "separator/separator_page.h"
#include "memory_job.h"

namespace {

class SeparatorRenderTest : public PageFixture {};

TEST_F(SeparatorRenderTest, AStartAndAnEndSheetRenderAsTwoPages) {
  LoadSampleTables();
  LOGFONTW& font = pdev_->DefaultFont;
  font.lfHeight = -100;
  font.lfCharSet = 128;
  std::memcpy(font.lfFaceName, u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", 7 * sizeof(WCHAR));
  std::memcpy(pdev_->szPrinterName, u"VORMEX Sample Color MFP", 24 * sizeof(WCHAR));
  std::memcpy(pdev_->DevMode.DevDMode.szHostName, u"WORKSTATION-7", 13 * sizeof(WCHAR));
  std::memcpy(pdev_->DevMode.DevDMode.szAccessNumber, "40721", 5);
  pdev_->nCopySides = 6;
  StartMemoryJob(pdev_.get());
  for (BOOL end : {FALSE, TRUE}) {
    BeginPageFromSettings(pdev_.get());
    PrepareXLState(pdev_.get());
    ASSERT_EQ(DrawSeparatorPage(pdev_.get(), 4760, 6800, end), 1);
    WriteXLEndPage(pdev_.get(), 1);
  }
  const std::string job = EndMemoryJob(pdev_);
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 3000);
  EXPECT_EQ(dump.text.find("Text"), std::string::npos);
  vx_test::ExpectRendersPages(job, 2, "a start and an end separator sheet");
  FreeXLStateCopies(pdev_.get());
}

}  // namespace
