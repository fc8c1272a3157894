// The header that creates a downloaded font in the printer: its name and
// format, the font descriptor, the bitmap resolution segment ("BR") or the
// TrueType segments ("GT" with the face's tables, "GC"), and the null
// segment that ends the header.
#include <cstring>

#include "text/download_fonts.h"
#include "text/font_header_blocks.h"
#include "text/truetype_download.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

constexpr BYTE kScalingBitmap = 0xFE;
constexpr BYTE kScalingTrueType = 0x01;

void Block(PDEV* pdev, const BYTE* data, DWORD length) { WriteFontHeaderData(pdev, data, length); }

}  // namespace

BOOL WriteDownloadFontHeader(PDEV* pdev, FONTOBJ*, const char* name, const BYTE* image, DWORD image_size,
                             DWORD face_offset, BOOL bitmap) {
  if (!bitmap && image != nullptr && IsTrueTypeImageRefused(image, image_size, face_offset)) return FALSE;
  WriteXLUByteArray(pdev, reinterpret_cast<const BYTE*>(name), DWORD(strnlen(name, 64)));
  XLSequence().Attr(xlattr::FontName).UByte(0).Attr(xlattr::FontFormat).Op(xlop::BeginFontHeader).Write(pdev);

  const BYTE descriptor[8] = {0, 0, 0x00, 0x00, bitmap ? kScalingBitmap : kScalingTrueType, 0, 0x04, 0x00};
  Block(pdev, descriptor, sizeof descriptor);
  if (bitmap) {
    const OEMDEV& settings = pdev->DevMode.devmode.oem;
    const WORD h = WORD(settings.nResoH), v = WORD(settings.nResoV);
    const BYTE resolution[10] = {'B', 'R', 0, 0, 0, 4, BYTE(h >> 8), BYTE(h), BYTE(v >> 8), BYTE(v)};
    Block(pdev, resolution, sizeof resolution);
  } else {
    if (image != nullptr) WriteTrueTypeHeaderSegment(pdev, image, image_size, face_offset);
    else WriteTrueTypeHeaderSegmentFromFontData(pdev);
    const BYTE galley[12] = {'G', 'C', 0, 0, 0, 6, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    Block(pdev, galley, sizeof galley);
  }
  const BYTE end[6] = {0xFF, 0xFF, 0, 0, 0, 0};
  Block(pdev, end, sizeof end);
  XLSequence().Op(xlop::EndFontHeader).Write(pdev);
  return TRUE;
}
