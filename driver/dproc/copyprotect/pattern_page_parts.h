// What the parts of the copy-protect pattern page share: its controls, the
// model's copy-protect dialog type that decides its template and what it
// stores, and its steps.
#pragma once

#include <plat/winuser.h>
#include <vx/oemdev.h>

#include <vx/page_context.h>

namespace vx::dproc {

enum PatternControl : int {
  kPatternPicture = 2146,
  kPatternUnjustCopy = 2147,  // bCompositeMethod 1
  kPatternSecond = 2148,      // bCompositeMethod 0
  kPatternEffect = 2151,
  kPatternPlacement = 2153,
  kPatternBackground = 2155,
  kPatternColour = 2157,
  kPatternColourAdjust = 2158,
  kPatternSecondPlacement = 2161,
  kPatternSecondColour = 2105,
  kPatternSecondAdjust = 2164,
  kPatternDefault = 1032,
};

inline constexpr LONG kPatternPictureItemHeight = 32;
inline constexpr LONG kPatternSwatchItemHeight = 16;

// The model's copy-protect dialog type (0 without the feature).
LONG PatternDlgType();
// The page's id: 192 on type-2 models, else 2145.
WORD PatternPageId();
// Type 1: the page also keeps the composite method, the background pattern
// and the second pattern.
bool PatternEditsAll();

// Shows the settings in the controls; the constraint pass first unless
// `initial`.
void PatternShow(HWND page, const PageContext* context, bool initial);
// Stores the controls into the settings.
void PatternStore(HWND page, const PageContext* context);
// The enabling after every change.
void PatternUpdateControls(HWND page, const PageContext* context);
// Repaints the composition picture.
void PatternInvalidatePicture(HWND page);

BOOL PatternOnCommand(HWND page, WPARAM wparam);
BOOL PatternMeasureItem(MEASUREITEMSTRUCT* item);
BOOL PatternDrawItem(HWND page, const DRAWITEMSTRUCT* item);

}  // namespace vx::dproc
