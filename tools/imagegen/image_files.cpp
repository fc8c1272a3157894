// BMP, ICO and CUR writers: little-endian headers, bottom-up rows, DWORD strides.
#include "image_files.h"

#include <cstdio>

#include "preview_pictures.h"

namespace imagegen {
namespace {

using Bytes = std::vector<uint8_t>;

// Both users of this index in IconImage must agree: the pixels blackened in the XOR image are the
// ones set to 1 in the AND mask.
constexpr uint8_t kClear = kOutside;

void Put16(Bytes& b, unsigned v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
void Put32(Bytes& b, unsigned v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// Red, green, blue in the order of the Colour enum, so the two must change together; PutPalette
// swaps each entry to blue first.
const uint8_t kBasic[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                               {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                               {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                               {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

void PutPalette(Bytes& b, int bits) {
  const int count = 1 << bits;
  for (int i = 0; i < count; ++i) {
    uint8_t r, g, bl;
    if (bits == 1) {
      r = g = bl = i ? 255 : 0;
    } else if (i < 16) {
      r = kBasic[i][0], g = kBasic[i][1], bl = kBasic[i][2];
    } else {
      // Spreads indices 16 to 255 over a grey ramp: 16 gives 0 and 255 gives 239 * 255 / 239 =
      // 255.
      r = g = bl = static_cast<uint8_t>((i - 16) * 255 / 239);
    }
    b.push_back(bl), b.push_back(g), b.push_back(r), b.push_back(0);
  }
}

// Rounds a row up to whole 32-bit words: 35 pixels at 1 bit give (35 + 31) / 32 = 2 words, so 8
// bytes.
int Stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

uint8_t IndexAt(const Canvas& c, int x, int y, int bits) {
  uint8_t v = c.pixels[static_cast<size_t>(y) * c.width + x];
  // Index 1 counts as set because MaskOf marks clear pixels with 1, and kWhite because drawn
  // canvases use it for white.
  if (bits == 1) return (v == 1 || v == kWhite) ? 1 : 0;
  return v;
}

void PutRows(Bytes& b, const Canvas& c, int bits) {
  const int stride = Stride(c.width, bits);
  for (int y = c.height - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < c.width; ++x) {
      const int bit = x * bits;
      // The leftmost pixel takes the highest bits: at 4 bits, x = 3 starts at bit 12, so byte 1
      // with shift 0. Pixels are ORed in, so an index must fit in `bits` or it spills into its
      // neighbour.
      row[bit / 8] |= static_cast<uint8_t>(IndexAt(c, x, y, bits) << (8 - bits - bit % 8));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
}

void PutInfoHeader(Bytes& b, int width, int height, int bits, unsigned image_size, unsigned colours = 0) {
  Put32(b, 40), Put32(b, width), Put32(b, height), Put16(b, 1), Put16(b, bits);
  Put32(b, 0), Put32(b, image_size), Put32(b, 3780), Put32(b, 3780), Put32(b, colours ? colours : 1u << bits), Put32(b, 0);
}

// The image of an icon or cursor: header of doubled height, palette, XOR, AND.
// Where the canvas is clear the AND mask is 1 and the XOR image 0 (black),
// so that the screen shows through unchanged.
Bytes IconImage(const Canvas& c, int bits) {
  Bytes b;
  const unsigned size = (Stride(c.width, bits) + Stride(c.width, 1)) * c.height;
  PutInfoHeader(b, c.width, 2 * c.height, bits, size);
  PutPalette(b, bits);
  Canvas image = c;
  // Only the copy is blackened; the mask below is taken from `c`, which still holds the clear
  // index.
  for (uint8_t& p : image.pixels) p = p == kClear ? uint8_t(kBlack) : p;
  PutRows(b, image, bits);
  PutRows(b, MaskOf(c, kClear), 1);
  return b;
}

bool Save(const std::string& path, const Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose comes first so that it runs even after a short write; it can also report a failure to
  // flush buffered data.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas, int bits) { return WriteBmp(path, canvas, bits, {}); }

bool WriteBmp(const std::string& path, const Canvas& canvas, int bits, const std::vector<uint32_t>& palette) {
  Bytes info;
  // A shorter table than the depth allows is written as it is, its length
  // in the header.
  const bool short_table = !palette.empty() && palette.size() < (1u << bits);
  const unsigned colours = short_table ? unsigned(palette.size()) : 1u << bits;
  PutInfoHeader(info, canvas.width, canvas.height, bits, Stride(canvas.width, bits) * canvas.height, colours);
  // A table longer than the depth allows, like an empty one, falls through to the standard
  // palette.
  if (palette.size() == (1u << bits) || short_table) {
    for (uint32_t rgb : palette) info.push_back(rgb & 0xFF), info.push_back((rgb >> 8) & 0xFF), info.push_back(rgb >> 16), info.push_back(0);
  } else {
    PutPalette(info, bits);
  }
  PutRows(info, canvas, bits);
  Bytes file{'B', 'M'};
  // The pixel offset skips both headers and the table: 14 + 40 + 4 * 16 = 118 for a full 4-bit
  // table.
  Put32(file, 14 + info.size()), Put32(file, 0), Put32(file, 14 + 40 + 4 * colours);
  file.insert(file.end(), info.begin(), info.end());
  return Save(path, file);
}

bool WriteIco(const std::string& path, const std::vector<Canvas>& images) {
  Bytes file;
  Put16(file, 0), Put16(file, 1), Put16(file, images.size());
  std::vector<Bytes> bodies;
  // Image data starts after the 6-byte header and one 16-byte entry per image, so at 38 for two
  // images.
  unsigned offset = 6 + 16 * images.size();
  for (const Canvas& c : images) {
    bodies.push_back(IconImage(c, 4));
    // A size of 256 is stored as 0, which the icon format reads as 256.
    file.push_back(c.width & 0xFF), file.push_back(c.height & 0xFF), file.push_back(16), file.push_back(0);
    Put16(file, 1), Put16(file, 4), Put32(file, bodies.back().size()), Put32(file, offset);
    offset += bodies.back().size();
  }
  // Bodies must follow in entry order, since the offsets were summed that way.
  for (const Bytes& body : bodies) file.insert(file.end(), body.begin(), body.end());
  return Save(path, file);
}

bool WriteCur(const std::string& path, const Canvas& image, int hot_x, int hot_y) {
  Bytes file;
  Put16(file, 0), Put16(file, 2), Put16(file, 1);
  Bytes body = IconImage(image, 1);
  file.push_back(image.width & 0xFF), file.push_back(image.height & 0xFF), file.push_back(0), file.push_back(0);
  // A cursor entry holds the hotspot where WriteIco puts planes and bit depth.
  Put16(file, hot_x), Put16(file, hot_y), Put32(file, body.size()), Put32(file, 6 + 16);
  file.insert(file.end(), body.begin(), body.end());
  return Save(path, file);
}

}  // namespace imagegen
