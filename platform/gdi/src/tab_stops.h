// Tab stops: where a tab character moves the pen. DrawTextW's DT_EXPANDTABS,
// TabbedTextOutW and GetTabbedTextExtentW lay their lines out through here,
// and so every list, edit and static of the user area that draws tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fonts.h"

namespace plat::gdi {

// Stops in device pixels from the tab origin: the listed ones, increasing,
// then one every `every` pixels past the last (from the origin when none is
// listed).
struct TabStops {
  std::vector<LONG> listed;
  LONG every = 1;

  // The first stop to the right of `x` (pixels from the origin).
  LONG After(LONG x) const;
};

// A stop every `chars` average character widths of the font (8 when 0).
TabStops EveryChars(const RealFont& font, int chars);
// TabbedTextOutW's stops in logical units: none, a stop every 8 average
// characters; one, a stop every that many units; more, a stop at each, and
// past the last one at the spacing of the last two. A stop at or left of the
// one before it is passed over; a negative one counts by its size.
TabStops TabStopsFrom(const RealFont& font, int count, const INT* positions);

// One piece of a line between tabs, with where the pen starts it.
struct TabPiece {
  std::u16string_view text;
  LONG x = 0;
};
struct TabbedLine {
  std::vector<TabPiece> pieces;
  LONG end = 0;  // the pen after the last character
};

// The line cut at its tabs, the pen starting at `start` (pixels from the tab
// origin). Without stops a tab is a character like any other.
TabbedLine LayOutTabs(const RealFont& font, std::u16string_view line, const TabStops* tabs, LONG start = 0);

}  // namespace plat::gdi
