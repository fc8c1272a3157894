// Layers 4 to 6 of the paper view: the document content picture (by N-up
// kind, two-page row and scale), the overlay corner marks, and the page
// frame with the N-up grid.
#include <dproc/consistency_rules.h>
#include <dproc/settings_view.h>

#include "paper_view_layers.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

// Picks numbered pictures by the settings and draws them over the sheet area: the content, the
// overlay marks, then the frame and grid. ContentRow and ContentColumn, together with the N-up
// kind, select the content picture; the values of this enum are table offsets, so their order must
// match the columns of kContent. PaperView_DrawOnSheet calls the three drawing functions in that
// order, and the last one also leaves the frame's rectangle in the view for the page numbers drawn
// afterwards.
enum Column { kNormal = 0, kEnlarged = 1, kReduced = 2 };

// Rows 0 and 1 by N-up kind: colour landscape, colour portrait, grey
// landscape, grey portrait, each normal, enlarged, reduced.
constexpr WORD kContent[6][4][3] = {
    {{219, 247, 231}, {217, 246, 230}, {259, 283, 271}, {260, 284, 272}},
    {{221, 249, 237}, {220, 248, 236}, {261, 285, 273}, {262, 286, 274}},
    {{223, 251, 239}, {222, 250, 238}, {263, 287, 275}, {264, 288, 276}},
    {{225, 253, 241}, {224, 252, 240}, {265, 289, 277}, {266, 290, 278}},
    {{227, 255, 243}, {226, 254, 242}, {267, 291, 279}, {268, 292, 280}},
    {{229, 258, 245}, {228, 256, 244}, {269, 293, 281}, {270, 294, 282}},
};
// Two-page rows 2 to 7: base + 18 k + 3 (row - 2) + column.
constexpr WORD kTwoPageColour = 551, kTwoPageGrey = 659;

// A booklet outranks the layout mode. Modes 2 to 5 each count in one orientation; in the other
// they fall through to the ordinary rows 0 and 1.
int ContentRow(const OEMDEV& s, BOOL landscape) {
  if (IsBooklet(s)) return landscape ? 2 : 3;
  if (s.bLayout != 0) {
    switch (s.nLayoutMode) {
      case 0:
      case 1: return landscape ? 2 : 3;
      case 2: if (landscape) return 4; break;
      case 3: if (landscape) return 5; break;
      case 4: if (!landscape) return 6; break;
      case 5: if (!landscape) return 7; break;
      default: break;
    }
  }
  return landscape ? 0 : 1;
}

Column ContentColumn(const PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  if (s.bScaleAuto != 0) return kNormal;
  // The scale is judged against the zoom that fits the paper, not against 100: with a fit of 70, a
  // scale of 80 is enlarged and 60 reduced.
  const LONG fit = CalcFitToPaperZoom(GetPageDevMode(view.context), &s, 0);
  return s.nScale > fit ? kEnlarged : s.nScale < fit ? kReduced : kNormal;
}

WORD ContentPicture(const PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  const int k = NupKind(s), row = ContentRow(s, view.landscape), column = ContentColumn(view);
  const bool colour = UsesColourPictures(s);
  // Kind 1, row 4, reduced, in colour is 551 + 18 + 6 + 2 = 577. Six kinds of 18 pictures fill the
  // colour block, so the grey one starts at 551 + 108 = 659.
  if (row >= 2) return WORD((colour ? kTwoPageColour : kTwoPageGrey) + 18 * k + 3 * (row - 2) + column);
  return kContent[k][(colour ? 0 : 2) + row][column];
}

// Grids by N-up kind 1 to 5: ordinary landscape and portrait, two-page
// landscape and portrait.
constexpr WORD kGrids[5][4] = {
    {297, 298, 334, 337}, {299, 300, 339, 340}, {301, 302, 341, 342}, {303, 304, 343, 344}, {305, 306, 345, 346},
};

}  // namespace

void PaperView_DrawContent(HDC dc, const PaperViewFrame& view) {
  const ViewPicture content(ContentPicture(view));
  if (!content.Loaded()) return;
  const POINT at = CentredIn(view.area, content.Width(), content.Height());
  // A poster is ANDed, so what was drawn before shows through its white parts; other content
  // replaces it.
  content.Draw(dc, at.x, at.y, IsPoster(*view.settings) ? SRCAND : SRCCOPY);
}

void PaperView_DrawOverlayMark(HDC dc, const PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  const RECT& a = view.area;
  if (!IsBooklet(s)) {
    const ViewPicture marks(view.landscape ? 331 : 332);
    if (!marks.Loaded()) return;
    const POINT at = CentredIn(a, marks.Width(), marks.Height());
    marks.Draw(dc, at.x, at.y, SRCAND);
    return;
  }
  const PicturePair marks(view.landscape ? 11020 : 11018, view.landscape ? 11021 : 11019);
  if (!marks.Loaded()) return;
  const LONG w = a.right - a.left, h = a.bottom - a.top;
  POINT at = CentredIn(a, marks.image.Width(), marks.image.Height());
  if (view.landscape) {
    const bool first_half = IsDriverBooklet(s) ? s.nBookletOrder == 2 : s.nBinding == 16;
    // A quarter of the width leads from the sheet's centre to a half's centre, less 4 toward the
    // fold: a width of 200 moves the marks by 46. In a driver booklet they land on the half the
    // booklet page picture leaves free.
    at.x += first_half ? 4 - w / 4 : w / 4 - 4;
  } else {
    const bool first_half = IsDriverBooklet(s) && s.nBookletOrder == 4;
    at.y += first_half ? 4 - h / 4 : h / 4 - 4;
  }
  marks.Draw(dc, at.x, at.y);
}

void PaperView_DrawFrameAndGrid(HDC dc, PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  const bool two_pages = IsTwoPageSheet(s, view.landscape);
  const int k = NupKind(s);
  const ViewPicture frame(two_pages ? (view.landscape ? 348 : 350) : (view.landscape ? 295 : 296));
  const POINT at = CentredIn(view.area, frame.Width(), frame.Height());
  // Set even when the frame is not drawn, since the page numbers are placed by it.
  view.frame = RECT{at.x, at.y, at.x + frame.Width(), at.y + frame.Height()};
  const bool page_borders = k != 0 && s.bNupBorder_ui != 0 && s.bPageBorder == 1;
  if (page_borders || (IsDriverBooklet(s) && s.bBookletBorder != 0)) frame.Draw(dc, at.x, at.y, SRCAND);

  // Kind 0 has no row in kGrids, so it must leave before the k - 1 index below.
  if (s.bNupBorder_ui == 0 || k == 0) return;
  const ViewPicture grid(kGrids[k - 1][(two_pages ? 2 : 0) + (view.landscape ? 0 : 1)]);
  if (!grid.Loaded()) return;
  const RECT& a = view.area;
  POINT g = CentredIn(a, grid.Width(), grid.Height());
  if (k == 1 && !two_pages) {
    // The 2-up divider starts at the centre line.
    if (view.landscape) g.x = a.left + (a.right - a.left) / 2;
    else g.y = a.top + (a.bottom - a.top) / 2;
  }
  // ANDed so that the lines are added without wiping out the content beneath.
  grid.Draw(dc, g.x, g.y, SRCAND);
}

}  // namespace vx::dproc
