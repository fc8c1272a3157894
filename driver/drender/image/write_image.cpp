// WriteXLImage: source clipping, the compression choice, the colour space
// and palette, then the rows in ReadImage blocks.
#include <algorithm>
#include <cstring>
#include <vector>

#include <vx/device_model.h>
#include <vx/pclxl_vocabulary.h>

#include "brush/device_colour.h"
#include "content/page_content.h"
#include "image/delta_row.h"
#include "image/image_writer.h"
#include "image/pixel_rows.h"
#include "output/xl_sink.h"
#include "state/color_source.h"
#include "state/state_operators.h"
#include "support/packbits.h"
#include "xl/xl_encoder.h"

namespace {

// Turns an area of a source bitmap into one PCL XL image. WriteXLImage clips the area, settles
// format and compression, sends the colour space and, for direct colour, first tries the JPEG
// encoder when that was chosen. Otherwise each row is brought to its output form, tested for page
// content, encoded and handed to ImageBlocks, which sends a ReadImage whenever a block is full or
// the compression changes. The order of writes matters: colour space, cursor, BeginImage, the
// blocks in row order with a last Flush, then EndImage.
constexpr DWORD kBlockLimit = 0xFFFC;
constexpr LONG kJpegMinWidth = 1280;

// The candidate of the JPEG setting from the image's size.
LONG JpegCandidate(LONG sampling, LONG width, LONG height) {
  LONG min_width = 0, min_height = 0;
  switch (sampling) {
    case 0: min_width = 16, min_height = 16; break;
    case 1: min_width = 16, min_height = 8; break;
    case 2: min_width = 8, min_height = 8; break;
    default: return XL_COMPRESS_DELTA_ROW;
  }
  LONG c = XL_COMPRESS_JPEG;
  if (width < min_width || height < min_height) c = height < min_height ? XL_COMPRESS_RLE : XL_COMPRESS_DELTA_ROW;
  // Tested last, so it overrides the run-length choice too: with sampling 0, a 2000 by 10 image
  // gives run-length but a 1000 by 10 one delta-row.
  if (width < kJpegMinWidth) c = XL_COMPRESS_DELTA_ROW;
  return c;
}

// Rows go delta-row compressed unless the setting asks for run-length or
// the model's printers cannot read delta-row: class 2.0 printers get
// run-length whatever the setting.
bool RowsRunLength(LONG c) { return c == XL_COMPRESS_RLE || !ModelReadsDeltaRow(); }

// Depths other than 1, 4 and 8 get 5, so 16, 24 and 32-bit sources share the road that writes
// 24-bit pixels.
int KindOf(int bpp) { return bpp == 1 ? 1 : bpp == 4 ? 2 : bpp == 8 ? 3 : 5; }

// Rows gathered into ReadImage blocks of at most `limit` rows and one
// compression each.
class ImageBlocks {
 public:
  ImageBlocks(PDEV* pdev, DWORD limit, size_t capacity) : pdev_(pdev), limit_(limit), data_(capacity) {}
  bool ok() const { return !data_.empty(); }
  // Flushes before storing, not after, so a row that does not fit or has another compression opens
  // the next block. The buffer does not grow: a single row with its count must fit in the capacity
  // given.
  void Add(const BYTE* bytes, DWORD length, BYTE compression, bool counted) {
    const DWORD need = length + (counted ? 2 : 0);
    if (rows_ == limit_ || (rows_ > 0 && compression != compression_) || used_ + need > data_.size()) Flush();
    compression_ = compression;
    if (counted) {
      data_[used_++] = BYTE(length);
      data_[used_++] = BYTE(length >> 8);
    }
    std::memcpy(data_.data() + used_, bytes, length);
    used_ += length;
    ++rows_;
  }
  void Flush() {
    if (rows_ == 0) return;
    WriteXLReadImage(pdev_, data_.data(), WORD(start_), WORD(rows_), used_, compression_);
    // Row numbers run on across the whole image, so the next block starts where this one ended.
    start_ += rows_;
    rows_ = used_ = 0;
  }

