// The paper view and the quality view of the document pages' preview area
// (control 1235): the paper view composes the pictures of VORMEX_R (sheet,
// document content, frames and grids, page numbers, watermark placeholder,
// finishing marks) with a caption
// naming the input and output papers; the quality view shows the picture of
// the colour-matching mode. Both draw from the live settings or, with the
// snapshot flag, from the snapshot a sub-dialog took, and leave the record
// as they found it.
#pragma once

#include <plat/wingdi.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

// ---- Paper view ----------------------------------------------------------------
// Draws the view into a memory bitmap of `rect`'s size and copies it to (0, 0)
// of `dc`. `flags` is kSettingViewSnapshot to draw from the snapshot. The
// pending preview overrides are written into the record while it draws and
// the record is restored byte for byte afterwards.
void DrawPaperView(HDC dc, const RECT* rect, const PageContext* context, DWORD flags);
// The layers alone, straight onto `dc` (a DC of the preview's size) from the
// record as it stands, without the overrides: what DrawPaperView copies to
// its target. `target` gives the resolution the caption font is sized for.
void DrawPaperViewLayers(HDC dc, HDC target, const RECT* rect, const PageContext* context, DWORD flags);

// How a two-page layout numbers its halves in the view: 0 the second half
// continues the pages, 1 both show the same pages, 2 the same with the first
// half turned by 180 degrees, 3 with the second half turned (0 without
// bLayout).
int GetLayoutNumberClass(const OEMDEV* settings);

// value / scale as decimal text without trailing zeros ("215.9", "210",
// "8.5", "11"); at most capacity - 1 characters, always terminated.
void FormatScaledNumber(LONG value, LONG scale, LPWSTR out, int capacity);

// Name kinds of GetPaperDisplayName.
enum PaperNameKind : int {
  kPaperNameInput = 0,       // input table, first display name
  kPaperNameInputLong = 1,   // input table, second display name
  kPaperNameOutput = 2,      // output table, first display name
  kPaperNameOutputLong = 3,  // output table, second display name
};
// The display name of a paper (custom papers from the page's input list) and
// its unit byte (0 mm, else inch); at most capacity - 1 characters, always
// terminated; an unknown paper gives an empty name.
void GetPaperDisplayName(LONG paper, const PageContext* context, LPWSTR out, int capacity, int kind, BYTE* unit);

// Width and height (0.1 mm) and printable margins of a paper for the caption;
// FALSE (nothing written) without the page's paper list of that side or for
// a model paper not found.
BOOL GetPagePaperSize(const PageContext* context, const OEMDEV* settings, LONG paper, BOOL output, SIZE* size,
                      RECT* margins);

// Shortens the `count` characters of `text` (measured `text_width` wide) so
// that they and "..." fit in `available` pixels, and appends "..."; `capacity`
// is the buffer's size in characters. With no characters or no width to
// measure by, "..." alone.
void FitTextWithEllipsis(HDC dc, LPWSTR text, int count, int text_width, int available, int capacity);

// 1000 x sin and 1000 x cos of (e / 10 + 0.5) degrees for e = 0 to 3600,
// truncated; the watermark placeholder turns by them.
inline constexpr int kAngleSteps = 3601;
const SHORT* WatermarkSinTable();
const SHORT* WatermarkCosTable();
// A watermark angle in degrees as an escapement (tenths of a degree) in 0 to
// 3600, whole turns added or taken away.
int WatermarkEscapement(SHORT degrees);

// ---- Quality view --------------------------------------------------------------
// The picture of the colour-matching mode centred in `rect`, with the
// two-colour legend, framed, on white.
void DrawQualityView(HDC dc, const RECT* rect, const PageContext* context, DWORD flags);
// Draws the mode's picture pair centred on (cx, cy); the XOR picture's
// palette for the caller to realise and delete, or null.
HPALETTE QualityView_DrawPicture(HDC dc, const OEMDEV* settings, int cx, int cy);
// The legend of the two colours (two-colour mode only).
void QualityView_DrawTwoColorLegend(HDC dc, const RECT* rect, const OEMDEV* settings);

}  // namespace vx::dproc
