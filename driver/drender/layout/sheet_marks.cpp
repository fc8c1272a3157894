// The drawing state of the driver's own sheet marks.
#include "layout/sheet_marks.h"

#include <vx/pclxl_vocabulary.h>

#include "brush/device_colour.h"
#include "state/color_source.h"

void WriteSheetColorSpace(PDEV* pdev) {
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
}

void WriteSheetNullBrush(PDEV* pdev) {
  WriteXLSetBrushSource(pdev, nullptr, 0, 0, 0, 0, TRUE);
}

void WriteSheetBrushLevel(PDEV* pdev, BYTE level) {
  // Three equal components keep the level neutral in RGB. Callers set the colour space with
  // WriteSheetColorSpace first, since the level is read in the current space.
  const BYTE colour[3] = {level, level, level};
  WriteXLSetBrushSource(pdev, colour, 0, 0, 0, 0, FALSE);
}

void WriteSheetPenLevel(PDEV* pdev, BYTE level) {
  // The same neutral triple as for the brush, so level 0 strokes black.
  const BYTE colour[3] = {level, level, level};
  WriteXLSetPenSource(pdev, colour, FALSE);
}
