// Layers 9, 10 and 14 of the paper view: the folded booklet page over one
// half of the sheet, the bar along the binding edge, and the booklet's
// finishing icon at the left of the preview.
#include <cstdlib>

#include <vx/sheet_geometry.h>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

constexpr BYTE kRightOrder = 2;   // nBookletOrder of a driver booklet bound right
constexpr BYTE kBottomOrder = 4;  // and of a portrait one bound at the bottom
constexpr LONG kIconX = 5;

// A landscape booklet whose pages open from the right (spine on the
// right-hand half's left).
bool BoundRight(const OEMDEV& s) {
  return IsDriverBooklet(s) ? s.nBookletOrder == kRightOrder : s.nBinding == kBindingRight;
}

// A portrait driver booklet whose top half is the back.
bool BoundBottom(const OEMDEV& s) { return IsDriverBooklet(s) && s.nBookletOrder == kBottomOrder; }

// ---- Binding bars -------------------------------------------------------------------

struct Bars {
  WORD thin, thick;
};
constexpr Bars kLongAcross{433, 435}, kLongDown{437, 439}, kShortAcross{441, 443}, kShortDown{445, 447};
constexpr Bars kNoBars{0, 0};

Bars BarsOf(EdgeStrip strip) {
  switch (strip) {
    case EdgeStrip::kLongAcross: return kLongAcross;
    case EdgeStrip::kLongDown: return kLongDown;
    case EdgeStrip::kShortAcross: return kShortAcross;
    case EdgeStrip::kShortDown: return kShortDown;
    default: return kNoBars;
  }
}

struct BarChoice {
  Bars bars;
  EdgeCorner corner;
};

// Four-edge models: the bar of each edge code.
BarChoice FourEdgeBar(const OEMDEV& s, BOOL landscape) {
  switch (s.nBinding) {
    case 10: return {landscape ? kLongAcross : kLongDown, EdgeCorner::kLeftTop};
    case 11: return {landscape ? kShortDown : kShortAcross, EdgeCorner::kLeftTop};
    default: {
      const EdgePlace place = FourEdgePlace(s.nBinding, landscape);
      return {BarsOf(place.strip), place.corner};
    }
  }
}

// Other models: the bar by the effective edge, placed by nBinding.
BarChoice EdgeBar(const OEMDEV& s, BOOL landscape) {
  Bars bars = kNoBars;
  switch (GetEffectiveBindingEdge(ModuleDeviceModel(), s.nOrientation, &s)) {
    case kBindingAutomatic:
    case kBindingLeft:
    case kBindingRight: bars = landscape ? kShortDown : kLongDown; break;
    case kBindingTop: bars = landscape ? kLongAcross : kShortAcross; break;
    default: return {kNoBars, EdgeCorner::kLeftTop};
  }
  return {bars, s.nBinding == kBindingRight ? EdgeCorner::kRightTop : EdgeCorner::kLeftTop};
}

// A booklet's bar lies on the fold, a single AND picture centred in A' and
// moved toward the half the booklet page picture covers.
RECT DrawBookletBar(HDC dc, const RECT& inner, const OEMDEV& s, BOOL landscape) {
  const bool margin = s.bBinding != 0;
  const ViewPicture bar(landscape ? (margin ? 11023 : 11063) : (margin ? 11022 : 11062));
  if (!bar.Loaded()) return RECT{};
  POINT offset{};
  if (landscape) offset = BoundRight(s) ? POINT{4, -2} : POINT{-4, -2};
  else offset = BoundBottom(s) ? POINT{-2, 4} : POINT{-2, -4};
  const POINT at = CentredIn(inner, bar.Width(), bar.Height());
  bar.Draw(dc, at.x + offset.x, at.y + offset.y, SRCAND);
  return MovedRect(bar.InkBounds(), POINT{at.x + offset.x, at.y + offset.y});
}

// ---- Booklet icons --------------------------------------------------------------------

// By row (landscape, landscape bound right, portrait, portrait bound at the
// bottom) and column (plain, stapled, folded, folded and stapled).
constexpr WORD kIcons[4][4] = {
    {11032, 11034, 11036, 11038},
    {11040, 11042, 11044, 11046},
    {11024, 11026, 11028, 11030},
    {11054, 11056, 11058, 11060},
};

int IconRow(const OEMDEV& s, BOOL landscape) {
  if (landscape) return BoundRight(s) ? 1 : 0;
  return BoundBottom(s) ? 3 : 2;
}

int IconColumn(const OEMDEV& s) {
  if ((s.bStaple != 0 && s.bFolding != 0) || s.bCenterStapleFold != 0) return 3;
  if (s.bFolding != 0) return 2;
  return s.bStaple != 0 ? 1 : 0;
}

}  // namespace

RECT PaperView_DrawBookletPage(HDC dc, const RECT* sheet, const RECT* area, const OEMDEV* settings, BOOL landscape) {
  if (sheet == nullptr || area == nullptr || settings == nullptr || !IsBooklet(*settings)) return RECT{};
  struct Page {
    WORD image;
    bool x_half, y_half;
    LONG dx, dy;
  };
  Page page{};
  if (landscape) page = BoundRight(*settings) ? Page{11014, true, false, -3, -2} : Page{11012, false, false, 0, -2};
  else page = BoundBottom(*settings) ? Page{11052, false, true, -2, -3} : Page{11016, false, false, -2, 0};
  const RECT s = *sheet, a = *area;
  // The page's outer edge lifts past the sheet's outline; the sheet hides
  // what would stand off it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, a.left, a.top, a.right, a.bottom);
  const RECT ink = DrawMaskedPair(dc, page.image, [&](LONG, LONG) {
    return POINT{s.left + (page.x_half ? std::abs(s.right - s.left) / 2 : 0) + page.dx,
                 s.top + (page.y_half ? std::abs(s.bottom - s.top) / 2 : 0) + page.dy};
  });
  RestoreDC(dc, saved);
  return CommonRect(ink, a);
}

RECT PaperView_DrawBindingEdge(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape) {
  if (area == nullptr || settings == nullptr || settings->bMusenToji != 0) return RECT{};
  const RECT inner = InnerArea(*area);
  if (IsBooklet(*settings)) return DrawBookletBar(dc, inner, *settings, landscape);
  const BarChoice choice = IsFourEdgeBindingModel() ? FourEdgeBar(*settings, landscape) : EdgeBar(*settings, landscape);
  if (choice.bars.thin == 0) return RECT{};
  const WORD image = settings->bBinding != 0 ? choice.bars.thick : choice.bars.thin;
  return DrawMaskedPair(dc, image, [&](LONG cx, LONG cy) { return AtCorner(inner, choice.corner, cx, cy); });
}

void PaperView_DrawBookletIcon(HDC dc, const RECT* sheet, const OEMDEV* settings, BOOL landscape) {
  if (sheet == nullptr || settings == nullptr || !IsBooklet(*settings)) return;
  const WORD image = kIcons[IconRow(*settings, landscape)][IconColumn(*settings)];
  const LONG top = sheet->top;
  DrawMaskedPair(dc, image, [&](LONG, LONG) { return POINT{kIconX, top}; });
}

}  // namespace vx::dproc
