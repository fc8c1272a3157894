// The layers of the paper view and what they share: the rectangles each
// layer hands on (the inset preview I, the sheet picture S, the content area
// A, the page frame F), the sheet's orientation and the readings of the
// settings every layer makes alike; and how the sheet with the layers on it
// is fitted into the room below the caption.
#pragma once

#include <plat/wingdi.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

#include "view_picture.h"

namespace vx::dproc {

struct PaperViewFrame {
  const PageContext* context = nullptr;
  DWORD flags = 0;                // the snapshot flag of the view
  const OEMDEV* settings = nullptr;  // with the pending overrides applied
  RECT inner{};                   // I: the preview inset by 2 pixels
  RECT sheet{};                   // S: the sheet picture; empty when none
  RECT area{};                    // A: S without the picture's margins
  RECT frame{};                   // F: the page frame picture
  BOOL landscape = FALSE;         // the sheet picture drawn is the landscape one
  LONG captionBand = 0;           // height of the caption's band at the top of I
  RECT badge{};                   // B: the copies badge in the bottom-right corner of I
  RECT marks{};                   // M: the ink of the finishing marks; empty when none
  BOOL numbersApart = FALSE;      // layer 7 left to the caller (a shrunk sheet)
};

// N-up kind 0 (none) to 5 (16-up); the poster layouts count as 0.
int NupKind(const OEMDEV& s);
// bNup with nNup 7, 8 or 9 (2 x 2, 3 x 3, 4 x 4 pieces).
bool IsPoster(const OEMDEV& s);
bool IsBooklet(const OEMDEV& s);
bool IsDriverBooklet(const OEMDEV& s);
// bLayout with a two-page mode (nLayoutMode 0 to 5).
bool IsTwoPageLayout(const OEMDEV& s);
// A sheet that shows two pages: a two-page layout the sheet's orientation
// allows, or a booklet.
bool IsTwoPageSheet(const OEMDEV& s, BOOL landscape);
// Colour pictures for full colour and two colours, grey ones otherwise.
bool UsesColourPictures(const OEMDEV& s);
// The legend pair of nSelectTwoColors: XOR and AND ids, false for no legend.
bool TwoColorLegend(BYTE select, WORD* image, WORD* mask);
// The point where a picture of `cx` x `cy` is centred on `r`.
POINT CentredIn(const RECT& r, LONG cx, LONG cy);

// Layer 1: the tiled background of I and, in two-colour mode, the legend.
void PaperView_DrawBackground(HDC dc, const PaperViewFrame& view);
// The sheet picture the settings choose: its pair (no image: no sheet), the
// margins its shadow or fanned pages take (left, top, right, bottom) and
// whether it is the landscape one.
struct SheetPicture {
  WORD image = 0, mask = 0;
  LONG margin[4] = {0, 0, 4, 4};
  BOOL landscape = FALSE;
};
SheetPicture PaperView_ChooseSheet(const OEMDEV& s);
// The top-left corner of a sheet picture of `size` in `room`, the sheet
// without its margins centred.
POINT PaperView_SheetPlace(const RECT& room, const SheetPicture& sheet, SIZE size);
// Layer 3: the sheet's loaded pair at `at`; sets S, A and the landscape flag.
void PaperView_DrawSheet(HDC dc, PaperViewFrame& view, const SheetPicture& sheet, const PicturePair& pair, POINT at);
// S at `place`, A as S without the sheet's margins, and the landscape flag.
void PaperView_SetSheet(PaperViewFrame& view, const SheetPicture& sheet, const RECT& place);
// Layers 3 to 14 in the room below the caption's band: the sheet at its own
// size where it fits (moved into the room when its margins would leave it,
// and off the copies badge B), else the sheet with layers 3 to 13 on it
// shrunk to fit, its page numbers then drawn at their own size on the shrunk
// frame, and the booklet icon beside it; S, A, F and M are then as shown. No sheet: nothing drawn, S, A and M empty at the origin.
void PaperView_FitSheet(HDC dc, PaperViewFrame& view);
// Layers 4 to 13, on the sheet drawn at S (layer 7 only without numbersApart).
void PaperView_DrawOnSheet(HDC dc, PaperViewFrame& view);
// Layer 4: the document content centred in A.
void PaperView_DrawContent(HDC dc, const PaperViewFrame& view);
// Layer 5: the overlay corner marks (only with bOverlay).
void PaperView_DrawOverlayMark(HDC dc, const PaperViewFrame& view);
// Layer 6: the page frame and the N-up grid; sets F.
void PaperView_DrawFrameAndGrid(HDC dc, PaperViewFrame& view);
// Layer 7: the page-number pictures in the cells of F.
void PaperView_DrawPageNumbers(HDC dc, const RECT* frame, const OEMDEV* settings, BOOL landscape);
// Layer 8: the watermark placeholder in F.
void PaperView_DrawWatermark(HDC dc, const PaperViewFrame& view);
// Layers 9 to 14, the finishing marks: the folded booklet page placed on
// the sheet picture's rectangle S and kept within A, the booklet's
// finishing icon beside S, the binding bar, punch holes, staples and the
// lifting page corner on the content area A. Each draws nothing when the
// settings show no such finishing; the marks of layers 9 to 13 return where
// their ink went (empty for none), which lies on S.
RECT PaperView_DrawBookletPage(HDC dc, const RECT* sheet, const RECT* area, const OEMDEV* settings, BOOL landscape);
RECT PaperView_DrawBindingEdge(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
RECT PaperView_DrawPunch(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
RECT PaperView_DrawStaple(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
RECT PaperView_DrawPageTurn(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawBookletIcon(HDC dc, const RECT* sheet, const OEMDEV* settings, BOOL landscape);
// The model binds on four edges of each sheet ("BindingEdge" "4Bind").
bool IsFourEdgeBindingModel();
// A shrunk by one pixel on every side: the finishing marks' edges.
RECT InnerArea(const RECT& area);
// A mark along one edge of A': a long (115-pixel) or short (87-pixel) strip
// across the sheet or down it, at one corner of A'.
enum class EdgeStrip { kNone, kLongAcross, kLongDown, kShortAcross, kShortDown };
enum class EdgeCorner { kLeftTop, kRightTop, kLeftBottom };
struct EdgePlace {
  EdgeStrip strip;
  EdgeCorner corner;
};
// Four-edge models: the strip and corner of the bound edge, binding codes 0
// to 7; no strip for other codes. The strip is the one of that edge on the
// sheet drawn: a code given for a portrait document's long left edge on the
// landscape sheet of two of its pages takes the short strip down the left.
EdgePlace FourEdgePlace(BYTE binding, BOOL landscape);
// Where a mark of cx x cy goes at `corner` of A'.
POINT AtCorner(const RECT& inner, EdgeCorner corner, LONG cx, LONG cy);
// Layer 15: the caption with the papers and the copies badge B; `target`
// gives the resolution the caption font is sized for.
void PaperView_DrawCaption(HDC dc, HDC target, const PaperViewFrame& view);
// B as the caption will draw it: the copies count "x<n>" in the caption
// font, in the bottom-right corner of I.
RECT PaperView_CopiesBadge(HDC dc, HDC target, const PaperViewFrame& view);
// The height the caption's two lines and arrow take at the top of the view,
// with a small gap below, in the caption font sized for `target`.
LONG PaperView_CaptionBand(HDC dc, HDC target);

}  // namespace vx::dproc
