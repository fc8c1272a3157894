// Character attributes through their cache. A NaN never equals the cache,
// so it is always written.
#include "textops/text_operators.h"
#include "xl/xl_sequence.h"

void WriteXLSetCharScale(PDEV* pdev, float x, float y) {
  PdevXLState& c = pdev->XLState;
  if (x == c.fCharScaleX && y == c.fCharScaleY) return;
  XLSequence().Real32XY(x, y).Attr(xlattr::CharScale).Op(xlop::SetCharScale).Write(pdev);
  c.fCharScaleX = x;
  c.fCharScaleY = y;
  c.nCharAngle = -1;  // the printer's angle follows a new scale: send the next one
}

void WriteXLSetCharShear(PDEV* pdev, float x, float y) {
  PdevXLState& c = pdev->XLState;
  if (x == c.fCharShearX && y == c.fCharShearY) return;
  XLSequence().Real32XY(x, y).Attr(xlattr::CharShear).Op(xlop::SetCharShear).Write(pdev);
  c.fCharShearX = x;
  c.fCharShearY = y;
}

void WriteXLSetCharBoldValue(PDEV* pdev, float value) {
  PdevXLState& c = pdev->XLState;
  if (value == c.fCharBoldValue) return;
  XLSequence().Real32(value).Attr(xlattr::CharBoldValue).Op(xlop::SetCharBoldValue).Write(pdev);
  c.fCharBoldValue = value;
}

void WriteXLSetCharAngle(PDEV* pdev, SHORT angle) {
  PdevXLState& c = pdev->XLState;
  if (angle == c.nCharAngle) return;
  XLSequence().SInt16(angle).Attr(xlattr::CharAngle).Op(xlop::SetCharAngle).Write(pdev);
  c.nCharAngle = angle;
}
