// Whether painting with the brush and pen in force marks the page, and the
// marking rule of the painting path operators.
#include "content/page_content.h"

namespace {

constexpr BYTE kUnknown = 255;
constexpr BYTE kNullKind = 1;
constexpr BYTE kPatternSelected = 4;
constexpr BYTE kPatternDefined = 5;

// A null list or a count of zero matches nothing, so the pattern then counts as visible.
bool IsWhitePattern(const PdevXLState& state) {
  for (WORD i = 0; state.pWhitePatterns != nullptr && i < state.wWhitePatternCount; ++i)
    if (state.pWhitePatterns[i] == state.nPatternId) return true;
  return false;
}

}  // namespace

bool TracksPageContent(const PDEV* pdev) { return pdev->DevMode.devmode.oem.bStopBlankPaper != 0; }

int IsPaintVisible(const PDEV* pdev) {
  if (pdev->bWatermarkDrawing) return 0;
  const PdevXLState& state = pdev->XLState;
  const bool brush_unknown = state.byBrushKind == kUnknown;
  const bool pen_unknown = state.byPenKind == kUnknown;
  const bool brush_invisible = state.byBrushKind == kNullKind || state.bBrushWhite == 1;
  const bool pen_invisible = state.byPenKind == kNullKind || state.bPenWhite == 1;
  // An unknown kind cannot mark the page by itself: with the brush at 255, only a pen that is
  // known and neither null nor white gets past this test. The next line applies the same rule with
  // the roles swapped.
  if (brush_unknown && (pen_unknown || pen_invisible)) return 0;
  if (pen_unknown && brush_invisible) return 0;
  if (brush_invisible && pen_invisible) return 0;
  const bool pattern = state.byBrushKind == kPatternSelected || state.byBrushKind == kPatternDefined;
  // The pattern list matters only when the pen is invisible. Brush kind 5 with pen kind 1 gives 0
  // if nPatternId is listed, 1 otherwise.
  if (!pattern || !pen_invisible) return 1;
  return IsWhitePattern(state) ? 0 : 1;
}

void MarkPaintContent(PDEV* pdev, DWORD bit) {
  if (TracksPageContent(pdev) && IsPaintVisible(pdev)) pdev->dwPageContent |= bit;
}
