// The overlay and tab streams as a page executes them: the overlay's frame
// of state operators, the pages it is executed on, the tab stream's capture
// into its own definition and the tab page that does not count as a side.
#include <gtest/gtest.h>

#include <algorithm>

#include "overlay/page_streams.h"
#include "path/path_operators.h"
#include "xl/xl_tables.h"
#include "xl_ops_fixture.h"

namespace {

using OpLines = std::vector<std::string>;

// The position of the first line that starts with `op`, or -1.
long Find(const OpLines& lines, const std::string& op) {
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(op, 0) == 0; });
  return it == lines.end() ? -1 : long(it - lines.begin());
}

class PageStreamsTest : public XLOpsTest {};

TEST_F(PageStreamsTest, TheOverlayRunsInsideItsOwnStateAtThePageOriginAndClippedToThePageInFront) {
  job().nFormListPos = 2;
  ExecOverlayStream(pdev_.get());
  EXPECT_TRUE(Lines().empty()) << "not defined yet";
  pdev_->bOverlayDefined = 1;
  for (BYTE laying : {0, 1}) {
    job().nFormLaying = laying;
    job().nBindingMode = laying;  // in front: with the binding reduction too
    ExecOverlayStream(pdev_.get());
    const OpLines lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "PushGS");
    EXPECT_EQ(lines[1], "SetPageDefaultCTM");
    EXPECT_EQ(Find(lines, "SetClipToPage") == 2, laying == 1);
    EXPECT_EQ(Find(lines, "SetPageScale") != -1, laying == 1);
    EXPECT_NE(Find(lines, "SetPageOrigin"), -1);
    const long exec = Find(lines, "ExecStream");
    ASSERT_EQ(exec, long(lines.size()) - 2);
    EXPECT_NE(lines[size_t(exec)].find("O2"), std::string::npos) << lines[size_t(exec)];
    EXPECT_EQ(lines.back(), "PopGS");
  }
}

TEST_F(PageStreamsTest, TheOverlayGoesOnlyOnThePagesItsChoiceSelects) {
  pdev_->bOverlayDefined = 1;
  job().bOverlay = 1;
  job().nFormListPos = 0;
  job().nOverlay = 4;  // even pages
  job().nDuplex = 1;   // a one-sided page counts two sides
  for (LONG sides : {0, 2, 4, 6}) {
    pdev_->nSides = sides;
    ExecOverlayForPage(pdev_.get());
    EXPECT_EQ(Find(Lines(), "ExecStream") != -1, (sides / 2 + 1) % 2 == 0) << sides;
  }
}

TEST_F(PageStreamsTest, DrawingBetweenTheTabEscapesBecomesTheTabStreamDefinitionInsidePushAndPop) {
  PageDataStore* page = pdev_->pCaptureStore;
  ASSERT_TRUE(BeginTabStreamCapture(pdev_.get()));
  EXPECT_NE(pdev_->pCaptureStore, page);
  EXPECT_EQ(pdev_->dwTabDefined, 1u);
  WriteXLNewPath(pdev_.get());
  WriteXLRectangle(pdev_.get(), 10, 20, 30, 40);
  EndTabStreamCapture(pdev_.get());
  EXPECT_EQ(pdev_->pCaptureStore, page) << "the page's store is back";
  const std::vector<BYTE> bytes = pdev_.Take();
  const std::string text(bytes.begin(), bytes.end());
  const OpLines lines = LinesOf(bytes);
  const long push = Find(lines, "PushGS"), begin = Find(lines, "BeginStream"), end = Find(lines, "EndStream"),
             pop = Find(lines, "PopGS");
  EXPECT_TRUE(push == 0 && push < begin && begin < end && end < pop) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[size_t(begin)].find("TABPROC"), std::string::npos);
  // The drawing travels inside the stream body, after its own header.
  const size_t header = text.find(") HP-PCL XL;2;1\n");
  ASSERT_NE(header, std::string::npos);
  const std::string body = text.substr(header + 16);
  EXPECT_NE(body.find(char(xlop::NewPath)), std::string::npos);
  EXPECT_NE(body.find(char(xlop::Rectangle)), std::string::npos);
  EndTabStreamCapture(pdev_.get());
  EXPECT_TRUE(Lines().empty()) << "no second definition without a capture";
}

}  // namespace
