// The head of a realised brush and the pattern state it updates.
#include "brush/realized_brush.h"

namespace {

// Fills a realised brush from a logical one and records in the device state whether the pattern
// differs from the last one. InitRealizedBrush derives kind, hatch and colours, then compares them
// with the cached state. RealizedOf goes the other way and finds the realisation behind a GDI
// brush, if it has one.
SHORT KindOf(int style) {
  switch (style) {
    case 1: return RBRUSH_HOLLOW;
    case 2: return RBRUSH_HATCH;
    case 3: return RBRUSH_PATTERN;
    default: return RBRUSH_SOLID;
  }
}

// GDI hatch styles 0..5 to the renderer's hatch index.
SHORT HatchIndexOf(ULONG hatch) {
  // Styles 2 and 3 map to 4 and 3; a style above 5 falls back to 1.
  static constexpr SHORT kIndex[] = {1, 2, 4, 3, 5, 6};
  return hatch < 6 ? kIndex[hatch] : 1;
}

}  // namespace

LONG InitRealizedBrush(PDEV* pdev, const LogicalBrush* logical, RealizedBrush* brush) {
  // A null `brush` asks only for the size to allocate; `logical` is not read then.
  if (brush == nullptr) return LONG(sizeof(RealizedBrush));
  *brush = RealizedBrush{};
  brush->bValid = 1;
  brush->nKind = KindOf(logical->style);
  brush->nPatternId = brush->nKind == RBRUSH_SOLID ? 0 : logical->pattern_id;
  brush->nHatch = brush->nKind == RBRUSH_HATCH ? HatchIndexOf(logical->hatch)
                  : brush->nKind == RBRUSH_HOLLOW ? -1 : 0;
  const bool hollow = brush->nKind == RBRUSH_HOLLOW;
  brush->crFore = hollow ? 0xFFFFFFFF : logical->colour;
  brush->crBack = hollow ? 0xFFFFFFFF : logical->background;

  PdevXLState& c = pdev->XLState;
  // Id and both colours must all match for the pattern to count as unchanged.
  if (brush->nPatternId == c.nPatternId && brush->crFore == c.crPatternFore && brush->crBack == c.crPatternBack) {
    c.bPatternChanged = 0;
    return 1;
  }
  c.bPatternChanged = 1;
  // Id 0 is not stored, so the last pattern's id outlives a solid brush, while the colours are
  // replaced either way.
  if (brush->nPatternId != 0) c.nPatternId = brush->nPatternId;
  c.crPatternFore = brush->crFore;
  c.crPatternBack = brush->crBack;
  return 1;
}

const RealizedBrush* RealizedOf(BRUSHOBJ* brush) {
  if (brush == nullptr) return nullptr;
  // An existing realisation is used first. A solid colour, any value but 0xFFFFFFFF, has none, and
  // only then is GDI asked to realise the brush, which can still yield null.
  if (brush->pvRbrush != nullptr) return static_cast<const RealizedBrush*>(brush->pvRbrush);
  if (brush->iSolidColor != 0xFFFFFFFF) return nullptr;
  return static_cast<const RealizedBrush*>(BRUSHOBJ_pvGetRbrush(brush));
}
