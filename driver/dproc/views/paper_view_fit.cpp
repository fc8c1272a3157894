// The sheet of the paper view in the room the caption leaves below it. A
// sheet that fits is drawn at its own size where the layers' rules put it,
// moved into the room when its shadow or fanned pages would leave it, and
// left or up off the copies badge in the room's corner when it would lie
// under it. A sheet taller or wider than the room (the caption's font may
// leave less than the sheet needs), or one that cannot move off the badge,
// is drawn with everything on it at its own size onto two scratch bitmaps,
// one white and one black, and shrunk into the room (left of the badge when
// it must): the two give what was drawn and where it was drawn (the mask),
// so the shrunk sheet lies over the view's background as the pictures' own
// masks would lay it. Shrinking averages the colours of each block, so thin
// lines and the sheet's edge stay; the mask keeps every block where
// something was drawn. The page numbers are left off the canvases and drawn
// at their own size on the shrunk frame: a figure a few pixels wide loses
// its shape in any shrink.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include <plat/muldiv.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

// The marks that reach past the sheet (the lifting corner, the folded
// booklet page) stay within this many pixels of it.
constexpr LONG kReach = 8;
// D AND NOT S: what was drawn, without the places nothing was drawn.
constexpr DWORD kDrawnOnly = 0x00220326;
// A shrunk sheet keeps this gap to the edges of the room, as the caption
// keeps one above it; it also takes up the stretch's rounding. Any sheet
// keeps it to the copies badge.
constexpr LONG kGap = 2;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

RECT Room(const PaperViewFrame& view) {
  const RECT& i = view.inner;
  return RECT{i.left, std::min(i.top + view.captionBand, i.bottom), i.right, i.bottom};
}

// `at` moved as little as needed for `size` to lie inside `room`.
POINT Inside(const RECT& room, POINT at, SIZE size) {
  at.x = std::max(room.left, std::min(at.x, room.right - size.cx));
  at.y = std::max(room.top, std::min(at.y, room.bottom - size.cy));
  return at;
}

// `at` moved left, else up, as little as keeps `size` at it a gap clear of
// the copies badge while it stays inside `room`; nothing when neither does.
std::optional<POINT> ClearOfBadge(const RECT& badge, const RECT& room, POINT at, SIZE size) {
  const RECT place{at.x, at.y, at.x + size.cx, at.y + size.cy};
  if (IsEmptyRect(CommonRect(place, badge))) return at;
  if (badge.left - kGap - size.cx >= room.left) return POINT{badge.left - kGap - size.cx, at.y};
  if (badge.top - kGap - size.cy >= room.top) return POINT{at.x, badge.top - kGap - size.cy};
  return std::nullopt;
}

// The part of `room` left of the badge, where any sheet clears it.
RECT LeftOfBadge(const RECT& room, const RECT& badge) {
  if (IsEmptyRect(badge)) return room;
  return RECT{room.left, room.top, std::min(room.right, badge.left - kGap), room.bottom};
}

struct Scale {
  LONG num, den;
  LONG Of(LONG v) const { return MulDiv(v, num, den); }
};

// The larger scale up to 1 that brings `size` into `room`.
Scale FitScale(SIZE size, const RECT& room) {
  if (size.cx <= Width(room) && size.cy <= Height(room)) return Scale{1, 1};
  if (LONGLONG(Width(room)) * size.cy < LONGLONG(Height(room)) * size.cx) return Scale{Width(room), size.cx};
  return Scale{Height(room), size.cy};
}

