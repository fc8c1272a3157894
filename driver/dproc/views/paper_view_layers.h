// The layers of the paper view and what they share: the rectangles each
// layer hands on (the inset preview I, the sheet picture S, the content area
// A, the page frame F), the sheet's orientation and the readings of the
// settings every layer makes alike.
#pragma once

#include <plat/wingdi.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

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
// Layer 3: the sheet picture; sets S, A and the landscape flag.
void PaperView_DrawSheet(HDC dc, PaperViewFrame& view);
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
// Layers 9 to 14, the finishing marks: the folded booklet page and the
// booklet's finishing icon on the sheet picture's rectangle S, the binding
// bar, punch holes, staples and the lifting page corner on the content
// area A. Each draws nothing when the settings show no such finishing.
void PaperView_DrawBookletPage(HDC dc, const RECT* sheet, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawBindingEdge(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawPunch(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawStaple(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
void PaperView_DrawPageTurn(HDC dc, const RECT* area, const OEMDEV* settings, BOOL landscape);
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
// to 7; no strip for other codes.
EdgePlace FourEdgePlace(BYTE binding);
// Where a mark of cx x cy goes at `corner` of A'.
POINT AtCorner(const RECT& inner, EdgeCorner corner, LONG cx, LONG cy);
// Layer 15: the caption with the papers and the copies; `target` gives the
// resolution the caption font is sized for.
void PaperView_DrawCaption(HDC dc, HDC target, const PaperViewFrame& view);
// The height the caption's two lines and arrow take at the top of the view,
// with a small gap below, in the caption font sized for `target`.
LONG PaperView_CaptionBand(HDC dc, HDC target);

}  // namespace vx::dproc
