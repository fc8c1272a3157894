// Layer 7 of the paper view: a page-number picture in the cells of the page
// frame, so that the user sees the order in which the document pages land on
// the sheet: the N-up cells, the two halves of a two-page layout (the same
// or continued pages, one half turned by 180 degrees in some modes), and the
// halves of a booklet sheet.
#include <map>
#include <vector>

#include <dproc/setting_views.h>

#include "paper_view_layers.h"
#include "paper_view_number_cells.h"
#include "view_picture.h"

namespace vx::dproc {
namespace {

constexpr BYTE kBookletClass = 1;

WORD NumberPicture(int number, bool turned) {
  static const std::map<int, WORD> upright = {
      {1, 307},  {2, 309},  {3, 311},  {4, 313},  {5, 315},  {6, 317},  {7, 319},
      {8, 491},  {9, 321},  {10, 493}, {11, 495}, {12, 497}, {13, 323}, {16, 325},
      {17, 499}, {18, 501}, {20, 503}, {29, 505}, {32, 507}};
  static const std::map<int, WORD> upside_down = {{1, 509}, {2, 511}, {3, 513},  {4, 515},  {5, 517},
                                                  {6, 519}, {7, 521}, {9, 523}, {13, 525}, {16, 527}};
  const std::map<int, WORD>& pictures = turned ? upside_down : upright;
  const auto found = pictures.find(number);
  return found == pictures.end() ? 0 : found->second;
}

// The N-up cells carry only the numbers of one side.
bool NupNumber(int number) {
  return number <= 7 || number == 9 || number == 13 || number == 16;
}

void DrawAtBottomCentre(HDC dc, const RECT& cell, int number) {
  if (!NupNumber(number)) return;
  DrawMaskedPair(dc, NumberPicture(number, false), [&](LONG cx, LONG cy) {
    return POINT{cell.left + (cell.right - cell.left - cx) / 2, cell.bottom - cy - 1};
  });
}

void DrawNupNumbers(HDC dc, const RECT& frame, const OEMDEV& s, BOOL landscape) {
  for (const NumberedCell& c : NupCells(frame, NupKind(s), s.nPageLayout, landscape != 0))
    DrawAtBottomCentre(dc, c.cell, c.number);
}

// The place of a number in the `index`-th cell of a half: the outer corner
// for 9-up and 16-up, else centred at the top of a turned cell or the
// bottom of an upright one.
POINT HalfCellPlace(const RECT& cell, int kind, int index, bool turned, LONG cx, LONG cy) {
  if (kind >= 4) {
    const bool right = index % 2 == 1, bottom = index >= 2;
    return POINT{right ? cell.right - cx - 1 : cell.left + 1, bottom ? cell.bottom - cy - 1 : cell.top + 1};
  }
  return POINT{cell.left + (cell.right - cell.left - cx) / 2, turned ? cell.top + 1 : cell.bottom - cy - 1};
}

// Both halves of a two-page sheet; false when the kind and order refuse.
bool DrawHalves(HDC dc, const RECT& frame, const OEMDEV& s, BOOL landscape, bool booklet) {
  const int kind = NupKind(s);
  const std::optional<std::vector<int>> base = HalfSequence(kind, s.nPageLayout, landscape != 0, booklet);
  if (!base) return false;
  const std::vector<RECT> cells = HalfCells(frame, kind, landscape != 0);
  const int number_class = booklet ? kBookletClass : GetLayoutNumberClass(&s);
  const int pages = PagesPerHalf(kind);
  const size_t per_half = base->size();
  for (size_t half = 0; half < 2; ++half) {
    const bool turned = (number_class == 2 && half == 0) || (number_class == 3 && half == 1);
    for (size_t i = 0; i < per_half && half * per_half + i < cells.size(); ++i) {
      int number = turned ? (*base)[per_half - 1 - i] : (*base)[i];
      if (number_class == 0 && half == 1) number += pages;
      const RECT& cell = cells[half * per_half + i];
      DrawMaskedPair(dc, NumberPicture(number, turned), [&](LONG cx, LONG cy) {
        return HalfCellPlace(cell, kind, int(i), turned, cx, cy);
      });
    }
  }
  return true;
}

}  // namespace

int GetLayoutNumberClass(const OEMDEV* settings) {
  if (settings == nullptr || settings->bLayout == 0) return 0;
  switch (settings->nLayoutMode) {
    case 1: return 1;
    case 2:
    case 4: return 2;
    case 3:
    case 5: return 3;
    default: return 0;
  }
}

void PaperView_DrawPageNumbers(HDC dc, const RECT* frame, const OEMDEV* settings, BOOL landscape) {
  if (frame == nullptr || settings == nullptr) return;
  const OEMDEV& s = *settings;
  if (IsBooklet(s)) {
    if (DrawHalves(dc, *frame, s, landscape, true)) return;
  } else if (IsTwoPageSheet(s, landscape)) {
    if (DrawHalves(dc, *frame, s, landscape, false)) return;
  }
  DrawNupNumbers(dc, *frame, s, landscape);
}

}  // namespace vx::dproc