// A memory bitmap like the view's, filled with `colour`.
class Scratch {
 public:
  Scratch(HDC like, LONG width, LONG height, int colour) : dc_(CreateCompatibleDC(like)) {
    bitmap_ = dc_ != nullptr ? CreateCompatibleBitmap(like, width, height) : nullptr;
    if (bitmap_ == nullptr) return;
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(colour)));
    SetStretchBltMode(dc_, BLACKONWHITE);
  }
  ~Scratch() {
    if (bitmap_ != nullptr) SelectObject(dc_, old_), DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  bool Ready() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

void DrawSheetAndMarks(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, POINT at) {
  PaperView_DrawSheet(dc, view, sheet, pair, at);
  PaperView_DrawOnSheet(dc, view);
}

// The sheet with layers 3 to 13 but the page numbers at its own size
// `kReach` pixels in from the corner of both canvases; afterwards `mask` is
// black where something was drawn and white elsewhere. S, A, F and M of the
// sheet on the canvases.
PaperViewFrame Compose(const Scratch& on_white, const Scratch& mask, SIZE canvas, const PaperViewFrame& view,
                       const SheetPicture& sheet, const PicturePair& pair) {
  PaperViewFrame on_canvas = view;
  on_canvas.numbersApart = TRUE;
  DrawSheetAndMarks(on_white.dc(), on_canvas, sheet, pair, POINT{kReach, kReach});
  DrawSheetAndMarks(mask.dc(), on_canvas, sheet, pair, POINT{kReach, kReach});
  BitBlt(mask.dc(), 0, 0, canvas.cx, canvas.cy, on_white.dc(), 0, 0, SRCINVERT);
  return on_canvas;
}

// The canvases shrunk by `scale` with their corner at `corner` of `dc`: the
// drawn pixels over the view where the mask keeps them; `drawn_view` gets
// the sheet's frame and marks on the canvases. False when the scratch
// bitmaps cannot be made (nothing drawn).
bool DrawShrunk(HDC dc, const PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair,
                SIZE canvas, Scale scale, POINT corner, PaperViewFrame* drawn_view) {
  Scratch on_white(dc, canvas.cx, canvas.cy, WHITE_BRUSH), mask(dc, canvas.cx, canvas.cy, BLACK_BRUSH);
  const SIZE shown{scale.Of(canvas.cx), scale.Of(canvas.cy)};
  Scratch drawn(dc, shown.cx, shown.cy, BLACK_BRUSH);
  if (!on_white.Ready() || !mask.Ready() || !drawn.Ready()) return false;
  *drawn_view = Compose(on_white, mask, canvas, view, sheet, pair);
  // The colours of each block averaged: a one-pixel line stays.
  SetStretchBltMode(drawn.dc(), HALFTONE);
  StretchBlt(drawn.dc(), 0, 0, shown.cx, shown.cy, on_white.dc(), 0, 0, canvas.cx, canvas.cy, SRCCOPY);
  SetStretchBltMode(drawn.dc(), BLACKONWHITE);
  StretchBlt(drawn.dc(), 0, 0, shown.cx, shown.cy, mask.dc(), 0, 0, canvas.cx, canvas.cy, kDrawnOnly);
  const int mode = SetStretchBltMode(dc, BLACKONWHITE);
  StretchBlt(dc, corner.x, corner.y, shown.cx, shown.cy, mask.dc(), 0, 0, canvas.cx, canvas.cy, SRCAND);
  SetStretchBltMode(dc, mode);
  BitBlt(dc, corner.x, corner.y, shown.cx, shown.cy, drawn.dc(), 0, 0, SRCPAINT);
  return true;
}

// The sheet drawn shrunk by `scale` with its corner at `at`, and its page
// numbers at their own size in the shrunk frame; S, A (by the margins of
// `shrunk`), F and M as shown.
void DrawShrunkAt(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, SIZE size,
                  Scale scale, const SheetPicture& shrunk, POINT at) {
  const SIZE canvas{size.cx + 2 * kReach, size.cy + 2 * kReach};
  const LONG reach = scale.Of(kReach);
  PaperViewFrame drawn;
  if (!DrawShrunk(dc, view, sheet, pair, canvas, scale, POINT{at.x - reach, at.y - reach}, &drawn)) return;
  PaperView_SetSheet(view, shrunk, RECT{at.x, at.y, at.x + scale.Of(size.cx), at.y + scale.Of(size.cy)});
  // The sheet's corner on the canvases lands at `at`, and its far corner at
  // the far corner of S: the frame and the marks map alike.
  const auto map = [&](const RECT& r) {
    if (IsEmptyRect(r)) return RECT{};
    return RECT{at.x + scale.Of(r.left - kReach), at.y + scale.Of(r.top - kReach), at.x + scale.Of(r.right - kReach),
                at.y + scale.Of(r.bottom - kReach)};
  };
  view.frame = map(drawn.frame);
  view.marks = map(drawn.marks);
  PaperView_DrawPageNumbers(dc, &view.frame, view.settings, view.landscape);
}

// The sheet shrunk into `room` less the gap, clear of the badge: moved off
// it, or else shrunk into the room left of it.
void FitShrunk(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, SIZE size,
               const RECT& room) {
  const RECT spare{room.left + kGap, room.top + kGap, room.right - kGap, room.bottom - kGap};
  for (const RECT& within : {spare, LeftOfBadge(spare, view.badge)}) {
    if (Width(within) <= 0 || Height(within) <= 0) return;
    const Scale scale = FitScale(size, within);
    SheetPicture shrunk = sheet;
    for (LONG& m : shrunk.margin) m = scale.Of(m);
    const SIZE shown{scale.Of(size.cx), scale.Of(size.cy)};
    const POINT place = Inside(within, PaperView_SheetPlace(within, shrunk, shown), shown);
    if (const std::optional<POINT> at = ClearOfBadge(view.badge, within, place, shown))
      return DrawShrunkAt(dc, view, sheet, pair, size, scale, shrunk, *at);
  }
}

}  // namespace

void PaperView_FitSheet(HDC dc, PaperViewFrame& view) {
  view.sheet = view.area = view.marks = RECT{};
  view.landscape = FALSE;
  const SheetPicture sheet = PaperView_ChooseSheet(*view.settings);
  if (sheet.image == 0) return;
  const PicturePair pair(sheet.image, sheet.mask);
  if (!pair.Loaded()) return;
  const RECT room = Room(view);
  const SIZE size{pair.image.Width(), pair.image.Height()};
  std::optional<POINT> at;
  if (size.cx <= Width(room) && size.cy <= Height(room))
    at = ClearOfBadge(view.badge, room, Inside(room, PaperView_SheetPlace(room, sheet, size), size), size);
  if (at) DrawSheetAndMarks(dc, view, sheet, pair, *at);
  else FitShrunk(dc, view, sheet, pair, size, room);
  if (view.sheet.right > view.sheet.left) PaperView_DrawBookletIcon(dc, &view.sheet, view.settings, view.landscape);
}

}  // namespace vx::dproc
