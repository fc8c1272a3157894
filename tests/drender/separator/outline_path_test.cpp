// Glyph outlines as paths: the cursor and point arithmetic of lines and
// splines, the byte or word form of the steps, and outlines whose records
// run past their end.
#include <gtest/gtest.h>

#include "outline_fixture.h"
#include "separator/separator_page.h"

namespace {

TEST_F(OutlineTest, AThreePointSplineIsOneBezierRunOfTwoCubicSegmentsThenTheContourCloses) {
  // Outline y grows upwards: device y = 1000 + 50 - outline y.
  NativeOutline glyph;
  glyph.Polygon(0, 0).Curve(TT_PRIM_LINE, {{30, 0}}).Curve(TT_PRIM_QSPLINE, {{60, 30}, {30, 60}, {0, 30}});
  ASSERT_EQ(OutlineToXLPath(pdev_.get(), glyph.bytes().data(), DWORD(glyph.bytes().size()), 50, 100, 1000), 1);
  // Start (100,1050); the line to (130,1050). Spline Q0 = (160,1020),
  // Q1 = (130,990), end (100,1020): the first segment ends at the midpoint
  // (145,1005), its controls 2Q/3 + E/3 and 2Q/3 + M/3 with each third and
  // sixth truncated; the second ends at the last point.
  const std::vector<std::string> want = {
      "SetCursor Point=sint16_xy(100,1050)",
      "LineRelPath NumberOfPoints=uint16(1) PointType=ubyte(1) data=2 points=(130,1050)",
      "BezierRelPath NumberOfPoints=uint16(6) PointType=ubyte(1) data=12 "
      "points=(149,1030),(154,1015),(145,1005),(134,995),(119,1000),(100,1020)",
      "CloseSubPath",
      "PaintPath",
  };
  EXPECT_EQ(PointLines(), want);
}

TEST_F(OutlineTest, StepsUpTo127Or128BackStayBytePairsAndOneMoreMakesTheRunWords) {
  struct Case {
    int dx, dy;
    int point_type;
  } cases[] = {{127, -128, 1}, {-128, 127, 1}, {128, 0, 3}, {0, -129, 3}};
  for (const Case& c : cases) {
    NativeOutline glyph;
    // Device y runs down: an outline step of -dy is a device step of dy.
    glyph.Polygon(0, 0).Curve(TT_PRIM_LINE, {{5, -5}, {5 + c.dx, -5 - c.dy}});
    ASSERT_EQ(OutlineToXLPath(pdev_.get(), glyph.bytes().data(), DWORD(glyph.bytes().size()), 0, 500, 500), 1);
    const std::vector<std::string> lines = PointLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("PointType=ubyte(" + std::to_string(c.point_type) + ")"), std::string::npos)
        << c.dx << "," << c.dy << ": " << lines[1];
    EXPECT_NE(lines[1].find("points=(505,505),(" + std::to_string(505 + c.dx) + "," + std::to_string(505 + c.dy) + ")"),
              std::string::npos)
        << lines[1];
  }
}

TEST_F(OutlineTest, RecordsRunningPastTheirPolygonOrTheBufferFailTheGlyphBeforeAnythingIsWritten) {
  NativeOutline whole;
  whole.Polygon(0, 0).Curve(TT_PRIM_QSPLINE, {{10, 10}, {20, 0}}).Polygon(5, 5).Curve(TT_PRIM_LINE, {{6, 6}});
  const std::vector<BYTE> good = whole.bytes();
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"buffer cut inside a point", std::vector<BYTE>(good.begin(), good.end() - 3)});
  cases.push_back({"buffer cut inside a polygon header", std::vector<BYTE>(good.begin(), good.begin() + 10)});
  std::vector<BYTE> big_polygon = good;
  big_polygon[0] = BYTE(good.size() + 1);
  cases.push_back({"polygon longer than the buffer", big_polygon});
  std::vector<BYTE> tiny_polygon = good;
  tiny_polygon[0] = 8, tiny_polygon[1] = 0;
  cases.push_back({"polygon shorter than its header", tiny_polygon});
  std::vector<BYTE> many_points = good;
  many_points[sizeof(TTPOLYGONHEADER) + 2] = 3;  // the spline claims three points
  cases.push_back({"curve longer than its polygon", many_points});
  for (const Case& c : cases) {
    EXPECT_EQ(OutlineToXLPath(pdev_.get(), c.bytes.data(), DWORD(c.bytes.size()), 0, 0, 0), 0) << c.name;
    EXPECT_TRUE(PointLines().empty()) << c.name;
  }
  EXPECT_EQ(OutlineToXLPath(pdev_.get(), good.data(), DWORD(good.size()), 0, 0, 0), 1);
}

}  // namespace
