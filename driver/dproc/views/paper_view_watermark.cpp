// Layer 8 of the paper view: eight asterisks where the watermark falls, one
// per N-up cell of each page region of the frame, turned by the watermark's
// angle about the cell's centre, in its colour.
#include <cstring>

#include <plat/muldiv.h>

#include <dproc/setting_views.h>

#include "paper_view_layers.h"

namespace vx::dproc {
namespace {

// Splits the sheet's frame into one or two page regions, divides each into N-up cells and writes
// the placeholder text clipped to its cell. The layout settings and the sheet's orientation decide
// the split; the region's own orientation then decides how the grid lies. One escapement value
// drives both the font and the sine and cosine lookup, so the turned glyphs and the computed
// origin agree.
constexpr WCHAR kPlaceholder[] = u"********";
constexpr UINT kPlaceholderLength = 8;
constexpr WCHAR kFace[] = u"Times New Roman";

struct CellGrid {
  int rows, columns;
  int points_one, points_two;  // font size with one region, with two
};

// By N-up kind; kinds 1 and 3 as on a landscape region (turned on a portrait one).
constexpr CellGrid kGrids[6] = {{1, 1, 10, 6}, {1, 2, 6, 4}, {2, 2, 4, 3}, {2, 3, 4, 2}, {3, 3, 3, 1}, {4, 4, 2, 1}};

struct Regions {
  RECT rect[2]{};
  int count = 1;
};

// Modes 0 and 1 split either sheet, 2 and 3 only a landscape one, 4 and 5 only a portrait one, the
// same cases as IsTwoPageSheet. Both halves get the rounded-down size, so a width of 101 gives
// 0-50 and 50-100.
Regions SplitFrame(const OEMDEV& s, const RECT& f, BOOL landscape) {
  Regions r;
  r.rect[0] = f;
  const LONG w = f.right - f.left, h = f.bottom - f.top;
  bool across = false, down = false;
  if (IsBooklet(s)) {
    across = landscape, down = !landscape;
  } else if (s.bLayout != 0) {
    const BYTE mode = s.nLayoutMode;
    across = landscape && mode <= 3;
    down = !landscape && (mode <= 1 || mode == 4 || mode == 5);
  }
  if (across) {
    r.rect[0].right = f.left + w / 2;
    r.rect[1] = RECT{r.rect[0].left + w / 2, f.top, r.rect[0].right + w / 2, f.bottom};
    r.count = 2;
  } else if (down) {
    r.rect[0].bottom = f.top + h / 2;
    r.rect[1] = RECT{f.left, r.rect[0].top + h / 2, f.right, r.rect[0].bottom + h / 2};
    r.count = 2;
  }
  return r;
}

COLORREF PlaceholderColour(const OEMDEV& s) {
  const COLORREF c = COLORREF(s.WmkInfo.crColor);
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  // Maps 0 to 125 and 255 to 252, so the paler colour still fits a byte. The grey below is taken
  // from this result.
  if (s.WmkInfo.bBkGrnd != 0) r = r / 2 + 125, g = g / 2 + 125, b = b / 2 + 125;
  if (s.nColorMode == 1) r = g = b = (g * 59 + b * 11 + r * 30) / 100;
  return RGB(r, g, b);
}

HFONT PlaceholderFont(HDC dc, int points, int escapement) {
  LOGFONTW font;
  std::memset(&font, 0, sizeof font);
  // A negative height asks for character height rather than cell height; 10 points at 96 dpi gives
  // -13.
  font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfEscapement = font.lfOrientation = escapement;
  std::memcpy(font.lfFaceName, kFace, sizeof kFace);
  return CreateFontIndirectW(&font);
}

// The text origin that puts the middle of the turned text on the cell's
// centre, moved by a third of the cell toward the watermark's position.
POINT PlaceholderOrigin(HDC dc, const RECT& cell, int e, const POINT& position) {
  // Measures with the font selected in dc, so the caller must select it first.
  SIZE extent{};
  GetTextExtentPoint32W(dc, kPlaceholder, kPlaceholderLength, &extent);
  const int hx = MulDiv(extent.cx, 1, 2), hy = MulDiv(extent.cy, 1, 2);
  const int s = WatermarkSinTable()[e], c = WatermarkCosTable()[e];
  const LONG cw = cell.right - cell.left, ch = cell.bottom - cell.top;
  // The tables are scaled by 1000. Unturned text (sine 0, cosine 1000) starts at centre minus (hx,
  // hy); at a sine of 1000 it starts at (-hy, +hx) and runs upward.
  POINT at{cell.left + cw / 2 + MulDiv(-(s * hy) - (c * hx), 1, 1000),
           cell.top + ch / 2 + MulDiv(s * hx - c * hy, 1, 1000)};
  // Positions from -33 to 33 stay centred. Positive y means up, hence the opposite signs for y
  // below.
  if (position.x >= -100 && position.x <= -34) at.x -= cw / 3;
  if (position.x >= 34 && position.x <= 100) at.x += cw / 3;
  if (position.y >= -100 && position.y <= -34) at.y += ch / 3;
  if (position.y >= 34 && position.y <= 100) at.y -= ch / 3;
  return at;
}

void DrawRegion(HDC dc, const RECT& region, const OEMDEV& s, bool region_landscape, int regions) {
  const CellGrid& grid = kGrids[NupKind(s)];
  int rows = grid.rows, columns = grid.columns;
  if (!region_landscape && (NupKind(s) == 1 || NupKind(s) == 3)) rows = grid.columns, columns = grid.rows;
  const int e = WatermarkEscapement(s.WmkInfo.nAngle);
  HFONT font = PlaceholderFont(dc, regions == 1 ? grid.points_one : grid.points_two, e);
  if (font == nullptr) return;
  const COLORREF old_colour = SetTextColor(dc, PlaceholderColour(s));
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(dc, font);
  const LONG w = region.right - region.left, h = region.bottom - region.top;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      // Edges are scaled from the full size, so neighbouring cells share them without gaps: a
      // width of 100 in three columns gives 0, 33, 67, 100.
      const RECT cell{region.left + MulDiv(w, j, columns), region.top + MulDiv(h, i, rows),
                      region.left + MulDiv(w, j + 1, columns), region.top + MulDiv(h, i + 1, rows)};
      const POINT at = PlaceholderOrigin(dc, cell, e, s.WmkInfo.ptWmkPos);
      ExtTextOutW(dc, at.x, at.y, ETO_CLIPPED, &cell, kPlaceholder, kPlaceholderLength, nullptr);
    }
  SetTextColor(dc, old_colour);
  // The font must leave the DC before it can be deleted.
  SelectObject(dc, old_font);
  DeleteObject(font);
}

}  // namespace

void PaperView_DrawWatermark(HDC dc, const PaperViewFrame& view) {
  const OEMDEV& s = *view.settings;
  if (!IsSheetStateHost(view.context) && IsDriverBooklet(s)) return;
  const Regions regions = SplitFrame(s, view.frame, view.landscape);
  // Halving a landscape sheet leaves portrait pages, and the reverse.
  const bool region_landscape = regions.count == 1 ? view.landscape != 0 : view.landscape == 0;
  if (s.bWmk == 0) return;
  for (int r = 0; r < regions.count; ++r) DrawRegion(dc, regions.rect[r], s, region_landscape, regions.count);
}

}  // namespace vx::dproc
