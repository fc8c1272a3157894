// The path table and the clip cases as two pages of one job, read by the
// independent PCL XL interpreter: one page per group and no interpreter
// error. With VX_KEEP_RENDER set the pages stay for a person to look at:
// page 1 holds the paths stroked, page 2 each clip's fill (red) inside the
// grey outline of the unclipped fill area.
#include <gtest/gtest.h>

#include <plat/engine_test.h>
#include <vx/pclxl_vocabulary.h>

#include "clip/clip_object.h"
#include "entry/pdev_state.h"
#include "output/xl_sink.h"
#include "page/page_operators.h"
#include "path/path_object.h"
#include "path/path_operators.h"
#include "path_table.h"
#include "pjl_header/pjl_job_header.h"
#include "memory_job.h"
#include "pxl_render.h"
#include "state/color_source.h"
#include "state/state_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

POINTS CellOrigin(int cell) { return POINTS{SHORT(250 + (cell % 3) * 1500), SHORT(250 + (cell / 3) * 1300)}; }

class RenderTest : public PathFixture {
 public:
  void Stroke(BYTE r, BYTE g, BYTE b, WORD width) {
    const BYTE colour[] = {r, g, b};
    WriteXLSetPenSource(pdev_.get(), colour, FALSE);
    WriteXLSetBrushSource(pdev_.get(), nullptr, 0, 0, 0, 0, TRUE);
    WriteXLSetPenWidth(pdev_.get(), width);
  }
  void Fill(BYTE r, BYTE g, BYTE b) {
    const BYTE colour[] = {r, g, b};
    WriteXLSetBrushSource(pdev_.get(), colour, 0, 0, 0, 0, FALSE);
    WriteXLSetPenSource(pdev_.get(), nullptr, TRUE);
  }
  void Box(const RECTL& r) {
    WriteXLNewPath(pdev_.get());
    WriteXLRectanglePath(pdev_.get(), SHORT(r.left), SHORT(r.top), SHORT(r.right), SHORT(r.bottom));
    WriteXLPaintPath(pdev_.get());
  }


 protected:
  void StartJob() {
    LoadSampleTables();
    StartMemoryJob(pdev_.get());
  }
  void BeginPage() {
    BeginPageFromSettings(pdev_.get());
    PrepareXLState(pdev_.get());  // after BeginPage the printer's state is its default
    WriteXLSetColorSpace(pdev_.get(), xlenum::eRGB, nullptr, 0);
    XLSequence().UByte(xlenum::eRoundCap).Attr(xlattr::LineCapStyle).Op(xlop::SetLineCap).Write(pdev_.get());
    XLSequence().UByte(xlenum::eRoundJoin).Attr(xlattr::LineJoinStyle).Op(xlop::SetLineJoin).Write(pdev_.get());
  }
  std::string EndJob() { return EndMemoryJob(pdev_); }
};

void PathPage(RenderTest& t, PDEV* pdev) {
  for (const PathCase& c : PathCases(CellOrigin)) {
    pdev->bWatermarkDrawing = c.watermark;
    t.Stroke(c.watermark ? 0 : 20, c.watermark ? 120 : 20, c.watermark ? 0 : 160, 8);
    PATHOBJ* path = MakePath(c.figures);
    WriteXLNewPath(pdev);
    WriteXLPath(pdev, path, FALSE);
    WriteXLPaintPath(pdev);
    EngDeletePath(path);
  }
  pdev->bWatermarkDrawing = 0;
}

// Each clip case in a cell: the fill area outlined without a clip, then
// filled through the clip.
void ClipPage(RenderTest& t, PDEV* pdev) {
  const RECTL page{0, 0, 4960, 7016};
  auto cell = [](int n, LONG l, LONG tp, LONG r, LONG b) {
    const POINTS o = CellOrigin(n);
    return RECTL{o.x + l, o.y + tp, o.x + r, o.y + b};
  };
  std::vector<RECTL> checker;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if ((x + y) % 2 == 0) checker.push_back(cell(2, 100 + x * 250, 100 + y * 250, 350 + x * 250, 350 + y * 250));
  const struct {
    std::vector<RECTL> rects;
    ULONG uniq;
    RECTL fill;
  } cases[] = {
      {{cell(0, 300, 300, 900, 700)}, 101, cell(0, 100, 100, 1100, 1100)},
      {{cell(1, 100, 100, 500, 500), cell(1, 600, 100, 1100, 500), cell(1, 100, 600, 1100, 1100)}, 102,
       cell(1, 0, 0, 1200, 1200)},
      {checker, 103, cell(2, 0, 0, 1200, 1200)},
      {checker, 104, cell(2, 0, 0, 1200, 1200)},  // the same clip again: not written, still in force
      {{}, 105, cell(3, 200, 200, 1000, 1000)},    // a trivial clip: the page
      {{cell(4, 400, 100, 800, 1100), cell(4, 100, 500, 400, 700), cell(4, 800, 500, 1100, 700)}, 0,
       cell(4, 0, 0, 1200, 1200)},
      {{cell(5, 300, 300, 900, 700)}, 101, cell(5, 100, 100, 1100, 1100)},  // cell 0's unique value, new bounds
  };
  for (const auto& c : cases) {
    WriteXLClip(pdev, nullptr);
    t.Stroke(150, 150, 150, 4);
    t.Box(c.fill);
    CLIPOBJ* clip = plat::CreateTestClip(c.rects, c.uniq, page);
    WriteXLClip(pdev, clip);
    t.Fill(220, 30, 30);
    t.Box(c.fill);
    EngDeleteClip(clip);
  }
  WriteXLClip(pdev, nullptr);
}

TEST_F(RenderTest, ThePathTableAndTheClipCasesRenderAsOnePageEach) {
  StartJob();
  BeginPage();
  PathPage(*this, pdev_.get());
  WriteXLEndPage(pdev_.get(), 1);
  BeginPage();
  ClipPage(*this, pdev_.get());
  WriteXLEndPage(pdev_.get(), 1);
  const std::string job = EndJob();
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 3000);
  vx_test::ExpectRendersPages(job, 2, "the path table and the clip cases");
}

}  // namespace
