// The PCL XL encoder primitives: every value, attribute and operator that the
// renderer writes goes through these, and they write only through the output
// sink (WriteXLBytes). None of them checks its arguments; a failed or
// suppressed write is the sink's business.
#pragma once

#include <vx/pdev.h>

// A rectangle in device pixels, as the drawing calls give it.
struct XLRect {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// Image kinds of the raster output: 1 bit, 4 bits and 8 bits per pixel
// (palette indices), and direct colour with 8 bits per component.
inline constexpr int XL_IMAGE_1BPP = 1;
inline constexpr int XL_IMAGE_4BPP = 2;
inline constexpr int XL_IMAGE_8BPP = 3;
inline constexpr int XL_IMAGE_DIRECT = 5;
// The ColorDepth of an image kind: 8 bits for 8-bit indices and direct colour.
BYTE XLColorDepthOf(int image_kind);

void WriteXLOperator(PDEV* pdev, BYTE op);
void WriteXLAttrId(PDEV* pdev, BYTE id);
void WriteXLUInt16(PDEV* pdev, WORD value);
void WriteXLUInt16XY(PDEV* pdev, WORD x, WORD y);
void WriteXLReal32XY(PDEV* pdev, float x, float y);
void WriteXLUByteArray(PDEV* pdev, const BYTE* bytes, DWORD length);
void WriteXLUInt16Array(PDEV* pdev, const WORD* values, DWORD count);
void WriteXLSInt16Array(PDEV* pdev, const SHORT* values, DWORD count);
// Embedded data after its operator: the length framing, then the bytes.
void WriteXLEmbeddedData(PDEV* pdev, const BYTE* data, DWORD length);

void WriteXLBeginSession(PDEV* pdev);
void WriteXLBeginImage(PDEV* pdev, WORD source_width, WORD source_height, int image_kind,
                       BYTE color_mapping, const XLRect& destination);
void WriteXLReadImage(PDEV* pdev, const BYTE* data, WORD start_line, WORD block_height,
                      DWORD data_length, BYTE compression);

// The value of a digit string read from its end (wraps at 32 bits).
DWORD ParseDigitString(const char* text);
// Vendor-unique option strings of the template file: "VDU/tag_value/...".
BOOL IsVduString(const char* text);
void WriteXLVendorUnique(PDEV* pdev, const char* text);
