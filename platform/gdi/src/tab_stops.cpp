// Tab stops and the layout of a line at them: see tab_stops.h.
#include "tab_stops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat::gdi {
namespace {

constexpr int kDefaultChars = 8;

// At least 1, because After divides by a spacing built from this.
LONG AverageWidth(const RealFont& font) { return std::max<LONG>(1, std::lround(AverageCharWidth(font))); }

}  // namespace

// With stops 50 and 80 and a spacing of 30, x = 60 gives 80 and x = 80 gives 80 + 30 = 110. The
// spacing must be positive.
LONG TabStops::After(LONG x) const {
  for (LONG stop : listed)
    if (stop > x) return stop;
  const LONG base = listed.empty() ? 0 : listed.back();
  // Reached only for a negative x with no stops listed; the origin is then the next stop.
  if (x < base) return base;
  return base + ((x - base) / every + 1) * every;
}

TabStops EveryChars(const RealFont& font, int chars) {
  TabStops tabs;
  tabs.every = AverageWidth(font) * (chars > 0 ? chars : kDefaultChars);
  return tabs;
}

TabStops TabStopsFrom(const RealFont& font, int count, const INT* positions) {
  if (count <= 0 || positions == nullptr) return EveryChars(font, kDefaultChars);
  auto device = [&](INT logical) { return std::lround(std::abs(logical) * font.scaleX); };
  if (count == 1) {
    TabStops tabs = EveryChars(font, kDefaultChars);
    if (device(positions[0]) > 0) tabs.every = device(positions[0]);
    return tabs;
  }
  TabStops tabs;
  for (int i = 0; i < count; ++i) {
    const LONG stop = device(positions[i]);
    // Keeps the list strictly increasing and above 0, so the spacing taken from it is positive. At
    // scale 1, positions 40, 30, -70 give stops 40 and 70, then every 30.
    if (tabs.listed.empty() ? stop > 0 : stop > tabs.listed.back()) tabs.listed.push_back(stop);
  }
  const size_t n = tabs.listed.size();
  if (n >= 2) tabs.every = tabs.listed[n - 1] - tabs.listed[n - 2];
  else tabs.every = n == 1 ? tabs.listed[0] : AverageWidth(font) * kDefaultChars;
  return tabs;
}

// Pieces are views into line, so its characters must outlive the result.
TabbedLine LayOutTabs(const RealFont& font, std::u16string_view line, const TabStops* tabs, LONG start) {
  TabbedLine out;
  LONG pen = start, piece_x = start;
  size_t from = 0;
  auto close_piece = [&](size_t end) {
    // Tabs in a row leave no empty piece between them.
    if (end > from) out.pieces.push_back(TabPiece{line.substr(from, end - from), piece_x});
  };
  for (size_t i = 0; i < line.size(); ++i) {
    if (tabs == nullptr || line[i] != u'\t') {
      pen += Advance(font, line[i]);
      continue;
    }
    close_piece(i);
    pen = tabs->After(pen);
    piece_x = pen;
    from = i + 1;
  }
  close_piece(line.size());
  out.end = pen;
  return out;
}

}  // namespace plat::gdi
