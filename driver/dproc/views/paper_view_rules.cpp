// What every layer of the paper view reads from the settings alike; see
// paper_view_layers.h.
#include <vx/device_model.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

constexpr BYTE kBooklet = 3;
constexpr BYTE kPosterFirst = 7, kPosterLast = 9;
constexpr BYTE kLastTwoPageMode = 5;
constexpr BYTE kLastNupKind = 5;

struct Legend {
  WORD image, mask;
};
// By nSelectTwoColors: BlackRed, BlackGreen, BlackBlue, BlackCyan,
// BlackMagenta, BlackYellow.
constexpr Legend kLegends[] = {{9956, 9957}, {9964, 9965}, {9960, 9961}, {9962, 9963}, {9966, 9967}, {9958, 9959}};

}  // namespace

bool IsPoster(const OEMDEV& s) { return s.bNup != 0 && s.nNup >= kPosterFirst && s.nNup <= kPosterLast; }

// Kinds outside the tables (nNup 6, or past the posters) count as none.
int NupKind(const OEMDEV& s) { return s.bNup != 0 && s.nNup >= 1 && s.nNup <= kLastNupKind ? s.nNup : 0; }

bool IsBooklet(const OEMDEV& s) { return s.nDuplex == kBooklet; }

bool IsDriverBooklet(const OEMDEV& s) {
  const DeviceModel* model = ModuleDeviceModel();
  return IsBooklet(s) && model != nullptr && model->nBookletByDriver != 0;
}

bool IsFourEdgeBindingModel() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->nBindingEdge4 != 0;
}

RECT InnerArea(const RECT& area) { return RECT{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1}; }

EdgePlace FourEdgePlace(BYTE binding, BOOL landscape) {
  // A strip down a landscape sheet or across a portrait one runs along a
  // short edge; across a landscape sheet or down a portrait one, a long one.
  const EdgeStrip down = landscape ? EdgeStrip::kShortDown : EdgeStrip::kLongDown;
  const EdgeStrip across = landscape ? EdgeStrip::kLongAcross : EdgeStrip::kShortAcross;
  switch (binding) {
    case 0:
    case 4: return {down, EdgeCorner::kLeftTop};
    case 1:
    case 5: return {down, EdgeCorner::kRightTop};
    case 2:
    case 6: return {across, EdgeCorner::kLeftTop};
    case 3:
    case 7: return {across, EdgeCorner::kLeftBottom};
    default: return {EdgeStrip::kNone, EdgeCorner::kLeftTop};
  }
}

POINT AtCorner(const RECT& inner, EdgeCorner corner, LONG cx, LONG cy) {
  switch (corner) {
    case EdgeCorner::kRightTop: return POINT{inner.right - cx, inner.top};
    case EdgeCorner::kLeftBottom: return POINT{inner.left, inner.bottom - cy};
    default: return POINT{inner.left, inner.top};
  }
}

bool IsTwoPageLayout(const OEMDEV& s) { return s.bLayout != 0 && s.nLayoutMode <= kLastTwoPageMode; }

bool IsTwoPageSheet(const OEMDEV& s, BOOL landscape) {
  if (IsBooklet(s)) return true;
  if (s.bLayout == 0) return false;
  const BYTE mode = s.nLayoutMode;
  return mode <= 1 || (landscape && (mode == 2 || mode == 3)) || (!landscape && (mode == 4 || mode == 5));
}

bool UsesColourPictures(const OEMDEV& s) { return s.nColorMode == 0 || s.nColorMode == 2; }

bool TwoColorLegend(BYTE select, WORD* image, WORD* mask) {
  if (select >= sizeof(kLegends) / sizeof(kLegends[0])) return false;
  *image = kLegends[select].image;
  *mask = kLegends[select].mask;
  return true;
}

POINT CentredIn(const RECT& r, LONG cx, LONG cy) {
  return POINT{r.left + (r.right - r.left) / 2 - cx / 2, r.top + (r.bottom - r.top) / 2 - cy / 2};
}

}  // namespace vx::dproc
