// A PDEV over the sample model on A4 at 600 dpi that collects its output,
// paths built through the engine's PATHOBJ calls, and the collected bytes
// read back by the stream dumper with the path points shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/winddi.h>

#include "dump.h"
#include "entry/pdev_state.h"
#include "page/page_layout.h"
#include "page_fixture.h"

// One figure of a path in device pixels: its start point, then runs of
// lines or Béziers (three points a curve), closed or open. `fraction` is
// added to every 28.4 coordinate, so that dropping it can be seen.
struct Figure {
  POINTS start;
  std::vector<std::pair<bool, std::vector<POINTS>>> runs;  // {bezier, points}
  bool closed = false;
};

inline PATHOBJ* MakePath(const std::vector<Figure>& figures, LONG fraction = 9) {
  PATHOBJ* path = EngCreatePath();
  auto fix = [&](POINTS p) { return POINTFIX{p.x * 16 + fraction, p.y * 16 + fraction}; };
  for (const Figure& f : figures) {
    PATHOBJ_bMoveTo(path, fix(f.start));
    for (const auto& [bezier, points] : f.runs) {
      std::vector<POINTFIX> fixed;
      for (POINTS p : points) fixed.push_back(fix(p));
      if (bezier)
        PATHOBJ_bPolyBezierTo(path, fixed.data(), ULONG(fixed.size()));
      else
        PATHOBJ_bPolyLineTo(path, fixed.data(), ULONG(fixed.size()));
    }
    if (f.closed) PATHOBJ_bCloseFigure(path);
  }
  return path;
}

class PathFixture : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    CalcJobPageGeometry(&job(), 1, &pdev_->DeviceGeometry);
    PrepareXLState(pdev_.get());  // as after BeginPage: the clip is the page
  }
  void TearDown() override {
    FreeClipPathCache(pdev_.get());
    FreeXLStateCopies(pdev_.get());
    PageFixture::TearDown();
  }

  struct Output {
    std::vector<BYTE> bytes;  // as written
    std::string text;         // dumped, with the path points
    int problems = 0;
  };
  // What was written since the last call. Offsets of the dumped lines count
  // from the start of `bytes`.
  Output Written() {
    Output out;
    out.bytes = pdev_.Take();
    const std::string header = ") HP-PCL XL;2;1\n";
    const std::string stream = header + std::string(out.bytes.begin(), out.bytes.end());
    const xldump::DumpResult dump =
        xldump::DumpStream("@PJL ENTER LANGUAGE=PCLXL\n" + stream, xldump::Scope::kFragment,
                           xldump::DumpOptions{.path_points = true});
    out.problems = dump.problems;
    out.text = dump.text;
    header_length_ = std::string("@PJL ENTER LANGUAGE=PCLXL\n").size() + header.size();
    return out;
  }
  // The byte after the operator of a dumped line: the data length tag.
  BYTE DataTagOf(const Output& out, const std::string& line) const {
    const size_t offset = std::stoul(line.substr(0, 8), nullptr, 16) - header_length_;
    return offset + 1 < out.bytes.size() ? out.bytes[offset + 1] : 0;
  }

  size_t header_length_ = 0;
};

// The dumped lines, one string each.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The dumped operator lines without their offsets.
inline std::vector<std::string> OperatorLines(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(text))
    if (line.size() > 9 && line[8] == ' ' && line.find_first_not_of("0123456789abcdef") == 8)
      out.push_back(line.substr(9));
  return out;
}

// Every point the dump shows in order: SetCursor's and each path operator's.
inline std::vector<POINTS> DumpedPoints(const std::string& text) {
  std::vector<POINTS> points;
  auto read_pairs = [&](const std::string& part) {
    size_t at = 0;
    while ((at = part.find('(', at)) != std::string::npos) {
      int x = 0, y = 0;
      if (std::sscanf(part.c_str() + at, "(%d,%d)", &x, &y) == 2) points.push_back(POINTS{SHORT(x), SHORT(y)});
      ++at;
    }
  };
  for (const std::string& line : Lines(text)) {
    const size_t cursor = line.find("SetCursor Point=sint16_xy");
    if (cursor != std::string::npos) read_pairs(line.substr(cursor + 25));
    const size_t points_at = line.find(" points=");
    if (points_at != std::string::npos) read_pairs(line.substr(points_at + 8));
  }
  return points;
}
