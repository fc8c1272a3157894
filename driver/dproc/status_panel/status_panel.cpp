// The panel itself: the off-screen bitmap, the grid, the twelve cells in
// their order with the simple on/off cells drawn here, the frame and the one
// copy to the control; see dproc/status_panel.h.
#include <cstdlib>

#include <plat/wingdi.h>
#include <vx/device_lists.h>
#include <vx/device_model.h>
#include <vx/page_context.h>

#include <dproc/hints_tooltips.h>
#include <dproc/settings_view.h>
#include <dproc/status_panel.h>

#include "panel_cell.h"

namespace vx::dproc {
namespace {

// Paints the whole panel into an off-screen bitmap and copies it to the control in one go, which
// avoids flicker. Each paint first removes the tooltips of all grid positions, then draws the
// cells row by row, and every drawn cell registers its own again. Model switches decide which
// optional cells appear; a cell that is left out keeps its place empty, so the others never move.
// The switch and watermark tests at the end also serve the composite cells.
constexpr LONG kGridInset = 3;
constexpr BYTE kBooklet = 3;

// Neighbouring cells share an edge: the right of one column is the left of the next.
struct Grid {
  LONG left, top, width, height;
  RECT Cell(int row, int column) const {
    return RECT{left + column * width, top + row * height, left + (column + 1) * width, top + (row + 1) * height};
  }
};

Grid GridOf(const RECT& rect) {
  // The inset is taken off both sides, so a rectangle 206 wide leaves 200 for the columns.
  // Division rounds down, and the remainder stays blank at the right and bottom.
  return Grid{rect.left + kGridInset, rect.top + kGridInset, (rect.right - rect.left - 2 * kGridInset) / kPanelColumns,
              (rect.bottom - rect.top - 2 * kGridInset) / kPanelRows};
}

// The picture pair and hint of a simple cell for each state of its flag.
struct OnOffCell {
  int row, column;
  PicturePair off;
  LONG offHint;
  PicturePair on;
  LONG onHint;
};
// The positions must stay clear of those of the composite cells, or two cells would share one tool
// id and paint over each other.
constexpr OnOffCell kImageShift{0, 1, {817, 818}, 20, {819, 820}, 21};
constexpr OnOffCell kChapter{0, 2, {821, 822}, 30, {823, 824}, 31};
constexpr OnOffCell kDivideOutput{0, 3, {825, 826}, 40, {827, 828}, 41};
constexpr OnOffCell kAuthentication{2, 1, {948, 949}, 200, {950, 951}, 201};
constexpr OnOffCell kAccountTrack{2, 2, {952, 953}, 210, {954, 955}, 211};

// Rectangle and tool id come from the same row and column, so the hint belongs to the picture
// under the mouse.
void DrawOnOffCell(HDC dc, const Grid& grid, HWND page, HWND tooltip, const OnOffCell& cell, bool on) {
  CellContent content;
  const PicturePair pair = on ? cell.on : cell.off;
  content.Single(pair.picture, pair.mask, on ? cell.onHint : cell.offHint);
  DrawPanelCell(dc, grid.Cell(cell.row, cell.column), page, tooltip, PanelCellToolId(cell.row, cell.column), content);
}

bool OptionSelected(HWND page, LPCSTR option, LPCSTR choice) {
  return IsDeviceOptionValueSelected(GetPageDevOption(GetPageContext(page)), ModuleDeviceOptionList(), option,
                                     choice) != FALSE;
}

void DrawOhpCell(HDC dc, const RECT& cell, HWND page, HWND tooltip, const OEMDEV& s) {
  CellContent content;
  // The three pictures share mask 898, so a replacement picture must keep the same outline.
  if (s.bOHP == 0) content.Single(899, 898, 130);
  else if (s.nOHPMode == 2) content.Single(900, 898, 132);
  else content.Single(897, 898, 131);
  DrawPanelCell(dc, cell, page, tooltip, PanelCellToolId(1, 2), content);
}

void DrawWatermarkCell(HDC dc, const RECT& cell, HWND page, HWND tooltip, const OEMDEV& s) {
  CellContent content;
  // Asks the same test as the overlay version of this cell, so both agree on when the watermark is
  // on.
  if (!WatermarkCountsOn(page, s)) content.Single(907, 906, 150);
  else if (s.WmkInfo.bBkGrnd != 0) content.Single(909, 906, 151);
  else content.Single(908, 906, 152);
  DrawPanelCell(dc, cell, page, tooltip, PanelCellToolId(1, 3), content);
}

void DrawFirstRow(HDC dc, const Grid& grid, HWND page, HWND tooltip, const OEMDEV& s) {
  const RECT method = grid.Cell(0, 0);
  DrawOutputMethodCell(dc, &method, page, tooltip, &s);
  if (ModelSwitch(&DeviceModel::nImageShift)) DrawOnOffCell(dc, grid, page, tooltip, kImageShift, s.bImgShift != 0);
  if (ModelSwitch(&DeviceModel::nChapter)) DrawOnOffCell(dc, grid, page, tooltip, kChapter, s.bChapterMode != 0);
  if (ModelSwitch(&DeviceModel::nDivideOutput)) DrawOnOffCell(dc, grid, page, tooltip, kDivideOutput, s.bPageLoop != 0);
  // Either function brings up the cell; trimming alone doesn't, although the cell shows its state
  // once drawn.
  if (ModelSwitch(&DeviceModel::nFolding) || ModelSwitch(&DeviceModel::nCenterStaple)) {
    const RECT cell = grid.Cell(0, 4);
    DrawFinishingCell(dc, &cell, page, tooltip, &s);
  }
}

void DrawSecondRow(HDC dc, const Grid& grid, HWND page, HWND tooltip, const OEMDEV& s) {
  const RECT cover = grid.Cell(1, 0), separator = grid.Cell(1, 1), watermark = grid.Cell(1, 3);
  DrawCoverCell(dc, &cover, page, tooltip, &s);
  if (ModelSwitch(&DeviceModel::nSeparatePagePrint)) DrawSeparatorCell(dc, &separator, page, tooltip, &s);
  if (ModelSwitch(&DeviceModel::nOHPInterleave)) DrawOhpCell(dc, grid.Cell(1, 2), page, tooltip, s);
  // Both versions use the same place and tool id, so exactly one of them may be drawn.
  if (ModelSwitch(&DeviceModel::nOverlay)) DrawWatermarkOverlayCell(dc, &watermark, page, tooltip, &s);
  else DrawWatermarkCell(dc, watermark, page, tooltip, s);
}

void DrawThirdRow(HDC dc, const Grid& grid, HWND page, HWND tooltip, const OEMDEV& s) {
  const RECT colour = grid.Cell(2, 0);
  DrawColorCell(dc, &colour, page, tooltip, &s);
  if (ModelSwitch(&DeviceModel::nUserAuthentication2)) {
    // The two options are tested in opposite ways: authentication shows on unless its disabled
    // choice is selected, account tracking only if its enabled choice is. If neither test matches,
    // the first shows on and the second off.
    const bool off = OptionSelected(page, "DevUserAuthentication", "DevUserAuthentic_Dis");
    DrawOnOffCell(dc, grid, page, tooltip, kAuthentication, !off);
  }
  if (ModelSwitch(&DeviceModel::nAccountTrackSetting)) {
    const bool on = OptionSelected(page, "DevAccountTrack", "DevAccountTrack_Ena");
    DrawOnOffCell(dc, grid, page, tooltip, kAccountTrack, on);
  }
}

// The cells' tools of the last paint go before this one adds its own.
void RemoveCellTools(HWND page, HWND tooltip) {
  // Goes through every position, not just the cells to be drawn, as a changed model may no longer
  // show a cell that had a tool before.
  for (int row = 0; row < kPanelRows; ++row)
    for (int column = 0; column < kPanelColumns; ++column)
      RemoveMsgToolTip(page, tooltip, PanelCellToolId(row, column));
}

void DrawCells(HDC dc, const RECT& rect, HWND page, HWND tooltip) {
  // Must precede the early return below: without settings or room no cell is drawn, and old hints
  // would stay active over an empty panel.
  RemoveCellTools(page, tooltip);
  const Grid grid = GridOf(rect);
  const OEMDEV* settings = GetPageSettings(GetPageContext(page));
  if (grid.width <= 0 || grid.height <= 0 || settings == nullptr) return;
  DrawFirstRow(dc, grid, page, tooltip, *settings);
  DrawSecondRow(dc, grid, page, tooltip, *settings);
  DrawThirdRow(dc, grid, page, tooltip, *settings);
}

}  // namespace

// The member pointer lets callers name the model field to test, with the null check kept in one
// place.
bool ModelSwitch(LONG DeviceModel::*field) {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->*field != 0;
}

bool WatermarkCountsOn(HWND page, const OEMDEV& settings) {
  if (settings.bWmk == 0) return false;
  const PageContext* context = GetPageContext(page);
  // A page without a context of its own gets one with no settings.
  const bool system_sheet = IsSheetStateHost(context) && GetPageSettings(context) != nullptr;
  // With bWmk set, nDuplex 3 and booklet by driver, the answer is false outside the system's sheet
  // and true inside it.
  return system_sheet || !ModelSwitch(&DeviceModel::nBookletByDriver) || settings.nDuplex != kBooklet;
}

void DrawFunctionStatusPanel(HDC dc, const RECT* rect, HWND page, HWND tooltip) {
  if (dc == nullptr || rect == nullptr) return;
  // The absolute value allows for a rectangle with swapped edges, as a bitmap needs positive
  // dimensions.
  const int width = std::abs(rect->right - rect->left), height = std::abs(rect->bottom - rect->top);
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  // Made from the target DC: a new memory DC holds a monochrome bitmap, and one compatible with it
  // would lose the colours.
  HBITMAP canvas = CreateCompatibleBitmap(dc, width, height);
  if (canvas == nullptr) {
    DeleteDC(memory);
    return;
  }
  HGDIOBJ old = SelectObject(memory, canvas);
  // A new bitmap has undefined content, so it is filled before the cells are combined with it.
  // Drawing uses the rectangle's own coordinates while the copy starts at 0, 0, so the rectangle
  // is expected to begin there.
  FillRect(memory, rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawCells(memory, *rect, page, tooltip);
  DrawViewFrame(memory, rect);
  BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  // The canvas must be deselected before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
}

}  // namespace vx::dproc
