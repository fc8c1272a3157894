// Where a page lands on the printed sheet: the geometry of the paper the job
// prints on, the fit and cell zooms, the binding margin (shift or reduction)
// and the image shift, and the layout table of the N-up modes and the
// booklet the driver imposes. Lengths of paper are in 0.1 mm, device lengths
// in pixels at the job's resolution, scales in millionths, zooms in per cent.
// A size or zoom of 0 that a step would divide by gives the neutral result
// (zoom 100, no shift); products that could pass 2^31 are formed in 64 bits.
#pragma once

#include <vx/oemdev.h>
#include <vx/pdev.h>

inline constexpr LONG kScaleOne = 1000000;

// One row of the layout table.
struct LayoutEntry {
  LONG nPagesPerSheet;
  LONG nSheetOrientation[2];  // for portrait and for landscape documents
  LONG nColumnsLandscape, nRowsLandscape;
  LONG nColumnsPortrait, nRowsPortrait;
};

// The N-up mode of the job (JobNupMode of its settings), 0 to 5.
LONG GetNupMode(const PDEV* pdev);
const LayoutEntry& GetLayoutEntry(const PDEV* pdev);
// 1 or 2: the orientation of the sheet the job's pages print on.
LONG GetPageSheetOrientation(const PDEV* pdev);

// The paper the job prints on, in `orientation` (1 portrait, 2 landscape).
// A document paper the output list lacks is replaced in `settings` by the
// model's default paper when the output follows the document paper.
void CalcJobPageGeometry(OEMDEV* settings, LONG orientation, PageGeometry* geometry);
// Size and margins of a document paper; FALSE (zeros) when it is unknown.
BOOL GetPaperSizeAndMargins(const PDEV* pdev, LONG code, SIZE* size, RECT* margins);

LONG CalcPageFitZoom(const PDEV* pdev);
void CalcCellZoom(const PDEV* pdev, LONG* zoom_x, LONG* zoom_y);
// Each output may be null.
void CalcFitPlacement(const PDEV* pdev, LONG* x, LONG* y, LONG* width, LONG* height);

void CalcBindingShift(const PDEV* pdev, const OEMDEV& settings, LONG* dx, LONG* dy);
LONG CalcBindingReduction(const PDEV* pdev);
void CalcReducedBindingShift(const PDEV* pdev, LONG* dx, LONG* dy);
void CalcImageShift(const PDEV* pdev, const OEMDEV& settings, LONG* dx, LONG* dy);
// The shifts of a page; an imposed page shifts by the settings of its
// sheet's first page, which the first page saves.
void GetPageShifts(PDEV* pdev, LONG page_counter, LONG* binding_dx, LONG* binding_dy, LONG* image_dx,
                   LONG* image_dy);
// The origin of a page that is not imposed, into ptPageOrigin.
void CalcPageOrigin(PDEV* pdev, LONG page_counter);
// SetPageOrigin, the zoom and binding-reduction scales, and the page clip
// (not for posters) of a page that is not imposed.
void PlacePlainPage(PDEV* pdev, LONG page_counter);
