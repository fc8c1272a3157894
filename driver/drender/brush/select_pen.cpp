// The pen of a stroke.
#include <algorithm>

#include <vx/pclxl_vocabulary.h>

#include "brush/brush_select.h"
#include "brush/device_colour.h"
#include "brush/realized_brush.h"
#include "state/color_source.h"
#include "state/state_operators.h"
#include "xl/xl_sequence.h"

namespace {

// Turns GDI line attributes into PCL XL pen operators. BuildPenRecord first reduces width and
// dashes to whole numbers in a record, then SelectXLPen sends the colour space, colour, width,
// cap, join and dash from it. Cap and join are remembered in the PDEV's XLState and sent only when
// they differ, so whatever resets the printer's state must reset those fields too.
constexpr LONG kCosmeticDashScale = 12;

LONG Width(const PDEV* pdev, const LINEATTRS* line, XFORMOBJ* xform) {
  LONG width = line->elWidth.l;
  if (line->fl & LA_GEOMETRIC) {
    width = LONG(line->elWidth.e);
    XFORML m{};
    // Only a pure scale changes the width, in steps of 1/256: a width of 10 at eM11 1.5 gives 10 *
    // 384 / 256 = 15. Other transforms leave it alone.
    if (xform != nullptr && XFORMOBJ_iGetXform(xform, &m) == GX_SCALE)
      width = LONG((long long)width * LONG(m.eM11 * 256) / 256);
  }
  // A negative width becomes 4 at 300 dpi and 8 otherwise; a width of 0 passes through.
  if (width < 0) width = pdev->DevMode.devmode.oem.nResoH == 300 ? 4 : 8;
  return width;
}

}  // namespace

LONG BuildPenRecord(PDEV* pdev, const LINEATTRS* line, XFORMOBJ* xform, XLPenRecord* pen) {
  if (pen == nullptr) return 0;
  *pen = XLPenRecord{};
  pen->nKind = 1;
  if (line->pstyle != nullptr && line->cstyle > 0) {
    pen->nKind = 7;
    pen->dwDashCount = std::min<DWORD>(line->cstyle, XL_PEN_MAX_DASHES);
    bool any = false;
    for (DWORD i = 0; i < pen->dwDashCount; ++i) {
      const FLOAT_LONG& e = line->pstyle[i];
      // The union holds floats for geometric lines and integers for cosmetic ones: a geometric 3.7
      // is cut to 3, a cosmetic 3 becomes 3 * 12 = 36.
      pen->adwDash[i] = DWORD((line->fl & LA_GEOMETRIC) ? LONG(e.e) : e.l * kCosmeticDashScale);
      any = any || pen->adwDash[i] != 0;
    }
    // A style whose entries are all 0 has no length to step along, so the line is drawn solid.
    if (!any) {
      pen->nKind = 1;
      pen->dwDashCount = 0;
    }
  }
  pen->lWidth = Width(pdev, line, xform);
  return 1;
}

LONG SelectXLPen(PDEV* pdev, const LINEATTRS* line, BRUSHOBJ* brush, XFORMOBJ* xform, int print_black) {
  if (line == nullptr) {
    WriteXLSetPenSource(pdev, nullptr, TRUE);
    return 0;
  }
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
  XLPenRecord pen;
  BuildPenRecord(pdev, line, xform, &pen);
  DWORD colour = 0;
  // 0xFFFFFFFF marks a brush that is not solid; its realised foreground is used then, and black if
  // there is no realisation.
  if (brush != nullptr && brush->iSolidColor != 0xFFFFFFFF) {
    colour = brush->iSolidColor;
  } else if (const RealizedBrush* realized = RealizedOf(brush)) {
    colour = realized->crFore;
  }
  BYTE bytes[3];
  DeviceColourBytes(pdev, colour, BrushPrintBlack(pdev, print_black), bytes);
  WriteXLSetPenSource(pdev, bytes, FALSE);
  WriteXLSetPenWidth(pdev, WORD(pen.lWidth));
  PdevXLState& c = pdev->XLState;
  if (c.byLineCapSet != 1) {
    XLSequence().UByte(xlenum::eRoundCap).Attr(xlattr::LineCapStyle).Op(xlop::SetLineCap).Write(pdev);
    c.byLineCapSet = 1;
  }
  if (c.byLineJoinSet != 1) {
    XLSequence().UByte(xlenum::eRoundJoin).Attr(xlattr::LineJoinStyle).Op(xlop::SetLineJoin).Write(pdev);
    c.byLineJoinSet = 1;
  }
  if (pen.dwDashCount == 0) {
    WriteXLSetLineDash(pdev, nullptr, -1);
    return 1;
  }
  SHORT dashes[XL_PEN_MAX_DASHES];
  for (DWORD i = 0; i < pen.dwDashCount; ++i) dashes[i] = SHORT(pen.adwDash[i]);
  WriteXLDashStyle(pdev, 0, dashes, SHORT(pen.dwDashCount));
  return 1;
}
