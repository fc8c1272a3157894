// Shifts of the page image: the binding margin (a shift, or a reduction of
// the page that lies against the margin) and the image shift of the front
// and back sides. A back side is one printed after an odd count of sides.
#include <algorithm>
#include <cstring>
#include <memory>

#include <vx/sheet_geometry.h>

#include "model/model_predicates.h"
#include "page/page_layout.h"

namespace {

// The side of the page that holds the binding margin. kNone gives no shift and leaves the
// reduction at full scale.
enum class Edge { kNone, kLeft, kRight, kTop, kBottom };

const OEMDEV& Job(const PDEV* pdev) { return pdev->DevMode.devmode.oem; }

// Valid until WriteXLEndPage counts the current page. After one side of a two-sided job nSides is
// 1 and the next page is a back side; one-sided pages add whole sheets, so they stay fronts.
bool BackSide(const PDEV* pdev) { return (pdev->nSides & 1) != 0; }

Edge BindingEdge(const OEMDEV& settings) {
  // Several codes stand for the same edge; a code not listed here counts as no edge.
  switch (GetEffectiveBindingEdge(ModuleDeviceModel(), settings.nOrientation, &settings)) {
    case 0: case 4: case 15: return Edge::kLeft;
    case 1: case 5: case 16: return Edge::kRight;
    case 2: case 6: case 17: return Edge::kTop;
    case 3: case 7: return Edge::kBottom;
    default: return Edge::kNone;
  }
}

Edge Opposite(Edge edge) {
  switch (edge) {
    case Edge::kLeft: return Edge::kRight;
    case Edge::kRight: return Edge::kLeft;
    case Edge::kTop: return Edge::kBottom;
    case Edge::kBottom: return Edge::kTop;
    default: return Edge::kNone;
  }
}

// The fields must match those in ApplySheetShifts. nImgShift holds front X, front Y, back X, back
// Y in that order.
void SaveSheetShifts(PDEV* pdev, const OEMDEV& page) {
  PdevSheetShift& saved = pdev->SheetShift;
  saved.bBinding = page.bBinding;
  saved.nBindingUp = page.nBindingUp;
  saved.nBindingDown = page.nBindingDown;
  saved.bImgShift = page.bImgShift;
  saved.nImgShift[0] = page.nFrontImgShiftX;
  saved.nImgShift[1] = page.nFrontImgShiftY;
  saved.nImgShift[2] = page.nBackImgShiftX;
  saved.nImgShift[3] = page.nBackImgShiftY;
  saved.nBindingMode = page.nBindingMode;
}

// Replaces only the shift settings; orientation, paper and resolution remain those of the page
// itself.
void ApplySheetShifts(const PDEV* pdev, OEMDEV& page) {
  const PdevSheetShift& saved = pdev->SheetShift;
  page.bBinding = saved.bBinding;
  page.nBindingUp = saved.nBindingUp;
  page.nBindingDown = saved.nBindingDown;
  page.bImgShift = saved.bImgShift;
  page.nFrontImgShiftX = saved.nImgShift[0];
  page.nFrontImgShiftY = saved.nImgShift[1];
  page.nBackImgShiftX = saved.nImgShift[2];
  page.nBackImgShiftY = saved.nImgShift[3];
  page.nBindingMode = saved.nBindingMode;
}

// Millimetres as pixels, rounded up.
LONG MmToPixelsUp(LONG mm, LONG dpi) { return LONG((LONGLONG(mm) * dpi * 10 + 253) / 254); }
// 0.1 mm as pixels, rounded up.
LONG TenthMmToPixelsUp(LONG value, LONG dpi) { return LONG((LONGLONG(value) * dpi + 253) / 254); }

}  // namespace

void CalcBindingShift(const PDEV* pdev, const OEMDEV& settings, LONG* dx, LONG* dy) {
  *dx = 0;
  *dy = 0;
  if (!settings.bBinding) return;
  // In mode 1 the page is made smaller to clear the margin, so its shift has to be worked out
  // together with the reduction.
  if (settings.nBindingMode == 1) {
    CalcReducedBindingShift(pdev, dx, dy);
    return;
  }
  const bool back = BackSide(pdev);
  // 10 mm at 600 dpi give 60253 / 254 = 237 pixels. With a left binding a front side then gets dx
  // = 237 and a back side -237, as the bound edge changes sides when the sheet is turned over.
  const LONG d = MmToPixelsUp(back ? settings.nBindingDown : settings.nBindingUp, settings.nResoH);
  const LONG toward = back ? -d : d;  // a front side moves away from the edge
  switch (BindingEdge(settings)) {
    case Edge::kLeft: *dx = toward; break;
    case Edge::kRight: *dx = -toward; break;
    case Edge::kTop: *dy = toward; break;
    case Edge::kBottom: *dy = -toward; break;
    case Edge::kNone: break;
  }
}

