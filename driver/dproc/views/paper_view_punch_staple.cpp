// Layers 11 and 12 of the paper view: the strip of punch holes and the
// staples along the binding edge, or on the fold of a booklet.
//
// Punching with binding codes 10 and 11 chooses a strip but no place on the
// sheet, and draws nothing. On four-edge models the holes lie along the
// bound edge where its bar lies, and the staples of edge 0 at the left end
// of A', those of edge 5 at the right end, so that the sheet shows what the
// job asks.
#include <optional>

#include <vx/sheet_geometry.h>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

constexpr BYTE kCentreStapleMode = 8;

// A strip cx wide at the top of A', at its left or right end.
POINT TopCorner(const RECT& inner, bool right, LONG cx) {
  return POINT{right ? inner.right - cx : inner.left, inner.top};
}

// ---- Punch holes ----------------------------------------------------------------------

// The 2-hole picture of each strip; 3 and 4 holes follow in steps of 4.
WORD TwoHoles(EdgeStrip strip) {
  switch (strip) {
    case EdgeStrip::kLongAcross: return 10008;
    case EdgeStrip::kLongDown: return 10010;
    case EdgeStrip::kShortAcross: return 10020;
    case EdgeStrip::kShortDown: return 10022;
    default: return 0;
  }
}

EdgeStrip PunchStrip(BYTE edge, BOOL landscape) {
  switch (edge) {
    case 10: return landscape ? EdgeStrip::kLongAcross : EdgeStrip::kLongDown;
    case 11: return landscape ? EdgeStrip::kShortAcross : EdgeStrip::kShortDown;
    case kBindingAutomatic:
    case kBindingLeft:
    case kBindingRight: return landscape ? EdgeStrip::kShortDown : EdgeStrip::kLongDown;
    case kBindingTop: return landscape ? EdgeStrip::kLongAcross : EdgeStrip::kShortAcross;
    default: return EdgeStrip::kNone;
  }
}

// The strip and its place: on four-edge models along the bound edge, on
// others by the effective edge, placed by the binding code as set (codes 10
// and 11 have no place).
EdgePlace PunchPlace(const OEMDEV& s, BOOL landscape) {
  if (IsFourEdgeBindingModel()) return FourEdgePlace(s.nBinding, landscape);
  const EdgeStrip strip = PunchStrip(GetEffectiveBindingEdge(ModuleDeviceModel(), s.nOrientation, &s), landscape);
  switch (s.nBinding) {
    case kBindingRight: return {strip, EdgeCorner::kRightTop};
    case kBindingAutomatic:
    case kBindingLeft:
    case kBindingTop: return {strip, EdgeCorner::kLeftTop};
    default: return {EdgeStrip::kNone, EdgeCorner::kLeftTop};
  }
}

// Holes of the nPunchNum code on a strip across the sheet or down it; 0
// for a code that strip does not show.
int Holes(BYTE code, bool across) {
  switch (code) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 6: return across ? 2 : 0;
    case 9: return across ? 3 : 0;
    case 12: return across ? 4 : 0;
    case 4: case 5: return across ? 0 : 2;
    case 7: case 8: return across ? 0 : 3;
    case 10: case 11: return across ? 0 : 4;
    default: return 0;
  }
}

// ---- Staples --------------------------------------------------------------------------

struct Staple {
  WORD image;
  POINT offset;
};

// Staples on the fold of a booklet: the pair and its offset from A's centre.
std::optional<Staple> BookletStaple(const OEMDEV& s, BOOL landscape) {
  if (IsDriverBooklet(s)) {
    if (landscape) return s.nBookletOrder == 2 ? Staple{10006, {5, 0}} : Staple{10004, {-4, 0}};
    return s.nBookletOrder == 4 ? Staple{11064, {0, 5}} : Staple{10002, {0, -4}};
  }
  if (!landscape) return Staple{10002, {0, -4}};
  switch (GetEffectiveBindingEdge(ModuleDeviceModel(), s.nOrientation, &s)) {
    case kBindingAutomatic:
    case kBindingLeft:
    case kBindingTop: return Staple{10004, {-4, 0}};
    case kBindingRight: return Staple{10006, {5, 0}};
    default: return std::nullopt;
  }
}

