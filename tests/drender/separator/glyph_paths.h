// The filled glyph paths of a dumped separator page: each glyph runs from
// its first SetCursor to its PaintPath, with the absolute points of its
// path operators and their bounding box.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

struct PathPoint {
  int x, y;
};

struct GlyphPath {
  std::vector<std::string> lines;
  // One entry per operator: 'M' SetCursor, 'L' lines, 'C' Béziers, 'Z' close.
  std::vector<std::pair<char, std::vector<PathPoint>>> steps;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int CentreY() const { return (top + bottom) / 2; }
};

inline std::vector<PathPoint> PointsOf(const std::string& line, const std::string& key) {
  std::vector<PathPoint> points;
  size_t at = line.find(key);
  if (at == std::string::npos) return points;
  at += key.size();
  int x = 0, y = 0, used = 0;
  while (at < line.size() && std::sscanf(line.c_str() + at, "(%d,%d)%n", &x, &y, &used) == 2) {
    points.push_back({x, y});
    at += size_t(used);
    if (at < line.size() && line[at] == ',') ++at;
  }
  return points;
}

inline std::vector<GlyphPath> GlyphPaths(const std::vector<std::string>& lines) {
  std::vector<GlyphPath> glyphs;
  GlyphPath current;
  bool open = false;
  for (const std::string& line : lines) {
    const std::string op = line.substr(0, line.find(' '));
    char kind = 0;
    std::vector<PathPoint> points;
    if (op == "SetCursor") kind = 'M', points = PointsOf(line, "Point=sint16_xy");
    else if (op == "LineRelPath") kind = 'L', points = PointsOf(line, "points=");
    else if (op == "BezierRelPath") kind = 'C', points = PointsOf(line, "points=");
    else if (op == "CloseSubPath") kind = 'Z';
    else if (op != "PaintPath") continue;
    if (op == "PaintPath") {
      if (open) glyphs.push_back(current);
      current = GlyphPath{};
      open = false;
      continue;
    }
    open = true;
    current.lines.push_back(line);
    for (const PathPoint& p : points) {
      current.left = std::min(current.left, p.x), current.right = std::max(current.right, p.x);
      current.top = std::min(current.top, p.y), current.bottom = std::max(current.bottom, p.y);
    }
    current.steps.push_back({kind, points});
  }
  return glyphs;
}
