// The geometry of the paper the job prints on, and the size of a document
// paper for the fit zoom.
#include <algorithm>
#include <cstring>
#include <utility>

#include <vx/paper_lookup.h>

#include "entry/renderer_entry.h"
#include "model/paper_info.h"
#include "model/renderer_model.h"
#include "page/page_layout.h"
#include "page/paper_rows.h"

namespace {

// The document paper the output list lacks is printed on the default paper.
void SubstituteOutputPaper(const DeviceModel* model, OEMDEV* settings) {
  const SHORT fallback = RendererModel().nDefaultInPaper;
  const LONG paper = settings->nPaperSize;
  const bool stored = IsStoredPaperCode(paper);
  // The replacement applies only when the output follows the document paper. Stored papers are
  // left alone, and a fallback of -1 means that the model names no default paper.
  if (settings->nOutPaperSize != kOutputOnPaperToo || stored || fallback == -1) return;
  if (OptionFindValue(model->pOutPaperSize, paper) != nullptr) return;
  // This changes the caller's record, so a caller that must keep the job's settings passes a copy,
  // as CalcBindingReduction does.
  settings->nOutPaperSize = fallback;
}

// Rounds down, with the product in 64 bits: 2100 tenths of a millimetre at 600 dpi are 1260000 /
// 254 = 4960 pixels.
LONG Pixels(LONG resolution, LONG tenth_mm) { return LONG(LONGLONG(resolution) * tenth_mm / 254); }

}  // namespace

void CalcJobPageGeometry(OEMDEV* settings, LONG orientation, PageGeometry* g) {
  // Without a model the geometry stays all zero, which callers must take as unknown before
  // dividing by it.
  std::memset(g, 0, sizeof *g);
  const DeviceModel* model = ModuleDeviceModel();
  if (model == nullptr) return;
  // Has to come before the two paper lookups below, so that size and margins belong to the paper
  // really used.
  SubstituteOutputPaper(model, settings);

  PaperSizeResult size{};
  PaperMargins margins{};
  GetJobPaperDimensions(model, settings, &size, &margins);
  const bool portrait = orientation == 1;
  const LONG across = margins.left + margins.right, along = margins.top + margins.bottom;
  // Size and margins are held for the upright paper. Landscape swaps the axes, but each margin
  // pair stays with its own axis: for 2100 x 2970 the width becomes 2970, less top and bottom.
  g->lPaperWidth = portrait ? size.cx : size.cy;
  g->lPaperLength = portrait ? size.cy : size.cx;
  g->lPrintableWidth = portrait ? size.cx - across : size.cy - along;
  g->lPrintableLength = portrait ? size.cy - along : size.cx - across;

  const LONG reso_h = settings->nResoH, reso_v = settings->nResoV;
  LONG m[4];  // left, top, right, bottom
  GetDeviceMargins(model, reso_h, m);
  LPCSTR name = nullptr;
  SHORT id = 0;
  PaperInfo info{};
  GetJobPaperInfo(model, settings, &name, &id, &info, nullptr);
  // The paper's own margins take precedence over the device margins read above: a margin row if it
  // has one, else its 0.1 mm margins converted to pixels. With neither flag set the device margins
  // stand.
  if (info.nBlock2Flag != 0) {
    FindMarginRow(info.block, reso_h, m);
  } else if (info.nMarginFlag != 0) {
    for (int i = 0; i < 4; ++i) m[i] = TenthMmToPixels(reso_h, info.nMargin[i]);
  }
  const LONG left = m[0], top = m[1], right = m[2], bottom = m[3];
  // The turn decides which margins meet at the origin. For left 10, top 20, right 30 and bottom 40
  // the offset is (10, 20) in portrait, (20, 30) with bLandscape270 and (40, 10) in the other
  // landscape.
  if (portrait) {
    g->lOffsetX = left, g->lOffsetY = top;
  } else if (settings->bLandscape270) {
    g->lOffsetX = top, g->lOffsetY = right;
  } else {
    g->lOffsetX = bottom, g->lOffsetY = left;
  }

  const PaperSizeEntry* entry = PaperSize_FindEntry(model, id);
  const LONG x_dpi = portrait ? reso_h : reso_v, y_dpi = portrait ? reso_v : reso_h;
  PaperSizeRow row{};
  // A size row listed for the resolution wins over the computed pixels. The two axes are looked up
  // separately because their resolutions may differ.
  g->lPhysicalWidth = FindSizeRow(entry, x_dpi, &row) ? (portrait ? row.width : row.length)
                                                      : Pixels(x_dpi, g->lPaperWidth);
  g->lPhysicalHeight = FindSizeRow(entry, y_dpi, &row) ? (portrait ? row.length : row.width)
                                                       : Pixels(y_dpi, g->lPaperLength);
  // In landscape the physical width is the upright paper's length, so top and bottom come off it.
  g->lPrintableWidthPx = g->lPhysicalWidth - (portrait ? left + right : top + bottom);
  g->lPrintableHeightPx = g->lPhysicalHeight - (portrait ? top + bottom : left + right);
}

BOOL GetPaperSizeAndMargins(const PDEV* pdev, LONG code, SIZE* size, RECT* margins) {
  *size = SIZE{};
  *margins = RECT{};
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  const DeviceModel* model = ModuleDeviceModel();
  const bool stored = IsStoredPaperCode(code);
  if (stored || code == kUserDefinedPaper) {
    // These two papers take their size from the job settings instead of the model's list, and the
    // device margins stand in for paper margins.
    const OemSize16 paper = stored ? job.sizServerPaper : job.sizInUserDefPaperMM;
    *size = SIZE{paper.cx, paper.cy};
    LONG m[4];
    GetDeviceMargins(model, job.nResoH, m);
    const LONG dpi = job.nResoH;
    // Goes through hundredths of a millimetre and rounds up to tenths: 100 pixels at 600 dpi give
    // 423, then 432 / 10 = 43. A resolution of 0 gives 0 instead of a division by zero.
    auto tenth_mm = [dpi](LONG pixels) { return dpi > 0 ? LONG((LONGLONG(pixels) * 2540 / dpi + 9) / 10) : 0; };
    *margins = RECT{tenth_mm(m[0]), tenth_mm(m[1]), tenth_mm(m[2]), tenth_mm(m[3])};
    return TRUE;
  }
  const PaperSizeEntry* entry = PaperSize_FindEntry(model, code);
  if (entry == nullptr) return FALSE;
  *size = SIZE{entry->nWidth, entry->nLength};
  *margins = RECT{entry->nMargin[0], entry->nMargin[1], entry->nMargin[2], entry->nMargin[3]};
  return TRUE;
}
