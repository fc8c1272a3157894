// Device colours and the print-black rules.
#include "brush/device_colour.h"

#include <vx/job_choices.h>

// Encodes colours for the device as one grey byte or three RGB bytes. The encoding and the colour
// space both depend on this one test, so they agree with each other. DevicePalette encodes entry
// by entry through DeviceColourBytes, whose grey bytes come from DeviceGrey. Print-black arrives
// there as a ready decision and changes grey output only.
bool IsGreyDevice(const PDEV* pdev) { return IsGreyJob(pdev->DevMode.devmode.oem); }

BYTE GreyOf(DWORD colour) {
  const DWORD r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  // The weights add up to 100, so white gives exactly 255, which DeviceGrey relies on. Pure red
  // gives 7650 / 100 = 76.
  return BYTE((30 * r + 59 * g + 11 * b) / 100);
}

BYTE DeviceGrey(DWORD colour, bool print_black) {
  const BYTE grey = GreyOf(colour);
  // Only exact white survives: a grey of 254 already becomes 0.
  return print_black && grey != 255 ? 0 : grey;
}

bool BrushPrintBlack(const PDEV* pdev, int flag) {
  return pdev->DevMode.devmode.oem.bPrintBlack != 0 && flag == 1 && !pdev->bWatermarkDrawing;
}

bool ImagePrintBlack(const PDEV* pdev) {
  const OEMDEV& oem = pdev->DevMode.devmode.oem;
  return oem.bPrintBlack != 0 && oem.nPrintBlack == 1 && !pdev->bWatermarkDrawing;
}

// `out` needs room for 3 bytes unless the job is known to be grey.
WORD DeviceColourBytes(const PDEV* pdev, DWORD colour, bool print_black, BYTE* out) {
  if (IsGreyDevice(pdev)) {
    out[0] = DeviceGrey(colour, print_black);
    return 1;
  }
  out[0] = BYTE(colour);
  out[1] = BYTE(colour >> 8);
  out[2] = BYTE(colour >> 16);
  return 3;
}

BYTE DeviceColorSpace(const PDEV* pdev) { return IsGreyDevice(pdev) ? 1 : 2; }

WORD DevicePalette(const PDEV* pdev, const ULONG* colours, DWORD count, DWORD entries, bool print_black,
                   BYTE* out) {
  WORD length = 0;
  // `length` is also the write offset, so 256 entries fill 256 bytes in grey and 768 in colour.
  for (DWORD i = 0; i < entries; ++i)
    length = WORD(length + DeviceColourBytes(pdev, i < count ? colours[i] : 0xFFFFFF, print_black, out + length));
  return length;
}