 private:
  PDEV* pdev_;
  DWORD limit_;
  std::vector<BYTE> data_;
  DWORD rows_ = 0, used_ = 0, start_ = 0;
  BYTE compression_ = 0;
};

struct ImageShape {
  int bpp = 0, out_bpp = 0, kind = 0;
  // Bytes per output row: padded is rounded up to a multiple of 4, packed only to a whole byte.
  // Ten 1-bit pixels give 4 and 2, ten 24-bit pixels 32 and 30.
  DWORD padded = 0, packed = 0, mode = 0;
  bool palette = false;
};

// Colour space and palette; the palette bytes for the content test.
std::vector<BYTE> SendColorSpace(PDEV* pdev, const ImageShape& shape, XLATEOBJ* xlate) {
  std::vector<BYTE> palette;
  if (shape.kind == 5) {
    WriteXLSetColorSpace(pdev, xlenum::eRGB, nullptr, 0);
    return palette;
  }
  if (!shape.palette) {
    WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), nullptr, 0);
    return palette;
  }
  const DWORD entries = shape.bpp == 1 ? 2 : shape.bpp == 4 ? 16 : 256;
  palette.resize(entries * 3);
  const WORD length =
      DevicePalette(pdev, xlate->pulXlate, xlate->cEntries, entries, ImagePrintBlack(pdev), palette.data());
  palette.resize(length);
  WriteXLSetColorSpace(pdev, DeviceColorSpace(pdev), palette.data(), length);
  return palette;
}

// Whether a clip of rectangles leaves nothing of the destination.
bool OutsideClip(const CLIPOBJ* clip, const RECTL& d) {
  if (clip == nullptr || clip->iDComplexity == DC_TRIVIAL) return false;
  const RECTL& c = clip->rclBounds;
  // Right and bottom edges are exclusive: a clip that starts at x 100 and a destination that ends
  // at 100 only touch, and count as outside.
  return c.left >= d.right || c.right <= d.left || c.top >= d.bottom || c.bottom <= d.top;
}

bool HasTable(XLATEOBJ* xlate) {
  return xlate != nullptr && (xlate->flXlate & XO_TABLE) && xlate->pulXlate != nullptr && xlate->cEntries != 0;
}

}  // namespace

bool ModelReadsDeltaRow() {
  const DeviceModel* model = ModuleDeviceModel();
  // With no model the answer is false, which makes RowsRunLength choose run-length.
  return model != nullptr && (model->sPDLVersionMajor > 2 || model->sPDLVersionMinor > 0);
}

