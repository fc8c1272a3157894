// The sheet of the paper view in the room the caption leaves below it. A
// sheet that fits is drawn at its own size where the layers' rules put it,
// moved into the room when its shadow or fanned pages would leave it. A
// sheet taller or wider than the room (the caption's font may leave less
// than the sheet needs) is drawn with everything on it at its own size onto
// two scratch bitmaps, one white and one black, and shrunk into the room:
// the two give what was drawn and where it was drawn (the mask), so the
// shrunk sheet lies over the view's background as the pictures' own masks
// would lay it. Shrinking averages the colours of each block, so thin lines,
// the sheet's edge and the white strokes of the page numbers stay; the mask
// keeps every block where something was drawn.
#include <algorithm>
#include <cstdlib>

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
// keeps one above it; it also takes up the stretch's rounding.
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

struct Scale {
  LONG num, den;
  LONG Of(LONG v) const { return MulDiv(v, num, den); }
};

// The larger scale below 1 that brings `size` into `room`.
Scale FitScale(SIZE size, const RECT& room) {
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

// The sheet with layers 3 to 13 at its own size `kReach` pixels in from the
// corner of both canvases; afterwards `mask` is black where something was
// drawn and white elsewhere.
void Compose(const Scratch& on_white, const Scratch& mask, SIZE canvas, const PaperViewFrame& view,
             const SheetPicture& sheet, const PicturePair& pair) {
  PaperViewFrame on_canvas = view;  // S, A and F of the sheet on the canvas
  DrawSheetAndMarks(on_white.dc(), on_canvas, sheet, pair, POINT{kReach, kReach});
  DrawSheetAndMarks(mask.dc(), on_canvas, sheet, pair, POINT{kReach, kReach});
  BitBlt(mask.dc(), 0, 0, canvas.cx, canvas.cy, on_white.dc(), 0, 0, SRCINVERT);
}

// The canvases shrunk by `scale` with their corner at `corner` of `dc`: the
// drawn pixels over the view where the mask keeps them. False when the
// scratch bitmaps cannot be made (nothing drawn).
bool DrawShrunk(HDC dc, const PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair,
                SIZE canvas, Scale scale, POINT corner) {
  Scratch on_white(dc, canvas.cx, canvas.cy, WHITE_BRUSH), mask(dc, canvas.cx, canvas.cy, BLACK_BRUSH);
  const SIZE shown{scale.Of(canvas.cx), scale.Of(canvas.cy)};
  Scratch drawn(dc, shown.cx, shown.cy, BLACK_BRUSH);
  if (!on_white.Ready() || !mask.Ready() || !drawn.Ready()) return false;
  Compose(on_white, mask, canvas, view, sheet, pair);
  // The colours of each block averaged: a one-pixel white stroke on black
  // (a page number) stays as a one-pixel dark line on white does.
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

// The sheet shrunk into `room` less the gap; S and A as shown.
void FitShrunk(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, SIZE size,
               const RECT& room) {
  const RECT spare{room.left + kGap, room.top + kGap, room.right - kGap, room.bottom - kGap};
  if (Width(spare) <= 0 || Height(spare) <= 0) return;
  const Scale scale = FitScale(size, spare);
  SheetPicture shrunk = sheet;
  for (LONG& m : shrunk.margin) m = scale.Of(m);
  const SIZE shown{scale.Of(size.cx), scale.Of(size.cy)};
  const POINT at = Inside(spare, PaperView_SheetPlace(spare, shrunk, shown), shown);
  const SIZE canvas{size.cx + 2 * kReach, size.cy + 2 * kReach};
  const LONG reach = scale.Of(kReach);
  if (DrawShrunk(dc, view, sheet, pair, canvas, scale, POINT{at.x - reach, at.y - reach}))
    PaperView_SetSheet(view, shrunk, RECT{at.x, at.y, at.x + shown.cx, at.y + shown.cy});
}

}  // namespace

void PaperView_FitSheet(HDC dc, PaperViewFrame& view) {
  view.sheet = view.area = RECT{};
  view.landscape = FALSE;
  const SheetPicture sheet = PaperView_ChooseSheet(*view.settings);
  if (sheet.image == 0) return;
  const PicturePair pair(sheet.image, sheet.mask);
  if (!pair.Loaded()) return;
  const RECT room = Room(view);
  const SIZE size{pair.image.Width(), pair.image.Height()};
  if (size.cx <= Width(room) && size.cy <= Height(room)) {
    DrawSheetAndMarks(dc, view, sheet, pair, Inside(room, PaperView_SheetPlace(room, sheet, size), size));
  } else {
    FitShrunk(dc, view, sheet, pair, size, room);
  }
  if (view.sheet.right > view.sheet.left) PaperView_DrawBookletIcon(dc, &view.sheet, view.settings, view.landscape);
}

}  // namespace vx::dproc
