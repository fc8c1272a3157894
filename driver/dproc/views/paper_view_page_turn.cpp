// Layer 13 of the paper view: on a two-sided sheet, the corner lifting at
// the edge opposite the binding, showing the back page.
#include <vx/sheet_geometry.h>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

constexpr BYTE kDuplex = 2;
constexpr int kNoCorner = -1;

// The corner's position code g: 0-3 on a portrait or landscape sheet with
// the long edges, 4-7 with the short ones (the four-edge codes).
int CornerCode(const OEMDEV& s, BOOL landscape) {
  int g = kNoCorner;
  const BYTE edge = GetEffectiveBindingEdge(ModuleDeviceModel(), s.nOrientation, &s);
  switch (edge) {
    case 10: g = landscape ? 2 : 0; break;
    case 11: g = landscape ? 4 : 6; break;
    case kBindingLeft: g = landscape ? 4 : 0; break;
    case kBindingRight: g = landscape ? 5 : 1; break;
    case kBindingTop: g = landscape ? 2 : 6; break;
    default: g = edge; break;
  }
  if (IsDriverBooklet(s)) {
    switch (s.nBookletOrder) {
      case 1: g = landscape ? 4 : 0; break;
      case 2: g = landscape ? 5 : 1; break;
      case 3: g = landscape ? 2 : 6; break;
      case 4: g = landscape ? 3 : 7; break;
      default: break;
    }
  }
  return g >= 0 && g <= 7 ? g : kNoCorner;
}

// The side of the sheet the corner lifts at is the position code's g % 4.
enum class Side { kRight, kLeft, kBottom, kTop };

struct Corner {
  WORD colour, grey;
};
// By side, the pictures of a portrait sheet and of a landscape one, each as
// long as that side of its sheet. The sheet drawn chooses, whatever
// orientation the edge's code was given for (a portrait document's edge on
// the landscape sheet of its two pages or of its booklet).
constexpr Corner kPortraitCorners[4] = {{425, 11008}, {423, 11006}, {429, 11010}, {427, 11050}};
constexpr Corner kLandscapeCorners[4] = {{417, 11002}, {415, 11000}, {421, 11004}, {419, 11048}};

// The picture reaches past A by the sheet's shadow on its outer side.
POINT Place(const RECT& a, Side side, LONG cx, LONG cy) {
  switch (side) {
    case Side::kRight: return POINT{a.right - cx + 6, a.top - 2};
    case Side::kBottom: return POINT{a.left - 2, a.bottom - cy + 6};
    case Side::kTop: return POINT{a.left - 2, a.top - 4};
    default: return POINT{a.left - 2, a.top - 2};
  }
}

}  // namespace

RECT PaperView_DrawPageTurn(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape) {
  if (area == nullptr || settings == nullptr) return RECT{};
  const OEMDEV& s = *settings;
  if (s.nDuplex != kDuplex && !IsBooklet(s)) return RECT{};
  const int g = CornerCode(s, landscape);
  if (g == kNoCorner) return RECT{};
  const Side side = static_cast<Side>(g % 4);
  const Corner& corner = (landscape ? kLandscapeCorners : kPortraitCorners)[g % 4];
  const RECT a = *area;
  return DrawMaskedPair(dc, UsesColourPictures(s) ? corner.colour : corner.grey,
                        [&](LONG cx, LONG cy) { return Place(a, side, cx, cy); });
}

}  // namespace vx::dproc
