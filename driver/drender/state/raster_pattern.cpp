// Raster pattern definitions and the white-pattern list.
#include <vector>

#include <plat/memory.h>

#include "output/xl_sink.h"
#include "state/raster_pattern.h"
#include "state/state_cache.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

// Writes raster pattern definitions and keeps the list of white pattern ids. A definition is a
// fixed sequence: begin, read the rows, end. WriteXLRastPattern does all of it for a one-bit
// pattern and leaves the selection to its caller, while BeginBrushPattern, WriteXLReadRastPattern
// and WriteXLEndRastPattern let a caller send the rows itself and select the pattern at the end.
// Those two outer steps both take the id from nPatternId, so it must not change between them.
constexpr int kDeltaRowRequest = -2;

bool ColorPatterns(const PDEV* pdev) { return pdev->DevMode.devmode.oem.nColorPattern != 0; }

}  // namespace

void WriteXLBeginRastPattern(PDEV* pdev, SHORT id, WORD width, WORD height, WORD dest_width, WORD dest_height,
                             int image_kind, BYTE color_mapping) {
  XLSequence()
      .UByte(color_mapping).Attr(xlattr::ColorMapping)
      .UByte(XLColorDepthOf(image_kind)).Attr(xlattr::ColorDepth)
      .UInt16(width).Attr(xlattr::SourceWidth)
      .UInt16(height).Attr(xlattr::SourceHeight)
      .UInt16XY(dest_width, dest_height).Attr(xlattr::DestinationSize)
      .SInt16(id).Attr(xlattr::PatternDefineID)
      .UByte(xlenum::ePagePattern).Attr(xlattr::PatternPersistence)
      .Op(xlop::BeginRastPattern)
      .Write(pdev);
  // The cache stops naming a selected id, so that a brush chosen before this definition is not
  // taken for the one now in force.
  SetBrushCache(pdev, XL_KIND_PATTERN_DEFINED, nullptr, 0);
}

void BeginBrushPattern(PDEV* pdev, WORD width, WORD height, int image_kind, BYTE color_mapping) {
  // With colour patterns each source pixel covers 4 x 4 device pixels: an 8 x 8 pattern is drawn
  // 32 x 32.
  const int scale = ColorPatterns(pdev) ? 4 : 1;
  WriteXLBeginRastPattern(pdev, pdev->XLState.nPatternId, width, height, WORD(width * scale), WORD(height * scale),
                          image_kind, color_mapping);
}

void WriteXLReadRastPattern(PDEV* pdev, const BYTE* data, WORD start_line, WORD block_height, DWORD length,
                            int compression) {
  // The request value -2 is not an XL mode and is replaced; other values go out as they are.
  const BYTE mode = compression == kDeltaRowRequest ? BYTE(xlenum::eDeltaRowCompression) : BYTE(compression);
  XLSequence()
      .UInt16(start_line).Attr(xlattr::StartLine)
      .UInt16(block_height).Attr(xlattr::BlockHeight)
      .UByte(mode).Attr(xlattr::CompressMode)
      .Op(xlop::ReadRastPattern)
      .Write(pdev);
  // The row data follows its operator in the stream, so this call must come directly after it.
  WriteXLEmbeddedData(pdev, data, length);
}

void WriteXLEndRastPattern(PDEV* pdev) {
  XLSequence()
      .Op(xlop::EndRastPattern)
      .SInt16(pdev->XLState.nPatternId).Attr(xlattr::PatternSelectID)
      .Op(xlop::SetBrushSource)
      .Write(pdev);
}

void WriteXLRastPattern(PDEV* pdev, SHORT id, const BYTE* bits, DWORD count, WORD width, WORD height) {
  // The destination is fixed whatever the source size, and equals what BeginBrushPattern computes
  // for an 8 x 8 pattern.
  const WORD dest = ColorPatterns(pdev) ? 32 : 8;
  WriteXLBeginRastPattern(pdev, id, width, height, dest, dest, XL_IMAGE_1BPP, xlenum::eIndexedPixel);
  // Rows of count / height bytes, each padded with zeros to 4 bytes.
  const DWORD row = height == 0 ? 0 : count / height;
  // Eight bytes for 8 rows give 1 byte per row, padded to 4, so 32 bytes are sent.
  const DWORD padded = (row + 3) / 4 * 4;
  std::vector<BYTE> rows(size_t(padded) * height, 0);
  // Null `bits` leave the rows zero, and the definition is still completed.
  for (DWORD y = 0; bits != nullptr && y < height; ++y)
    for (DWORD i = 0; i < row; ++i) rows[y * padded + i] = bits[y * row + i];
  WriteXLReadRastPattern(pdev, rows.data(), 0, height, DWORD(rows.size()), xlenum::eNoCompression);
  WriteXLOperator(pdev, xlop::EndRastPattern);
}

BOOL UpdatePatternIdList(PDEV* pdev, SHORT id, BOOL add) {
  // Id 0 is refused because a 0 in the list counts as an empty slot, dropped in the copy below.
  if (id == 0) return 0;
  PdevXLState& c = pdev->XLState;
  const WORD count = c.wWhitePatternCount;
  SHORT* const old = c.pWhitePatterns;
  bool present = false;
  for (WORD i = 0; old != nullptr && i < count; ++i) present = present || old[i] == id;
  // `add` must be exactly 0 or 1, since it is compared with a bool.
  if (add == present) return TRUE;  // already there, or nothing to remove
  const WORD capacity = add ? WORD(count + 1) : count;
  // The new list is built beside the old one, so a failed allocation leaves the old list and its
  // count as they were.
  auto* list = static_cast<SHORT*>(GlobalAlloc(GMEM_ZEROINIT, size_t(capacity) * sizeof(SHORT)));
  if (list == nullptr) return 0;
  WORD kept = 0;
  // Copying closes the gaps: removing 5 from {5, 0, 7} leaves {7}, and adding 9 to it gives {5, 7,
  // 9}. The count stored is that of the ids kept, which can be below the capacity.
  for (WORD i = 0; i < count; ++i)
    if (old[i] != 0 && old[i] != id) list[kept++] = old[i];
  if (add) list[kept++] = id;
  GlobalFree(old);
  c.pWhitePatterns = list;
  c.wWhitePatternCount = kept;
  return TRUE;
}
