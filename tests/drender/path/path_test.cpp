// Paths written by WriteXLPath read back by the stream dumper: every point
// where the input put it (28.4 values with their fraction dropped), the
// point type and the data length framing the format calls for, runs longer
// than NumberOfPoints holds split, and the content bits of what marks.
#include <gtest/gtest.h>

#include <vx/pclxl_vocabulary.h>

#include "content/page_content.h"
#include "path/path_object.h"
#include "path/path_operators.h"
#include "path_table.h"

namespace {

// The tests write paths and other operators into the collecting device, let Written() dump the
// bytes and compare the dump with the input. Paths come from MakePath, go through WriteXLPath and
// are deleted by the test that made them. Flags on the device change the outcome:
// bWatermarkDrawing switches to absolute points and stops the content bits, and the brush and pen
// state decides whether painting counts. Here the cells of the path table are laid three to a row,
// 1500 pixels apart across and 1300 down, so cell 12 starts at (200, 5400).
POINTS CellOrigin(int cell) { return POINTS{SHORT(200 + (cell % 3) * 1500), SHORT(200 + (cell / 3) * 1300)}; }

class PathTest : public PathFixture {};

TEST_F(PathTest, EveryPathOfTheTableReadsBackAsItsPoints) {
  for (const PathCase& c : PathCases(CellOrigin)) {
    pdev_->bWatermarkDrawing = c.watermark;
    // MakePath adds 9/16 of a pixel to every coordinate. Rounding to the nearest pixel would move
    // each point by one, so the compare below shows that the fraction is dropped.
    PATHOBJ* path = MakePath(c.figures);
    EXPECT_EQ(WriteXLPath(pdev_.get(), path, FALSE), 1);
    EngDeletePath(path);
    const Output out = Written();
    EXPECT_EQ(out.problems, 0) << c.id << "\n" << out.text.substr(0, 4000);

    const std::vector<POINTS> want = ExpectedPoints(c);
    const std::vector<POINTS> got = DumpedPoints(out.text);
    // The sizes must agree before the loop indexes both lists. A mismatch ends the test, so later
    // cases of the table are not run.
    ASSERT_EQ(got.size(), want.size()) << c.id << "\n" << out.text.substr(0, 4000);
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].x, want[i].x) << c.id << " point " << i;
      ASSERT_EQ(got[i].y, want[i].y) << c.id << " point " << i;
    }

    int figures_closed = 0, path_operators = 0;
    for (const std::string& line : Lines(out.text)) {
      if (line.find(" CloseSubPath") != std::string::npos) ++figures_closed;
      // The blank after "Path" keeps out CloseSubPath, which has no attributes and ends its line
      // there.
      const bool path_operator = line.find("Path ") != std::string::npos && line.find("NewPath") == std::string::npos;
      if (!path_operator) continue;
      const bool relative = line.find("RelPath") != std::string::npos;
      EXPECT_EQ(relative, !c.watermark) << c.id << ": " << line;
      if (!c.operator_name.empty()) {
        EXPECT_NE(line.find(" " + c.operator_name + " "), std::string::npos) << c.id;
      }
      if (c.point_type != 0 && line.find("PointType") != std::string::npos) {
        EXPECT_NE(line.find("PointType=ubyte(" + std::to_string(c.point_type) + ")"), std::string::npos)
            << c.id << ": " << line;
      }
      // Length and tag are checked on the first path operator alone, because a case may write
      // several: the long polyline is split, and mixed figures have separate runs.
      if (path_operators++ == 0) {
        if (c.data_length >= 0) {
          EXPECT_NE(line.find("data=" + std::to_string(c.data_length) + " "), std::string::npos)
              << c.id << ": " << line.substr(0, 200);
        }
        if (c.data_tag != 0) {
          // The tag is read from the raw bytes. 63 points of 4 bytes make 252, which fits a
          // one-byte length (0xFB), while 64 points make 256 and need the longer form (0xFA).
          EXPECT_EQ(DataTagOf(out, line), c.data_tag) << c.id;
        }
      }
    }
    int closed = 0;
    for (const Figure& f : c.figures) closed += f.closed;
    EXPECT_EQ(figures_closed, closed) << c.id;
  }
}

TEST_F(PathTest, RunsLongerThanNumberOfPointsHoldsAreSplit) {
  PATHOBJ* path = MakePath({Spiral(POINTS{2000, 2000})});
  WriteXLPath(pdev_.get(), path, FALSE);
  EngDeletePath(path);
  const Output out = Written();
  EXPECT_EQ(out.problems, 0);
  std::vector<std::string> counts;
  // The 28 characters taken just hold a count of five digits with its closing bracket. A
  // four-digit count brings a further character along, so the second one is compared over 26
  // characters.
  for (const std::string& line : Lines(out.text))
    if (line.find("LineRelPath") != std::string::npos)
      counts.push_back(line.substr(line.find("NumberOfPoints="), 28));
  ASSERT_EQ(counts.size(), 2u) << out.text.substr(0, 2000);
  EXPECT_EQ(counts[0], "NumberOfPoints=uint16(65535)");
  // The spiral has 69,999 points after its start, and 65,535 of them fill the first operator:
  // 69,999 - 65,535 = 4,464.
  EXPECT_EQ(counts[1].substr(0, 26), "NumberOfPoints=uint16(4464");

  // Béziers split at a whole curve.
  std::vector<POINTS> curves(3 * 30000);
  for (size_t i = 0; i < curves.size(); ++i) curves[i] = POINTS{SHORT(i % 100), SHORT(i % 50)};
  WriteXLBezierPath(pdev_.get(), DWORD(curves.size()), curves.data());
  const Output beziers = Written();
  EXPECT_EQ(beziers.problems, 0);
  EXPECT_NE(beziers.text.find("BezierPath NumberOfPoints=uint16(65535)"), std::string::npos);
  // 65,535 is 3 x 21,845, so the largest 16-bit count already ends on a whole curve. The other
  // 90,000 - 65,535 = 24,465 points are 8,155 curves.
  EXPECT_NE(beziers.text.find("BezierPath NumberOfPoints=uint16(24465)"), std::string::npos);
}

