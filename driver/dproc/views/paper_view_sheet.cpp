// Layers 1 and 3 of the paper view: the tiled background with the two-colour
// legend, and the sheet picture (ordinary sheet, booklet, poster grid or
// perfect-bound book) the settings choose, with its place in the room below
// the caption's band.
#include <algorithm>
#include <cstdlib>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

constexpr WORD kBackgroundTile = 204;
constexpr WORD kPortraitSheet = 213, kLandscapeSheet = 215;  // masks at id + 1
constexpr LONG kLegendX = 15;

LONG Width(const RECT& r) { return std::abs(r.right - r.left); }
LONG Height(const RECT& r) { return std::abs(r.bottom - r.top); }

bool OneOrThree(int k) { return k == 1 || k == 3; }

SheetPicture Sheet(BOOL landscape) {
  SheetPicture c;
  c.landscape = landscape;
  c.image = landscape ? kLandscapeSheet : kPortraitSheet;
  c.mask = WORD(c.image + 1);
  return c;
}

// Poster grids: the lower id of a pair is the mask.
SheetPicture Poster(const OEMDEV& s) {
  SheetPicture c;
  c.landscape = s.nOrientation != 1;
  const WORD first = s.nPosterMarginLine != 0 ? (c.landscape ? 529 : 535) : (c.landscape ? 9976 : 9982);
  c.mask = WORD(first + 2 * (s.nNup - 7));
  c.image = WORD(c.mask + 1);
  return c;
}

// The perfect-bound book that replaces the ordinary sheet, by binding edge.
SheetPicture Book(BOOL landscape, BYTE binding) {
  SheetPicture c;
  c.landscape = landscape;
  const auto in = [binding](std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), binding) != codes.end();
  };
  if (landscape) {
    if (binding <= 7 || in({11, 14, 15, 16, 17})) c.image = 9968, c.margin[2] = 30, c.margin[3] = 0;
  } else if (in({1, 3, 5, 7, 16})) {
    c.image = 9974, c.margin[2] = 10, c.margin[3] = 30;
  } else if (in({0, 2, 4, 6, 10, 14, 15, 17})) {
    c.image = 9972, c.margin[2] = 0, c.margin[3] = 30;
  }
  c.mask = c.image != 0 ? WORD(c.image + 1) : 0;
  return c;
}

SheetPicture OrdinarySheet(const OEMDEV& s) {
  const bool one_or_three = OneOrThree(NupKind(s));
  BOOL landscape;
  if (IsTwoPageLayout(s)) {
    landscape = s.nOrientation == 1 ? !one_or_three : one_or_three;
  } else if (s.nOrientation == 1) {
    landscape = one_or_three;
  } else if (s.nOrientation == 2) {
    landscape = !one_or_three;
  } else {
    return SheetPicture{};
  }
  return s.bMusenToji != 0 ? Book(landscape, s.nBinding) : Sheet(landscape);
}

}  // namespace

SheetPicture PaperView_ChooseSheet(const OEMDEV& s) {
  const bool one_or_three = OneOrThree(NupKind(s));
  if (IsBooklet(s)) {
    if (s.nOrientation == 1) return Sheet(!one_or_three);
    if (s.nOrientation == 2) return Sheet(one_or_three);
    return SheetPicture{};
  }
  if (IsPoster(s)) return Poster(s);
  return OrdinarySheet(s);
}

namespace {

// Legends only where the sheet has an orientation, or on two pages of a
// sheet that is not a booklet.
void DrawLegend(HDC dc, const RECT& inner, LONG band, const OEMDEV& s) {
  WORD image = 0, mask = 0;
  if (s.nColorMode != 2 || !TwoColorLegend(s.nSelectTwoColors, &image, &mask)) return;
  const bool two_pages = IsTwoPageLayout(s) && !IsBooklet(s);
  if (s.nOrientation != 1 && s.nOrientation != 2 && !two_pages) return;
  const int k = NupKind(s);
  const LONG m = two_pages && s.nOrientation == 1 && OneOrThree(k) ? 0 : 4;
  const PicturePair legend(image, mask);
  if (!legend.Loaded()) return;
  legend.Draw(dc, kLegendX, inner.top + band + (Height(inner) + m - band) / 2);
}

}  // namespace

void PaperView_DrawBackground(HDC dc, const PaperViewFrame& view) {
  const RECT& inner = view.inner;
  const ViewPicture tile(kBackgroundTile);
  if (tile.Loaded() && tile.Width() > 0 && tile.Height() > 0) {
    for (LONG y = inner.top; y < inner.bottom; y += tile.Height())
      for (LONG x = inner.left; x < inner.right; x += tile.Width())
        tile.Draw(dc, x, y, SRCCOPY, std::min(tile.Width(), inner.right - x), std::min(tile.Height(), inner.bottom - y));
  }
  DrawLegend(dc, inner, view.captionBand, *view.settings);
}

POINT PaperView_SheetPlace(const RECT& room, const SheetPicture& sheet, SIZE size) {
  const LONG* m = sheet.margin;
  return POINT{room.left + (Width(room) + m[2] - size.cx - m[0]) / 2,
               room.top + (Height(room) + m[3] - size.cy - m[1]) / 2};
}

void PaperView_DrawSheet(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, POINT at) {
  pair.Draw(dc, at.x, at.y);
  PaperView_SetSheet(view, sheet, RECT{at.x, at.y, at.x + pair.image.Width(), at.y + pair.image.Height()});
}

void PaperView_SetSheet(PaperViewFrame& view, const SheetPicture& sheet, const RECT& place) {
  const LONG* m = sheet.margin;
  view.sheet = place;
  view.area = RECT{place.left + m[0], place.top + m[1], place.right - m[2], place.bottom - m[3]};
  view.landscape = sheet.landscape;
}

}  // namespace vx::dproc
