// Images and raster patterns read back from their operators: BeginImage or
// BeginRastPattern gives the size and pixel form (with the colour space and
// palette in force), each ReadImage or ReadRastPattern block is decompressed
// (none, run-length, delta-row with its seed row kept across blocks; JPEG
// blocks are kept whole) and EndImage or EndRastPattern completes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xldump {

struct Raster {
  bool pattern = false;
  int64_t pattern_id = 0;
  uint32_t width = 0, height = 0;
  uint32_t dest_width = 0, dest_height = 0;
  int color_space = 0;   // 1 grey, 2 RGB
  int depth = 8;         // bits per index or per component
  bool indexed = false;
  std::vector<uint8_t> palette;      // grey bytes or RGB triples
  std::vector<uint8_t> rows;         // decoded rows of RowBytes() each
  uint32_t rows_read = 0;
  std::vector<std::string> jpeg;     // JPEG blocks, whole
  std::vector<int> compressions;     // CompressMode of each block

  uint32_t Components() const { return indexed || color_space != 2 ? 1 : 3; }
  // Bytes of one decoded row, without padding.
  uint32_t RowBytes() const { return (width * Components() * uint32_t(depth) + 7) / 8; }
  // Bytes of one colour: 1 for grey, 3 for RGB.
  uint32_t ColourBytes() const { return color_space == 2 ? 3 : 1; }
  // The colour of pixel (x, y) through the palette: ColourBytes() bytes.
  std::vector<uint8_t> Pixel(uint32_t x, uint32_t y) const;
};

class RasterReader {
 public:
  void SetColorSpace(int space, std::string_view palette);
  void Begin(bool pattern, int64_t id, uint32_t width, uint32_t height, int depth_enum, int mapping,
             uint32_t dest_width, uint32_t dest_height);
  // A block of rows; a problem text, empty when the block is sound.
  std::string Read(uint32_t start, uint32_t block_height, int compression, std::string_view data,
                   bool big_endian);
  // The raster begun last, with a problem text when rows are missing.
  std::string End(std::vector<Raster>& out);
  bool Open() const { return open_; }

 private:
  std::string DecodeDeltaRow(uint32_t rows, std::string_view data, bool big_endian);
  std::string DecodeUnpadded(uint32_t rows, std::string_view data, int compression);

  int color_space_ = 1;
  std::vector<uint8_t> palette_;
  bool open_ = false;
  Raster raster_;
  std::vector<uint8_t> seed_;
};

// Writes each raster as a PNM file (P5 grey, P6 RGB) named
// `prefix`-N.pgm / .ppm, and each JPEG block as `prefix`-N-B.jpg. The names
// written, or an error text on failure.
bool WriteRasterFiles(const std::vector<Raster>& rasters, const std::string& prefix,
                      std::vector<std::string>* written, std::string* error);

}  // namespace xldump