LONG WriteXLImage(PDEV* pdev, CLIPOBJ* clip, SURFOBJ* source, SIZEL size, POINTL origin, const RECTL* destination,
                  XLATEOBJ* xlate, BOOL bitblt, BOOL xlate_flag) {
  // A negative origin shortens the size by the part that lies off the bitmap: x -3 with width 10
  // becomes x 0 with width 7.
  if (origin.x < 0) size.cx += origin.x, origin.x = 0;
  if (origin.y < 0) size.cy += origin.y, origin.y = 0;
  const LONG width = std::min(size.cx, source->sizlBitmap.cx - origin.x);
  const LONG height = std::min(size.cy, source->sizlBitmap.cy - origin.y);
  if (width <= 0 || height <= 0) return 1;

  LONG c = pdev->nImageCompression;
  if (c == -1) c = XL_COMPRESS_RLE;
  if (c == XL_COMPRESS_JPEG) c = JpegCandidate(pdev->nJpegSampling, width, height);
  if (bitblt) c = XL_COMPRESS_DELTA_ROW;

  ImageShape shape;
  shape.bpp = BitsOfFormat(source->iBitmapFormat);
  if (shape.bpp == 0) return 0;
  shape.kind = KindOf(shape.bpp);
  shape.out_bpp = shape.kind == 5 ? 24 : shape.bpp;
  shape.palette = shape.kind != 5 && HasTable(xlate);
  shape.padded = (DWORD(width) * shape.out_bpp + 31) / 32 * 4;
  shape.packed = (DWORD(width) * shape.out_bpp + 7) / 8;
  // Bits to skip in the first byte: x 3 at 4 bits is 12 bits, so the row pointer moves on one byte
  // and 4 bits remain.
  const DWORD shift = DWORD(origin.x) * DWORD(shape.bpp) % 8;
  shape.mode = GetXlateMode(xlate, shape.bpp, xlate_flag) | (shift ? XLATE_MODE_SHIFT : 0);

  // The image lands on its own destination; the clip written before it only
  // cuts it, and an image wholly outside the clip sends nothing.
  const RECTL& d = *destination;
  if (OutsideClip(clip, d)) return 1;
  const POINTL at{d.left, d.top};

  const std::vector<BYTE> palette = SendColorSpace(pdev, shape, xlate);
  if (shape.kind == 5) {
    // A negative lDelta marks a bottom-up bitmap; other sources skip JPEG. When the encoder
    // returns 0, control falls through to the row loop and the image goes out as rows instead.
    if (c == XL_COMPRESS_JPEG && source->lDelta < 0) {
      WriteXLSetCursor(pdev, at.x, at.y);
      if (EncodeJpegImage(pdev, source, origin, SIZEL{width, height}, shape.bpp, shape.kind, 0, destination,
                          xlate, shape.mode, BYTE(pdev->nJpegQuality), BYTE(pdev->nJpegSampling)))
        return 1;
    }
    c = XL_COMPRESS_DELTA_ROW;
  }

  // Half the rows that fit in the limit, so each row has twice its padded size for encodings that
  // grow: 32-byte rows give 65532 / 32 / 2 = 1023 rows and a buffer of 65472 bytes. Rows too wide
  // for that still get blocks of one.
  const DWORD limit = std::max<DWORD>(1, kBlockLimit / shape.padded / 2);
  ImageBlocks blocks(pdev, limit, size_t(limit) * 2 * shape.padded);
  std::vector<BYTE> row(shape.padded), seed(shape.padded), out(std::max(PackBitsBound(shape.padded),
                                                                        DeltaRowBound(shape.packed)));
  WriteXLSetCursor(pdev, at.x, at.y);
  WriteXLBeginImage(pdev, WORD(width), WORD(height), shape.kind, shape.palette ? 1 : 0,
                    XLRect{d.left, d.top, d.right, d.bottom});
  const bool run_length = RowsRunLength(c);
  const bool track = TracksPageContent(pdev);
  const DWORD row_bits = DWORD(width) * DWORD(shape.out_bpp);
  for (LONG y = 0; y < height; ++y) {
    const BYTE* line = static_cast<const BYTE*>(source->pvScan0) + ptrdiff_t(origin.y + y) * source->lDelta +
                       size_t(origin.x) * shape.bpp / 8;
    // Run-length and raw rows are sent at their padded length, so these bytes reach the printer;
    // delta-row stops at the packed length.
    std::fill(row.begin() + shape.packed, row.end(), BYTE(0));  // the padding
    if (shape.kind == 5)
      ConvertRowTo24(line, row.data(), xlate, shape.mode, shape.bpp, DWORD(width));
    else if (shape.mode & XLATE_MODE_SHIFT)
      ShiftRowBits(line, row.data(), DWORD(width) * shape.bpp, shift);
    else
      std::memcpy(row.data(), line, shape.packed);
    // Clears the bits past the last pixel before the content test and the encoders see them: 10
    // pixels leave 2 bits in the last byte, so the mask is 0xC0.
    if (shape.bpp == 1 && row_bits % 8) row[shape.packed - 1] &= BYTE(0xFF << (8 - row_bits % 8));
    if (shape.bpp == 4 && row_bits % 8) row[shape.packed - 1] &= 0xF0;
    if (track && !(pdev->dwPageContent & PAGE_CONTENT_IMAGE)) {
      const int marks = shape.palette ? IsNonWhiteIndexedImage(pdev, row.data(), shape.packed, DeviceColorSpace(pdev),
                                                               palette.data(), DWORD(palette.size()), shape.kind,
                                                               row_bits)
                                      : IsNonWhiteRow(pdev, row.data(), shape.out_bpp, row_bits);
      if (marks) pdev->dwPageContent |= PAGE_CONTENT_IMAGE;
    }
    if (run_length) {
      const DWORD length = PackBitsEncode(out.data(), row.data(), shape.padded);
      // A row that run-length would enlarge, or for which the encoder returns 0, goes raw; the
      // changed compression makes Add start a new block.
      if (length == 0 || length > shape.padded)
        blocks.Add(row.data(), shape.padded, xlenum::eNoCompression, false);
      else
        blocks.Add(out.data(), length, xlenum::eRLECompression, false);
    } else {
      const DWORD length = y == 0 ? DeltaRowEncodeFirstRow(row.data(), out.data(), shape.packed)
                                  : DeltaRowEncodeRow(row.data(), seed.data(), out.data(), shape.packed);
      blocks.Add(out.data(), length, xlenum::eDeltaRowCompression, true);
    }
    // The row just sent becomes the seed of the next one without a copy; the older bytes now in
    // row are overwritten on the next pass.
    row.swap(seed);
  }
  blocks.Flush();
  WriteXLOperator(pdev, xlop::EndImage);
  return 1;
}
