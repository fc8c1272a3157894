// Colours as the device is told them: grey jobs (IsGreyJob) get one
// grey byte, (30 R + 59 G + 11 B) / 100, and with print-black every grey but
// white becomes black; colour devices get the three bytes red, green, blue.
// Colours are 0x00BBGGRR.
#pragma once

#include <vx/pdev.h>

// The job prints in grey (IsGreyJob of its settings).
bool IsGreyDevice(const PDEV* pdev);
BYTE GreyOf(DWORD colour);
// The grey of `colour`, black for any grey but white when `print_black`.
BYTE DeviceGrey(DWORD colour, bool print_black);
// Print-black for brushes and pens: the job's bPrintBlack, the caller's flag
// 1 and no watermark being drawn.
bool BrushPrintBlack(const PDEV* pdev, int flag);
// Print-black for images: bPrintBlack with nPrintBlack 1, no watermark
// being drawn.
bool ImagePrintBlack(const PDEV* pdev);
// The colour's device bytes into `out` (1 grey byte or 3 RGB bytes); their count.
WORD DeviceColourBytes(const PDEV* pdev, DWORD colour, bool print_black, BYTE* out);
// Colour space 1 (grey) on grey devices, else 2 (RGB).
BYTE DeviceColorSpace(const PDEV* pdev);
// A palette of `entries` device colours, entry i being colours[i] while i is
// below `count` and white beyond; its length in bytes.
WORD DevicePalette(const PDEV* pdev, const ULONG* colours, DWORD count, DWORD entries, bool print_black,
                   BYTE* out);
