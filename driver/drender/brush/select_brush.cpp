// The brush of a drawing call: solid colours, hollow brushes, hatches as
// 8 x 8 raster patterns, pattern bitmaps and the watermark screen.
#include <vx/device_model.h>

#include "brush/brush_select.h"
#include "brush/device_colour.h"
#include "brush/realized_brush.h"
#include "state/color_source.h"
#include "state/raster_pattern.h"
#include "state/state_operators.h"

namespace {

// The hatch bitmaps by index 1..6, top row first; a 0 bit draws the
// foreground.
constexpr BYTE kHatchBits[6][8] = {
    {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // horizontal
    {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F},  // vertical
    {0x7E, 0xFC, 0xF9, 0xF3, 0xE7, 0xCF, 0x9F, 0x3F},  // rising
    {0x3F, 0x9F, 0xCF, 0xE7, 0xF3, 0xF9, 0xFC, 0x7E},  // falling
    {0x00, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F},  // cross
    {0x7E, 0x3C, 0x99, 0xC3, 0xC3, 0x99, 0x3C, 0x7E},  // diagonal cross
};

void NullBrush(PDEV* pdev) { WriteXLSetBrushSource(pdev, nullptr, 0, 0, 0, 0, TRUE); }

// The colour space goes out before the source, because the colour bytes are read in the space in
// force.
void SolidBrush(PDEV* pdev, DWORD colour, bool print_black) {
  BYTE bytes[3];
  DeviceColourBytes(pdev, colour, print_black, bytes);
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
  WriteXLSetBrushSource(pdev, bytes, 0, 0, 0, 0, FALSE);
}

bool ScreenWanted(const PDEV* pdev) {
  return pdev->bWatermarkDrawing && pdev->DevMode.devmode.oem.WmkInfo.bBkGrnd;
}

void HatchBrush(PDEV* pdev, const RealizedBrush& brush, bool print_black) {
  // The order of the pair matters: a 0 bit in kHatchBits selects palette entry 0, which must
  // therefore be the foreground.
  const ULONG colours[2] = {brush.crFore, brush.crBack};
  BYTE palette[6];
  const WORD length = DevicePalette(pdev, colours, 2, 2, print_black, palette);
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), palette, length);
  // The index is 1-based. Outside 1..6 there is no bitmap to send, so the brush source stays as it
  // was, although the palette has gone out.
  if (brush.nHatch < 1 || brush.nHatch > 6) return;
  WriteXLSetBrushSource(pdev, kHatchBits[brush.nHatch - 1], 8, 8, 8, pdev->XLState.nPatternId, FALSE);
}

}  // namespace

// Returns 0 only for a null brush, which also turns filling off. A brush without a realisation is
// drawn from iSolidColor; a value above 0xFFFFFF, such as the 0xFFFFFFFF of a brush that is not
// solid, is no RGB colour and gives the null brush. The watermark screen is tested before the
// colour and replaces solid fills only, so hatches and pattern bitmaps keep their own look.
LONG SelectXLBrush(PDEV* pdev, BRUSHOBJ* brush, int print_black) {
  if (brush == nullptr) {
    NullBrush(pdev);
    return 0;
  }
  const bool black = BrushPrintBlack(pdev, print_black);
  const RealizedBrush* realized = RealizedOf(brush);
  if (realized == nullptr) {
    if (ScreenWanted(pdev))
      WriteXLPatternFill(pdev);
    else if (brush->iSolidColor > 0xFFFFFF)
      NullBrush(pdev);
    else
      SolidBrush(pdev, brush->iSolidColor, black);
    return 1;
  }
  if (realized->bValid == 0) return 1;
  switch (realized->nKind) {
    case RBRUSH_SOLID:
      if (ScreenWanted(pdev))
        WriteXLPatternFill(pdev);
      else
        SolidBrush(pdev, realized->crFore, black);
      return 1;
    case RBRUSH_HOLLOW:
      WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
      NullBrush(pdev);
      return 1;
    case RBRUSH_HATCH:
      HatchBrush(pdev, *realized, black);
      return 1;
    case RBRUSH_PATTERN:
      return WritePatternBitmap(pdev, realized, black);
    default:
      return 1;
  }
}

// Each line of kScreen holds four rows: a length of 3, low byte first, the command 0x20 that
// replaces two bytes from offset 0, the two bytes, then three rows of length 0 that repeat the row
// above. Four lines of 11 bytes make the 44 bytes for 16 rows.
LONG WriteXLPatternFill(PDEV* pdev) {
  // Rows 0-3 and 8-11 F0 F0, rows 4-7 and 12-15 0F 0F, as delta-row rows.
  static constexpr BYTE kScreen[44] = {
      0x03, 0x00, 0x20, 0xF0, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x03, 0x00, 0x20, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x03, 0x00, 0x20, 0xF0, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x03, 0x00, 0x20, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  };
  // Sixteen rows of 16 one-bit pixels, each padded from 2 to 4 bytes, make 64. All bits are 0, so
  // the whole tile takes palette entry 0.
  static constexpr BYTE kSolid[64] = {};
  constexpr int kDeltaRow = -2;
  // Zero bits print the watermark colour and one bits white, which is why the all-zero tile is a
  // solid fill.
  const ULONG colours[2] = {ULONG(pdev->DevMode.devmode.oem.WmkInfo.crColor), 0xFFFFFF};
  BYTE palette[6];
  const WORD length = DevicePalette(pdev, colours, 2, 2, false, palette);
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), palette, length);
  WriteXLBeginRastPattern(pdev, pdev->XLState.nPatternId, 16, 16, 16, 16, 1, 1);
  const DeviceModel* model = ModuleDeviceModel();
  // Without a device model the screen is used, not the solid tile.
  if (model != nullptr && model->nWatermarkDrawType == 2)
    WriteXLReadRastPattern(pdev, kSolid, 0, 16, sizeof kSolid, 0);
  else
    WriteXLReadRastPattern(pdev, kScreen, 0, 16, sizeof kScreen, kDeltaRow);
  WriteXLEndRastPattern(pdev);
  WriteXLScreenTxModes(pdev);
  return 1;
}