// The staple strip by effective edge and nStapleMode; 0 for none.
WORD EdgeStaple(BYTE edge, BYTE mode, BOOL landscape) {
  const auto is = [mode](BYTE a, BYTE b) { return mode == a || mode == b; };
  switch (edge) {
    case 0:
    case kBindingAutomatic:
    case kBindingLeft:
      if (is(1, 3)) return landscape ? 9988 : 9990;
      if (is(2, 5)) return landscape ? 10004 : 9998;
      return 0;
    case 2: return landscape && mode == 4 ? 9992 : 0;
    case 5:
    case kBindingRight:
      if (is(1, 4)) return landscape ? 9992 : 9994;
      if (is(2, 6)) return landscape ? 10006 : 10000;
      return 0;
    case 6: return !landscape && mode == 3 ? 9988 : 0;
    case kBindingTop:
      if (is(1, 3)) return landscape ? 9988 : 9990;
      if (is(2, 7)) return landscape ? 9996 : 10002;
      if (mode == 4) return landscape ? 9992 : 9994;
      return 0;
    default: return 0;
  }
}

// Whether the strip of an edge and mode goes to the right end of A'.
bool EdgeStapleAtRight(BYTE edge, BYTE mode, BOOL landscape) {
  switch (edge) {
    case kBindingTop: return mode == 4 && !landscape;
    case 2:
    case 5:
    case kBindingRight: return true;
    default: return false;
  }
}

RECT DrawCentreStaples(HDC dc, const RECT& inner, BOOL landscape) {
  return DrawMaskedPair(dc, landscape ? 10004 : 10002, [&](LONG cx, LONG cy) {
    if (landscape) return POINT{inner.left + (inner.right - inner.left) / 2 - cx / 2, inner.top};
    return POINT{inner.left, inner.top + (inner.bottom - inner.top) / 2 - cy / 2};
  });
}

}  // namespace

RECT PaperView_DrawPunch(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape) {
  if (area == nullptr || settings == nullptr) return RECT{};
  const OEMDEV& s = *settings;
  if (IsBooklet(s) || s.bMusenToji != 0 || s.bPunch == 0) return RECT{};
  const EdgePlace place = PunchPlace(s, landscape);
  if (place.strip == EdgeStrip::kNone) return RECT{};
  const int holes = Holes(s.nPunchNum, place.strip == EdgeStrip::kLongAcross || place.strip == EdgeStrip::kShortAcross);
  if (holes == 0) return RECT{};
  const RECT inner = InnerArea(*area);
  return DrawMaskedPair(dc, WORD(TwoHoles(place.strip) + 4 * (holes - 2)),
                 [&](LONG cx, LONG cy) { return AtCorner(inner, place.corner, cx, cy); });
}

RECT PaperView_DrawStaple(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape) {
  if (area == nullptr || settings == nullptr) return RECT{};
  const OEMDEV& s = *settings;
  if (s.bMusenToji != 0 || (s.bStaple == 0 && s.bCenterStapleFold == 0)) return RECT{};
  const RECT a = *area, inner = InnerArea(a);
  if (IsBooklet(s)) {
    const std::optional<Staple> staple = BookletStaple(s, landscape);
    if (!staple) return RECT{};
    return DrawMaskedPair(dc, staple->image, [&](LONG cx, LONG cy) {
      const POINT centre = CentredIn(a, cx, cy);
      return POINT{centre.x + staple->offset.x, centre.y + staple->offset.y};
    });
  }
  if (s.bStaple == 0 || s.nStapleMode == kCentreStapleMode) return DrawCentreStaples(dc, inner, landscape);
  const BYTE edge = GetEffectiveBindingEdge(ModuleDeviceModel(), s.nOrientation, &s);
  const WORD image = EdgeStaple(edge, s.nStapleMode, landscape);
  if (image == 0) return RECT{};
  const bool right = EdgeStapleAtRight(edge, s.nStapleMode, landscape);
  return DrawMaskedPair(dc, image, [&](LONG cx, LONG) { return TopCorner(inner, right, cx); });
}

}  // namespace vx::dproc
