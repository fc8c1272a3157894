// A pattern bitmap as a raster pattern: its palette, BeginRastPattern, the
// rows top row first, delta-row compressed in blocks, EndRastPattern.
#include <algorithm>
#include <cstring>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "brush/brush_select.h"
#include "brush/device_colour.h"
#include "brush/realized_brush.h"
#include "content/page_content.h"
#include "image/delta_row.h"
#include "state/color_source.h"
#include "state/raster_pattern.h"

namespace {

constexpr DWORD kBlockLimit = 0xFFFC;
constexpr int kDeltaRow = -2;

int BitsOf(DWORD format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    default: return 24;
  }
}

int KindOf(DWORD format) { return format == RBRUSH_FORMAT_24 ? 5 : int(format); }

DWORD PaletteEntriesOf(DWORD format) { return format == BMF_1BPP ? 2 : format == BMF_4BPP ? 16 : 256; }

// Rows gathered into blocks of ReadRastPattern data. Each row has room for
// two padded rows, so that rows whose delta-row form grows past their padded
// length never pass the block buffer.
class PatternBlocks {
 public:
  PatternBlocks(PDEV* pdev, DWORD padded) : pdev_(pdev) {
    rows_per_block_ = std::max<DWORD>(1, kBlockLimit / padded / 2);
    data_.resize(size_t(rows_per_block_) * 2 * padded);
  }
  // Adds an encoded row, writing the block first when it is full.
  void Add(const BYTE* encoded, DWORD length) {
    if (rows_ == rows_per_block_ || used_ + 2 + length > data_.size()) Flush();
    data_[used_] = BYTE(length);
    data_[used_ + 1] = BYTE(length >> 8);
    std::memcpy(data_.data() + used_ + 2, encoded, length);
    used_ += 2 + length;
    ++rows_;
  }
  void Flush() {
    if (rows_ == 0) return;
    WriteXLReadRastPattern(pdev_, data_.data(), WORD(start_), WORD(rows_), used_, kDeltaRow);
    start_ += rows_;
    rows_ = 0;
    used_ = 0;
  }

 private:
  PDEV* pdev_;
  std::vector<BYTE> data_;
  DWORD rows_per_block_ = 1, rows_ = 0, used_ = 0, start_ = 0;
};

// The palette of an indexed pattern, or none; the colour space is set.
std::vector<BYTE> SendColorSpace(PDEV* pdev, const RealizedBrush* brush, bool print_black) {
  std::vector<BYTE> palette;
  const BYTE space = DeviceColorSpace(pdev);
  // Direct colour is read in the colour space in force, which need not be
  // RGB (after a page start it is grey): it is set, unless the cache holds it.
  if (brush->dwPaletteCount == 0 || brush->dwFormat == RBRUSH_FORMAT_24) {
    WriteXLSetColorSpace(pdev, space, nullptr, 0);
    return palette;
  }
  const auto* colours =
      reinterpret_cast<const ULONG*>(reinterpret_cast<const BYTE*>(brush) + brush->dwPaletteOffset);
  const DWORD entries = PaletteEntriesOf(brush->dwFormat);
  palette.resize(entries * 3);
  const WORD length = DevicePalette(pdev, colours, brush->dwPaletteCount, entries, print_black, palette.data());
  palette.resize(length);
  WriteXLSetColorSpace(pdev, space, palette.data(), length);
  return palette;
}

}  // namespace

LONG WritePatternBitmap(PDEV* pdev, const RealizedBrush* brush, bool print_black) {
  const int bpp = BitsOf(brush->dwFormat);
  const DWORD width = brush->dwWidth, height = brush->dwHeight;
  const DWORD padded = (width * DWORD(bpp) + 31) / 32 * 4;
  const DWORD packed = (width * DWORD(bpp) + 7) / 8;
  const std::vector<BYTE> palette = SendColorSpace(pdev, brush, print_black);
  const bool has_palette = brush->dwFormat != RBRUSH_FORMAT_24 && brush->dwPaletteCount != 0;
  BeginBrushPattern(pdev, WORD(width), WORD(height), KindOf(brush->dwFormat), has_palette ? 1 : 0);

  std::vector<BYTE> row(padded), seed(padded), encoded(DeltaRowBound(packed));
  PatternBlocks blocks(pdev, padded);
  const BYTE* bits = reinterpret_cast<const BYTE*>(brush) + sizeof(RealizedBrush);
  const bool top_down = (brush->wFlags & RBRUSH_TOP_DOWN) != 0;
  const bool track = TracksPageContent(pdev);
  bool content = false;
  for (DWORD y = 0; y < height; ++y) {
    const DWORD stored = top_down ? y : height - 1 - y;
    std::memcpy(row.data(), bits + size_t(stored) * padded, padded);
    if (track && !content) {
      content = has_palette ? IsNonWhiteIndexedImage(pdev, row.data(), packed, DeviceColorSpace(pdev),
                                                     palette.data(), DWORD(palette.size()), KindOf(brush->dwFormat),
                                                     width * DWORD(bpp)) != 0
                            : IsNonWhiteRow(pdev, row.data(), bpp, width * DWORD(bpp)) != 0;
    }
    const DWORD length = y == 0 ? DeltaRowEncodeFirstRow(row.data(), encoded.data(), packed)
                                : DeltaRowEncodeRow(row.data(), seed.data(), encoded.data(), packed);
    blocks.Add(encoded.data(), length);
    row.swap(seed);
  }
  if (track) UpdatePatternIdList(pdev, pdev->XLState.nPatternId, !content);
  blocks.Flush();
  pdev->XLState.bPatternChanged = 0;
  WriteXLEndRastPattern(pdev);
  return 1;
}