TEST_F(PathTest, SinglePointsAndBoxesHaveTheirShortForms) {
  const POINTS one{-5, 7};
  WriteXLLinePath(pdev_.get(), 1, &one);
  // The dump shows positions, not deltas. The call before left the cursor at (-5,7), so the same
  // pair taken as a delta leads to (-10,14), and its two signed bytes make data=2.
  WriteXLLineRelPath(pdev_.get(), 1, &one, xlenum::eSByte);
  WriteXLRectanglePath(pdev_.get(), -10, 20, 300, 400);
  WriteXLRectangle(pdev_.get(), 1, 2, 3, 4);
  WriteXLNewPath(pdev_.get());
  WriteXLCloseSubPath(pdev_.get());
  WriteXLPaintPath(pdev_.get());
  const Output out = Written();
  EXPECT_EQ(out.problems, 0) << out.text;
  const std::vector<std::string> lines = OperatorLines(out.text);
  const char* const want[] = {
      "LinePath EndPoint=sint16_xy(-5,7) points=(-5,7)",
      "LineRelPath NumberOfPoints=uint16(1) PointType=ubyte(1) data=2 points=(-10,14)",
      "RectanglePath BoundingBox=sint16_box(-10,20,300,400)",
      "Rectangle BoundingBox=sint16_box(1,2,3,4)",
      "NewPath",
      "CloseSubPath",
      "PaintPath",
  };
  // The operators are expected in the order of the calls, and the counts must agree before lines
  // is indexed.
  ASSERT_EQ(lines.size(), std::size(want)) << out.text;
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(lines[i], want[i]);
}

TEST_F(PathTest, WatermarkPointsAreClampedToSixteenBits) {
  pdev_->bWatermarkDrawing = 1;
  const POINTS far = DevicePathPoint(pdev_.get(), POINTFIX{40000 * 16, -40000 * 16});
  EXPECT_EQ(far.x, 32767);
  // The lower limit is -32767 and not -32768, so the range is the same in both directions.
  EXPECT_EQ(far.y, -32767);
  // These values lie at the limits: 0x7FFFF / 16 is 32767 and 15/16, whose fraction is dropped,
  // and -0x7FFF0 / 16 is exactly -32767.
  const POINTS edge = DevicePathPoint(pdev_.get(), POINTFIX{0x7FFFF, -0x7FFF0});
  EXPECT_EQ(edge.x, 32767);
  EXPECT_EQ(edge.y, -32767);
  pdev_->bWatermarkDrawing = 0;
  // The fraction is dropped towards minus infinity. A plain division would turn -1/16 into 0 and
  // put the point one pixel too far right, while 31/16 becomes 1.
  const POINTS fraction = DevicePathPoint(pdev_.get(), POINTFIX{-1, 31});  // -1/16 lies in pixel -1
  EXPECT_EQ(fraction.x, -1);
  EXPECT_EQ(fraction.y, 1);
}

// With blank pages left out, each operator that paints records its bit when
// the brush or pen shows; NewPath never does, nor anything drawn with the
// watermark.
TEST_F(PathTest, PaintingOperatorsRecordTheirContentBits) {
  job().bStopBlankPaper = 1;
  pdev_->XLState.byBrushKind = 2;  // a colour
  pdev_->XLState.byPenKind = 1;    // null pen
  // The figure has a line, a curve and a closing, so one WriteXLPath call sets three different
  // bits. The path is written twice and deleted at the end.
  PATHOBJ* path = MakePath({{POINTS{10, 10}, {{false, {POINTS{20, 20}}}, {true, {POINTS{1, 1}, POINTS{2, 2}, POINTS{3, 3}}}}, true}});
  WriteXLNewPath(pdev_.get());
  EXPECT_EQ(pdev_->dwPageContent, 0u);
  WriteXLPath(pdev_.get(), path, FALSE);
  WriteXLPaintPath(pdev_.get());
  EXPECT_EQ(pdev_->dwPageContent, PAGE_CONTENT_LINE_REL_PATH | PAGE_CONTENT_BEZIER_REL_PATH |
                                      PAGE_CONTENT_CLOSE_SUBPATH | PAGE_CONTENT_PAINT_PATH);
  // The bits add up over the calls, so they are cleared here to show that watermark drawing sets
  // none.
  pdev_->dwPageContent = 0;
  pdev_->bWatermarkDrawing = 1;
  WriteXLPath(pdev_.get(), path, FALSE);
  WriteXLRectangle(pdev_.get(), 0, 0, 10, 10);
  EXPECT_EQ(pdev_->dwPageContent, 0u);
  pdev_->bWatermarkDrawing = 0;
  // The pen is still the null pen, so with a white brush neither of the two leaves a mark.
  pdev_->XLState.bBrushWhite = 1;  // white paint does not mark
  WriteXLRectangle(pdev_.get(), 0, 0, 10, 10);
  EXPECT_EQ(pdev_->dwPageContent, 0u);
  pdev_->XLState.bBrushWhite = 0;
  WriteXLRectanglePath(pdev_.get(), 0, 0, 10, 10);
  WriteXLRectangle(pdev_.get(), 0, 0, 10, 10);
  EXPECT_EQ(pdev_->dwPageContent, PAGE_CONTENT_RECTANGLE_PATH | PAGE_CONTENT_RECTANGLE);
  EngDeletePath(path);
}

}  // namespace
