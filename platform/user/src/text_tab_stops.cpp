// Tab stops of list boxes and edits: see text_tab_stops.h.
#include "text_tab_stops.h"

namespace plat::user {
namespace {

// Keeps tab stops in the units given and converts them only when asked, so one list serves any
// character width.
constexpr INT kDefaultStop = 32;

// Fractions are dropped: at an average of 7, 32 units give 56 pixels and 5 give 8.
INT ToPixels(INT units, INT average) { return units * average / 4; }

}  // namespace

BOOL TextTabStops::Set(WPARAM count, LPARAM stops) {
  const auto* given = reinterpret_cast<const INT*>(stops);
  if (count > 0 && given == nullptr) return FALSE;
  units.assign(given, given + count);
  return TRUE;
}

std::vector<INT> TextTabStops::Pixels(INT average) const {
  if (units.empty()) return {ToPixels(kDefaultStop, average)};
  std::vector<INT> pixels;
  for (INT u : units) pixels.push_back(ToPixels(u, average));
  return pixels;
}

}  // namespace plat::user