LONG CalcBindingReduction(const PDEV* pdev) {
  const OEMDEV& job = Job(pdev);
  if (!job.bBinding || job.nBindingMode != 1) return kScaleOne;
  // Binding margins are in millimetres; the factor 10 brings them to the 0.1 mm of the printable
  // size.
  const LONG m = 10 * (BackSide(pdev) ? job.nBindingDown : job.nBindingUp);
  const Edge edge = BindingEdge(job);
  const LONG mx = edge == Edge::kLeft || edge == Edge::kRight ? m : 0;
  const LONG my = edge == Edge::kTop || edge == Edge::kBottom ? m : 0;
  // Works on a copy, because CalcJobPageGeometry may replace the output paper in the record it is
  // given.
  auto settings = std::make_unique<OEMDEV>(job);
  PageGeometry g{};
  CalcJobPageGeometry(settings.get(), GetPageSheetOrientation(pdev), &g);
  const LONGLONG p = g.lPrintableWidth, q = g.lPrintableLength;
  // An unknown model leaves the geometry at zero; full scale is returned instead of dividing by
  // it.
  if (p <= 0 || q <= 0) return kScaleOne;
  // Each axis is rounded to the nearest millionth. A 10 mm margin on a printable width of 2000
  // gives 1900 / 2000 = 950000, while the other axis stays at 1000000. The smaller scale serves
  // both axes, so the page keeps its proportions.
  const LONGLONG across = ((p - mx) * kScaleOne + p / 2) / p;
  const LONGLONG along = ((q - my) * kScaleOne + q / 2) / q;
  return LONG(std::min(across, along));
}

void CalcReducedBindingShift(const PDEV* pdev, LONG* dx, LONG* dy) {
  *dx = 0;
  *dy = 0;
  const OEMDEV& job = Job(pdev);
  // Cuts the scale to whole per cent, 950000 to 95, before the centring below uses it.
  const LONG e = CalcBindingReduction(pdev) / 10000;  // per cent
  auto settings = std::make_unique<OEMDEV>(job);
  PageGeometry g{};
  CalcJobPageGeometry(settings.get(), GetPageSheetOrientation(pdev), &g);
  const LONG f = g.lPrintableWidthPx, h = g.lPrintableHeightPx;
  // Half of the space that the reduction frees, used on the axis without the margin: 4800 pixels
  // at 95 per cent leave 240, so the page moves by 120.
  const LONG centred_x = (f - f * e / 100) / 2, centred_y = (h - e * h / 100) / 2;
  const bool back = BackSide(pdev);
  const LONG mm = back ? job.nBindingDown : job.nBindingUp;
  // A back side is the mirror of a front one: the margin lies on the
  // opposite edge.
  Edge edge = BindingEdge(job);
  if (back) edge = Opposite(edge);
  // For a left or top margin the reduced page moves clear of it. For right or bottom it stays at
  // 0, since the reduction already frees the space at the far end.
  switch (edge) {
    case Edge::kLeft: *dx = MmToPixelsUp(mm, job.nResoH), *dy = centred_y; break;
    case Edge::kRight: *dx = 0, *dy = centred_y; break;
    case Edge::kTop: *dy = MmToPixelsUp(mm, job.nResoV), *dx = centred_x; break;
    case Edge::kBottom: *dy = 0, *dx = centred_x; break;
    case Edge::kNone: break;
  }
}

void CalcImageShift(const PDEV* pdev, const OEMDEV& settings, LONG* dx, LONG* dy) {
  *dx = 0;
  *dy = 0;
  if (!GetModelFlag(kModelFlagImageShiftByDriver) || !settings.bImgShift) return;
  const bool back = BackSide(pdev);
  // The sign is taken off before rounding, because adding 253 rounds up only for values that are
  // not negative. Opposite shifts thus get the same length: at 600 dpi an x of 10 gives 24 pixels
  // and -10 gives -24, while a y of 10 gives -24.
  const LONG x = back ? settings.nBackImgShiftX : settings.nFrontImgShiftX;
  const LONG y = back ? settings.nBackImgShiftY : settings.nFrontImgShiftY;
  const LONG dpi = settings.nResoH;
  *dx = x < 0 ? -TenthMmToPixelsUp(-x, dpi) : TenthMmToPixelsUp(x, dpi);
  *dy = y > 0 ? -TenthMmToPixelsUp(y, dpi) : TenthMmToPixelsUp(-y, dpi);  // a positive shift moves up
}

void GetPageShifts(PDEV* pdev, LONG page_counter, LONG* binding_dx, LONG* binding_dy, LONG* image_dx,
                   LONG* image_dy) {
  const LONG pages = GetLayoutEntry(pdev).nPagesPerSheet;
  // The test on `pages` also guards the remainder below against a zero divisor.
  if (!IsDriverImposition(pdev) || pages <= 0) {
    CalcBindingShift(pdev, Job(pdev), binding_dx, binding_dy);
    CalcImageShift(pdev, Job(pdev), image_dx, image_dy);
    return;
  }
  // Every cell of a sheet shifts as the sheet's first page does.
  if (page_counter % pages == 0) SaveSheetShifts(pdev, Job(pdev));
  // The sheet's shifts go into a copy, so the job keeps the current page's own settings. In 4-up,
  // page 4 saves its shifts and pages 5 to 7 reuse them, which requires the first page of a sheet
  // to come through here before the others.
  auto settings = std::make_unique<OEMDEV>(Job(pdev));
  ApplySheetShifts(pdev, *settings);
  CalcBindingShift(pdev, *settings, binding_dx, binding_dy);
  CalcImageShift(pdev, *settings, image_dx, image_dy);
}
