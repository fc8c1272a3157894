// Decoding of image and raster pattern data.
#include "raster.h"

#include <cstdio>
#include <fstream>

namespace xldump {

namespace {

// Turns image and pattern blocks into plain rows and writes finished rasters to disk. RasterReader
// is a small state machine: SetColorSpace stores the colours, Begin sizes an empty raster from
// them, Read appends blocks strictly in row order, and End hands the result to the caller's list.
// The count of rows read drives both the placement of each block and the final completeness check,
// while the seed row carries delta-row state from one block to the next. WriteRasterFiles later
// asks Pixel for each colour, or writes JPEG blocks as they came.
constexpr int kNone = 0, kRle = 1, kJpeg = 2, kDeltaRow = 3;

// Rounds up to a multiple of four: 10 bytes become 12, and 12 stay 12.
uint32_t PaddedOf(uint32_t bytes) { return (bytes + 3) / 4 * 4; }

// PackBits: a control byte n below 128 copies n + 1 bytes, above 128
// repeats the next byte 257 - n times; 128 does nothing.
bool UnpackBits(std::string_view in, std::vector<uint8_t>& out) {
  size_t at = 0;
  while (at < in.size()) {
    const uint8_t n = uint8_t(in[at++]);
    if (n < 128) {
      // Control byte 2 needs three literal bytes, so a block with two left is refused before
      // anything is copied.
      if (at + n + 1 > in.size()) return false;
      out.insert(out.end(), in.begin() + at, in.begin() + at + n + 1);
      at += n + 1;
    } else if (n > 128) {
      if (at >= in.size()) return false;
      // Control byte 254 followed by 0x41 appends 257 - 254 = 3 bytes of 0x41.
      out.insert(out.end(), size_t(257 - n), uint8_t(in[at++]));
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> Raster::Pixel(uint32_t x, uint32_t y) const {
  const uint8_t* row = rows.data() + size_t(y) * RowBytes();
  if (!indexed) {
    // Unindexed pixels are read as whole bytes, so another depth yields an empty colour.
    if (depth != 8) return {};
    const uint8_t* p = row + size_t(x) * Components();
    return std::vector<uint8_t>(p, p + Components());
  }
  uint32_t index = 0;
  // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5. At four
  // bits the even x takes the high half of the byte.
  if (depth == 1) index = (row[x / 8] >> (7 - x % 8)) & 1;
  else if (depth == 4) index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
  else index = row[x];
  const uint32_t size = ColourBytes();
  // An index past the palette gives an empty colour, which WriteRasterFiles pads to black.
  if ((index + 1) * size > palette.size()) return {};
  return std::vector<uint8_t>(palette.begin() + index * size, palette.begin() + (index + 1) * size);
}

// Takes effect at the next Begin, which copies both values; a raster already open keeps its own.
void RasterReader::SetColorSpace(int space, std::string_view palette) {
  color_space_ = space;
  palette_.assign(palette.begin(), palette.end());
}

void RasterReader::Begin(bool pattern, int64_t id, uint32_t width, uint32_t height, int depth_enum, int mapping,
                         uint32_t dest_width, uint32_t dest_height) {
  raster_ = Raster{};
  raster_.pattern = pattern;
  raster_.pattern_id = id;
  raster_.width = width;
  raster_.height = height;
  raster_.dest_width = dest_width;
  raster_.dest_height = dest_height;
  raster_.color_space = color_space_;
  // Maps the enumeration to bits: 0 gives 1, 1 gives 4, and other values give 8.
  raster_.depth = depth_enum == 0 ? 1 : depth_enum == 1 ? 4 : 8;
  raster_.indexed = mapping == 1;
  if (raster_.indexed) raster_.palette = palette_;
  // RowBytes() depends on the width, colour space, depth and indexed flag, so those must be set
  // before the buffers are sized.
  raster_.rows.assign(size_t(raster_.RowBytes()) * height, 0);
  seed_.assign(raster_.RowBytes(), 0);
  open_ = true;
}

// Each row is a two-byte count followed by that many bytes of commands, which patch the seed row
// in place. A row with count 0 therefore repeats the row above it.
std::string RasterReader::DecodeDeltaRow(uint32_t rows, std::string_view data, bool big_endian) {
  const uint32_t length = raster_.RowBytes();
  size_t at = 0;
  for (uint32_t r = 0; r < rows; ++r) {
    if (at + 2 > data.size()) return "delta-row block ends before its rows";
    const uint8_t a = uint8_t(data[at]), b = uint8_t(data[at + 1]);
    const size_t count = big_endian ? (size_t(a) << 8 | b) : (size_t(b) << 8 | a);
    at += 2;
    if (at + count > data.size()) return "delta-row row runs past its block";
    const std::string_view row = data.substr(at, count);
    at += count;
    size_t i = 0, position = 0;
    while (i < row.size()) {
      const uint8_t command = uint8_t(row[i++]);
      // The top three bits hold the run length less one and the low five the offset: 0x41 skips 1
      // byte and replaces 3.
      const size_t run = (command >> 5) + 1;
      size_t offset = command & 31;
      if (offset == 31) {
        uint8_t more = 255;
        // Offset 31 continues into further bytes until one is not 255: 31, 255, 4 adds up to 290.
        while (more == 255) {
          if (i >= row.size()) return "delta-row offset runs past its row";
          more = uint8_t(row[i++]);
          offset += more;
        }
      }
      // The offset counts from the end of the previous run, not from the start of the row.
      position += offset;
      if (i + run > row.size() || position + run > length) return "delta-row run passes the row's end";
      for (size_t k = 0; k < run; ++k) seed_[position + k] = uint8_t(row[i + k]);
      i += run;
      position += run;
    }
    std::copy(seed_.begin(), seed_.end(), raster_.rows.begin() + size_t(raster_.rows_read) * length);
    ++raster_.rows_read;
  }
  if (at != data.size()) return "delta-row block holds bytes after its rows";
  return {};
}

std::string RasterReader::DecodeUnpadded(uint32_t rows, std::string_view data, int compression) {
  const uint32_t length = raster_.RowBytes(), padded = PaddedOf(length);
  std::vector<uint8_t> bytes;
  if (compression == kRle) {
    if (!UnpackBits(data, bytes)) return "run-length data ends inside a run";
  } else {
    bytes.assign(data.begin(), data.end());
  }
  // The decompressed size must match exactly, padding included, before a row is stored: 2 rows of
  // 10 bytes need 24.
  if (bytes.size() != size_t(padded) * rows)
    return std::to_string(bytes.size()) + " bytes of rows where " + std::to_string(rows) + " rows of " +
           std::to_string(padded) + " were due";
  for (uint32_t r = 0; r < rows; ++r) {
    std::copy(bytes.begin() + size_t(r) * padded, bytes.begin() + size_t(r) * padded + length,
              raster_.rows.begin() + size_t(raster_.rows_read) * length);
    // Keeps the last row as the seed, so a delta-row block after this one builds on it.
    std::copy(bytes.begin() + size_t(r) * padded, bytes.begin() + size_t(r) * padded + length, seed_.begin());
    ++raster_.rows_read;
  }
  return {};
}

std::string RasterReader::Read(uint32_t start, uint32_t block_height, int compression, std::string_view data,
                               bool big_endian) {
  if (!open_) return {};  // data of its own framing, not a raster's
  raster_.compressions.push_back(compression);
  // Blocks must follow on without gap or overlap; a refused block leaves the row count alone, so
  // End reports the rows that never came.
  if (start != raster_.rows_read)
    return "block starts at line " + std::to_string(start) + " after " + std::to_string(raster_.rows_read) + " rows";
  if (block_height == 0 || start + block_height > raster_.height) return "block passes the image's last row";
  switch (compression) {
    case kJpeg:
      raster_.jpeg.emplace_back(data);
      // JPEG data is not decoded here, but its rows are counted so that the next block's start and
      // End's check still hold.
      raster_.rows_read += block_height;
      return {};
    case kDeltaRow: return DecodeDeltaRow(block_height, data, big_endian);
    case kNone:
    case kRle: return DecodeUnpadded(block_height, data, compression);
    default: return "unknown compression " + std::to_string(compression);
  }
}

// A raster short of rows is still handed over, along with the problem text; its unread rows stay
// zero.
std::string RasterReader::End(std::vector<Raster>& out) {
  if (!open_) return "end of an image or pattern that was not begun";
  open_ = false;
  std::string problem;
  if (raster_.rows_read != raster_.height)
    problem = std::to_string(raster_.rows_read) + " of " + std::to_string(raster_.height) + " rows sent";
  out.push_back(std::move(raster_));
  return problem;
}

bool WriteRasterFiles(const std::vector<Raster>& rasters, const std::string& prefix,
                      std::vector<std::string>* written, std::string* error) {
  for (size_t n = 0; n < rasters.size(); ++n) {
    const Raster& r = rasters[n];
    for (size_t b = 0; b < r.jpeg.size(); ++b) {
      const std::string name = prefix + "-" + std::to_string(n + 1) + "-" + std::to_string(b + 1) + ".jpg";
      std::ofstream(name, std::ios::binary) << r.jpeg[b];
      if (written) written->push_back(name);
    }
    // A raster with JPEG blocks gets no PNM file, since its decoded rows were not filled from
    // them.
    if (!r.jpeg.empty()) continue;
    const bool rgb = r.ColourBytes() == 3;
    const std::string name = prefix + "-" + std::to_string(n + 1) + (rgb ? ".ppm" : ".pgm");
    std::ofstream file(name, std::ios::binary);
    file << (rgb ? "P6\n" : "P5\n") << r.width << " " << r.height << "\n255\n";
    for (uint32_t y = 0; y < r.height; ++y)
      for (uint32_t x = 0; x < r.width; ++x) {
        std::vector<uint8_t> colour = r.Pixel(x, y);
        colour.resize(r.ColourBytes(), 0);
        file.write(reinterpret_cast<const char*>(colour.data()), std::streamsize(colour.size()));
      }
    if (!file) {
      if (error) *error = "cannot write " + name;
      return false;
    }
    if (written) written->push_back(name);
  }
  return true;
}

}  // namespace xldump
