// The table of paths that the path tests write and the render test draws:
// open and closed figures of lines and Béziers, a one-point figure, deltas
// at the edges of a byte, runs at the edges of the one-byte data length,
// and a 70,000-point polyline. Points lie inside a 1200-pixel cell whose
// upper-left corner is `origin`.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "path_fixture.h"

struct PathCase {
  std::string id;
  std::vector<Figure> figures;
  // Expected of every path operator of the case (empty: not checked).
  std::string operator_name;  // e.g. "LineRelPath"
  int point_type = 0;         // 0: not checked
  int data_length = -1;       // bytes of the first operator's data, -1: not checked
  BYTE data_tag = 0;          // 0xFB or 0xFA, 0: not checked
  bool watermark = false;     // drawn while the watermark is drawn: absolute points
};

// A zigzag of `count` points after the start, each step (dx, ±dy).
inline Figure Zigzag(POINTS start, int count, SHORT dx, SHORT dy) {
  Figure f{start, {{false, {}}}, false};
  POINTS p = start;
  for (int i = 0; i < count; ++i) {
    p.x = SHORT(p.x + dx);
    p.y = SHORT(p.y + (i % 2 ? -dy : dy));
    f.runs[0].second.push_back(p);
  }
  return f;
}

// A spiral of 70,000 points in steps of less than a pixel, which turns ten
// times out to a radius of 580.
inline Figure Spiral(POINTS centre) {
  Figure f{centre, {{false, {}}}, false};
  const int count = 69999;
  for (int i = 1; i <= count; ++i) {
    const double t = double(i) / count;
    const double angle = t * 10 * 2 * 3.14159265358979;
    const double radius = t * 580;
    f.runs[0].second.push_back(
        POINTS{SHORT(centre.x + std::lround(radius * std::cos(angle))), SHORT(centre.y + std::lround(radius * std::sin(angle)))});
  }
  return f;
}

inline std::vector<PathCase> PathCases(POINTS (*origin)(int)) {
  auto at = [&](int cell, int x, int y) {
    const POINTS o = origin(cell);
    return POINTS{SHORT(o.x + x), SHORT(o.y + y)};
  };
  std::vector<PathCase> cases;
  cases.push_back({"open polyline", {{at(0, 100, 100), {{false, {at(0, 1100, 100), at(0, 1100, 1100), at(0, 100, 600)}}}}},
                   "LineRelPath", 3, 12, 0xFB});
  cases.push_back({"closed triangle of byte deltas", {{at(1, 500, 500), {{false, {at(1, 627, 500), at(1, 499, 500 + 127)}}}, true}},
                   "LineRelPath", 1, 4, 0xFB});
  cases.push_back({"one delta of 200", {{at(2, 100, 500), {{false, {at(2, 110, 510), at(2, 310, 510)}}}}},
                   "LineRelPath", 3, 8, 0xFB});
  cases.push_back({"one-point figure", {{at(3, 600, 600), {}, true}}, "LineRelPath", 1, 2, 0xFB});
  cases.push_back({"open Béziers",
                   {{at(4, 100, 600), {{true, {at(4, 300, 100), at(4, 500, 100), at(4, 600, 600),
                                               at(4, 700, 1100), at(4, 900, 1100), at(4, 1100, 600)}}}}},
                   "BezierRelPath", 3, 24, 0xFB});
  cases.push_back({"closed lines and a Bézier",
                   {{at(5, 100, 100),
                     {{false, {at(5, 1100, 100)}}, {true, {at(5, 1100, 700), at(5, 600, 1100), at(5, 100, 1100)}}},
                     true}},
                   "", 0, -1, 0});
  cases.push_back({"two figures", {{at(6, 100, 100), {{false, {at(6, 500, 100), at(6, 500, 500)}}}, true},
                                   {at(6, 600, 600), {{false, {at(6, 1100, 600), at(6, 1100, 1100)}}}, false}},
                   "LineRelPath", 3, -1, 0});
  cases.push_back({"63 16-bit points", {Zigzag(at(7, 100, 300), 63, 15, 200)}, "LineRelPath", 3, 252, 0xFB});
  cases.push_back({"64 16-bit points", {Zigzag(at(8, 100, 300), 64, 15, 200)}, "LineRelPath", 3, 256, 0xFA});
  cases.push_back({"127 byte points", {Zigzag(at(9, 100, 300), 127, 7, 100)}, "LineRelPath", 1, 254, 0xFB});
  cases.push_back({"128 byte points", {Zigzag(at(10, 100, 300), 128, 7, 100)}, "LineRelPath", 1, 256, 0xFA});
  PathCase watermark{"watermark: absolute points",
                     {{at(11, 100, 1100), {{false, {at(11, 600, 100), at(11, 1100, 1100)}},
                                          {true, {at(11, 800, 600), at(11, 400, 600), at(11, 100, 1100)}}}, true}},
                     "", 3, -1, 0};
  watermark.watermark = true;
  cases.push_back(watermark);
  cases.push_back({"70,000-point polyline", {Spiral(at(12, 600, 600))}, "LineRelPath", 1, -1, 0xFA});
  return cases;
}

// The points the dump must show for a case: per figure its start (SetCursor)
// and every further point; a one-point figure shows its point twice (the
// cursor and a line to where it stands).
inline std::vector<POINTS> ExpectedPoints(const PathCase& c) {
  std::vector<POINTS> points;
  for (const Figure& f : c.figures) {
    points.push_back(f.start);
    size_t more = 0;
    for (const auto& run : f.runs)
      for (POINTS p : run.second) {
        points.push_back(p);
        ++more;
      }
    if (more == 0) points.push_back(f.start);
  }
  return points;
}
