// Pen width, line dash and the dashes of the GDI pen styles, and the cursor.
#include <iterator>

#include "output/xl_sink.h"
#include "state/state_cache.h"
#include "state/state_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

// Writes the pen width, line dash and cursor operators. Width and dash are skipped when the cached
// value already matches, and the cache is updated after each write; the cursor is written on every
// call. WriteXLDashStyle turns a GDI pen style into dash lengths at the device's resolution and
// passes them, or the request for a solid line, to WriteXLSetLineDash.
void WriteXLSetPenWidth(PDEV* pdev, WORD width) {
  if (width == pdev->XLState.wPenWidth) return;
  XLSequence().UInt16(width).Attr(xlattr::PenWidth).Op(xlop::SetPenWidth).Write(pdev);
  pdev->XLState.wPenWidth = width;
}

void WriteXLSetLineDash(PDEV* pdev, const SHORT* values, SHORT count) {
  if (count == -1) {
    if (pdev->XLState.byDashKind == XL_DASH_SOLID) return;
    XLSequence().UByte(0).Attr(xlattr::SolidLine).Op(xlop::SetLineDash).Write(pdev);
    SetDashCache(pdev, XL_DASH_SOLID, nullptr, 0);
    return;
  }
  // A null array, a count of 0 or one below -1 writes nothing, so the earlier dash stays in force.
  if (values == nullptr || count <= 0 || IsDashCached(pdev, XL_DASH_ARRAY, values, count)) return;
  WriteXLUInt16Array(pdev, reinterpret_cast<const WORD*>(values), DWORD(count));
  XLSequence().Attr(xlattr::LineDashStyle).UInt16(0).Attr(xlattr::DashOffset).Op(xlop::SetLineDash).Write(pdev);
  SetDashCache(pdev, XL_DASH_ARRAY, values, count);
}

namespace {

// The dashes of the GDI pen styles, in 1/600 inch.
constexpr SHORT kDash[] = {60, 30};
constexpr SHORT kDot[] = {15, 30};
constexpr SHORT kDashDot[] = {15, 30, 60, 30};
constexpr SHORT kDashDotDot[] = {60, 30, 15, 30, 15, 30};

// A null `values` with count -1 stands for a solid line.
struct DashPattern {
  const SHORT* values;
  SHORT count;
};

DashPattern PatternOf(LONG style) {
  switch (style) {
    case 1: return {kDash, SHORT(std::size(kDash))};
    case 2: return {kDot, SHORT(std::size(kDot))};
    case 3: return {kDashDot, SHORT(std::size(kDashDot))};
    case 4: return {kDashDotDot, SHORT(std::size(kDashDotDot))};
    default: return {nullptr, -1};
  }
}

}  // namespace

void WriteXLDashStyle(PDEV* pdev, LONG style, const SHORT* values, SHORT count) {
  // Dashes given by the caller win over the style and are not scaled. A null array with count -1
  // also passes here and gives a solid line.
  if (values != nullptr || count != 0) {
    WriteXLSetLineDash(pdev, values, count);
    return;
  }
  const DashPattern pattern = PatternOf(style);
  if (pattern.values == nullptr) {
    WriteXLSetLineDash(pdev, nullptr, -1);
    return;
  }
  // The scale is in hundredths, and both divisions drop the fraction. At 1200 dpi it is 200, so a
  // dash of 60 becomes 120; at 300 dpi it is 50, so a dot of 15 becomes 7.
  const LONG scale = LONG(pdev->nXLResoX) * 100 / 600;
  // Sized for the longest of the patterns; a longer one added to PatternOf would need a larger
  // array.
  SHORT scaled[std::size(kDashDotDot)];
  for (SHORT i = 0; i < pattern.count; ++i) scaled[i] = SHORT(scale * pattern.values[i] / 100);
  WriteXLSetLineDash(pdev, scaled, pattern.count);
}

void WriteXLSetCursor(PDEV* pdev, LONG x, LONG y) {
  constexpr LONG kLowest = -32768;
  if (x >= kLowest && y >= kLowest) {
    XLSequence().SInt16XY(SHORT(x), SHORT(y)).Attr(xlattr::Point).Op(xlop::SetCursor).Write(pdev);
    return;
  }
  // A coordinate below the 16-bit range is reached in two moves: (-40000, 100) goes to (-32768, 0)
  // and then by (-7232, 100).
  const LONG x0 = x < kLowest ? kLowest : 0;
  const LONG y0 = y < kLowest ? kLowest : 0;
  XLSequence().SInt16XY(SHORT(x0), SHORT(y0)).Attr(xlattr::Point).Op(xlop::SetCursor).Write(pdev);
  XLSequence()
      .SInt16XY(SHORT(WORD(x - x0)), SHORT(WORD(y - y0)))
      .Attr(xlattr::Point)
      .Op(xlop::SetCursorRel)
      .Write(pdev);
}
