// The document page's sizes in the orientation of the printed sheet: paper
// and printable area in 0.1 mm, the sheet and printable area in pixels, and
// the offset of the printable area.
#include <algorithm>
#include <cstring>

#include <vx/paper_lookup.h>

#include "entry/renderer_entry.h"
#include "page/paper_rows.h"

namespace {

// Works out the page's sizes from the devmode, the model and its paper tables. CalcPageGeometry
// first settles paper and printable area in 0.1 mm, then collects the margins in pixels, starting
// from GetDeviceMargins, and last subtracts them from the sheet's pixel size. Table rows for a
// resolution win over computed values; Pixels is the fallback for the sheet size.
LONG Pixels(LONG resolution, LONG tenth_mm) { return LONG(DWORD(resolution) * DWORD(tenth_mm) / 254); }

}  // namespace

// Without a model the margins are 0. Otherwise a row for the resolution is used, and failing that
// the 0.1 mm margins: 42 at 600 dpi gives 165 x 600 / 1000 = 99.
void GetDeviceMargins(const DeviceModel* model, LONG resolution, LONG margins[4]) {
  std::fill(margins, margins + 4, 0);
  if (model == nullptr) return;
  if (FindMarginRow(model->userPaperBlock, resolution, margins)) return;
  for (int i = 0; i < 4; ++i) margins[i] = TenthMmToPixels(resolution, model->nUserPaperMargin[i]);
}

void CalcPageGeometry(const PDEV* pdev, PageGeometry* g) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  const DeviceModel* model = ModuleDeviceModel();
  const bool portrait = oem.nOrientation == 1;
  const LONG reso_h = oem.nResoH, reso_v = oem.nResoV;
  LONG paper[2] = {oem.sizPaper.cx, oem.sizPaper.cy};
  LONG printable[2] = {oem.sizPaper.cx - oem.rcMargin.left - oem.rcMargin.right,
                       oem.sizPaper.cy - oem.rcMargin.top - oem.rcMargin.bottom};
  if (!portrait) std::swap(paper[0], paper[1]), std::swap(printable[0], printable[1]);
  g->lPaperWidth = paper[0];
  g->lPaperLength = paper[1];
  g->lPrintableWidth = printable[0];
  g->lPrintableLength = printable[1];

  LONG m[4];  // left, top, right, bottom
  GetDeviceMargins(model, reso_h, m);
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, oem.nPaperSize);
  // The paper's margin block is preferred to its own 0.1 mm margins; with neither flag set, m
  // keeps the device margins.
  if (entry != nullptr && entry->nBlock2Flag != 0) {
    FindMarginRow(entry->block2, reso_h, m);
  } else if (entry != nullptr && entry->nMarginFlag != 0) {
    for (int i = 0; i < 4; ++i) m[i] = TenthMmToPixels(reso_h, entry->nMargin[i]);
  }

  const LONG width_reso = portrait ? reso_h : reso_v;
  const LONG length_reso = portrait ? reso_v : reso_h;
  PaperSizeRow row{};
  // Rows describe the portrait sheet, so landscape reads its width from row.length. Each side is
  // looked up at its own resolution.
  g->lPhysicalWidth = FindSizeRow(entry, width_reso, &row) ? (portrait ? row.width : row.length)
                                                            : Pixels(width_reso, paper[0]);
  g->lPhysicalHeight = FindSizeRow(entry, length_reso, &row) ? (portrait ? row.length : row.width)
                                                              : Pixels(length_reso, paper[1]);
  const LONG left = m[0], top = m[1], right = m[2], bottom = m[3];
  if (portrait) {
    g->lOffsetX = left, g->lOffsetY = top;
    g->lPrintableWidthPx = g->lPhysicalWidth - (left + right);
    g->lPrintableHeightPx = g->lPhysicalHeight - (top + bottom);
  } else {
    // The margins turn with the sheet. With left 10, top 20, right 30 and bottom 40, the offset is
    // (20, 30) when bLandscape270 is set and (40, 10) otherwise; 60 comes off the width and 40 off
    // the height.
    if (oem.bLandscape270)
      g->lOffsetX = top, g->lOffsetY = right;
    else
      g->lOffsetX = bottom, g->lOffsetY = left;
    g->lPrintableWidthPx = g->lPhysicalWidth - (top + bottom);
    g->lPrintableHeightPx = g->lPhysicalHeight - (left + right);
  }
}
