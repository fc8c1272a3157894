// PackBits rows: the exact bytes of the boundary cases, a table of rows of
// every shape and length against a plain byte-at-a-time encoder of the same
// rules, and rows of every kind decoded back by libtiff's PackBits decoder.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/packbits.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Encode(const Bytes& row) {
  Bytes out(PackBitsBound(static_cast<DWORD>(row.size())) + 16, 0xEE);
  DWORD n = PackBitsEncode(out.data(), row.data(), static_cast<DWORD>(row.size()));
  EXPECT_LE(n, PackBitsBound(static_cast<DWORD>(row.size())));
  for (size_t i = n; i < out.size(); ++i) EXPECT_EQ(out[i], 0xEE) << "wrote past its result at " << i;
  out.resize(n);
  return out;
}

Bytes Repeat(BYTE value, size_t count) { return Bytes(count, value); }

Bytes Counting(BYTE first, size_t count) {
  Bytes row(count);
  for (size_t i = 0; i < count; ++i) row[i] = static_cast<BYTE>(first + i);
  return row;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ExactCase {
  const char* id;
  Bytes row;
  Bytes encoded;
};

TEST(PackBitsEncode, GivesTheExactBytesOfTheBoundaryCases) {
  Bytes first128 = Counting(0x00, 128);
  const ExactCase cases[] = {
      {"one byte", {0x41}, {0x00, 0x41}},
      {"two equal", {0x41, 0x41}, {0xFF, 0x41}},
      {"128 equal", Repeat(0x41, 128), {0x81, 0x41}},
      {"129 equal", Repeat(0x41, 129), {0x81, 0x41, 0x00, 0x41}},
      {"literal then pair", {0x41, 0x42, 0x42}, {0x01, 0x41, 0x42, 0x00, 0x42}},
      {"literal keeps its last byte", {0x01, 0x02, 0x03, 0x03, 0x03}, {0x02, 0x01, 0x02, 0x03, 0xFF, 0x03}},
      {"130 distinct", Counting(0x00, 130), Cat(Cat({0x7F}, first128), {0x01, 0x80, 0x81})},
      {"pairs give the longest output",
       {0x41, 0x42, 0x42, 0x43, 0x43, 0x44, 0x44},
       {0x01, 0x41, 0x42, 0x01, 0x42, 0x43, 0x01, 0x43, 0x44, 0x00, 0x44}},
      {"0xFF run", Repeat(0xFF, 3), {0xFE, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.row), c.encoded) << c.id;
}

TEST(PackBitsEncode, RefusesMissingInput) {
  BYTE in[2] = {1, 2}, out[4] = {};
  EXPECT_EQ(PackBitsEncode(nullptr, in, 2), 0u);
  EXPECT_EQ(PackBitsEncode(out, nullptr, 2), 0u);
  EXPECT_EQ(PackBitsEncode(out, in, 0), 0u);
}

// The rules, one byte at a time: a unit of at most 128 bytes starts a run when
// its second byte repeats its first; a literal runs until a byte repeats the
// byte before it, which then starts the next unit.
Bytes PlainEncode(const Bytes& row) {
  Bytes out;
  size_t i = 0;
  while (i < row.size()) {
    const size_t end = std::min(i + 128, row.size());
    size_t j = i + 1;
    if (j < row.size() && row[j] == row[i]) {
      while (j < end && row[j] == row[i]) ++j;
      out.push_back(static_cast<BYTE>(1 - static_cast<int>(j - i)));
      out.push_back(row[i]);
    } else {
      while (j < end && row[j] != row[j - 1]) ++j;
      out.push_back(static_cast<BYTE>(j - i - 1));
      out.insert(out.end(), row.begin() + i, row.begin() + j);
    }
    i = j;
  }
  return out;
}

// Decodes rows of one width with libtiff: each encoded row becomes a raw
// PackBits strip of an 8-bit grey TIFF, which libtiff then reads back.
class LibtiffDecoder {
 public:
  LibtiffDecoder() {
    TIFFSetWarningHandler(nullptr);
    path_ = std::filesystem::temp_directory_path() / ("vx-packbits-" + std::to_string(getpid()) + ".tif");
  }
  ~LibtiffDecoder() { std::filesystem::remove(path_); }

  std::vector<Bytes> Decode(const std::vector<Bytes>& encoded, uint32_t width) {
    WriteStrips(encoded, width);
    std::vector<Bytes> rows;
    TIFF* tif = TIFFOpen(path_.c_str(), "r");
    EXPECT_NE(tif, nullptr);
    if (!tif) return rows;
    for (tstrip_t s = 0; s < encoded.size(); ++s) {
      Bytes row(width + 8, 0);
      tmsize_t n = TIFFReadEncodedStrip(tif, s, row.data(), width);
      row.resize(n < 0 ? 0 : static_cast<size_t>(n));
      rows.push_back(row);
    }
    TIFFClose(tif);
    return rows;
  }

 private:
  void WriteStrips(const std::vector<Bytes>& encoded, uint32_t width) {
    TIFF* tif = TIFFOpen(path_.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(encoded.size()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    for (tstrip_t s = 0; s < encoded.size(); ++s) {
      Bytes copy = encoded[s];
      ASSERT_EQ(TIFFWriteRawStrip(tif, s, copy.data(), static_cast<tmsize_t>(copy.size())),
                static_cast<tmsize_t>(copy.size()));
    }
    TIFFClose(tif);
  }

  std::filesystem::path path_;
};

// Rows of one width in the shapes raster output has: blank, text-like (short
// runs of ink in white), photo-like (noise), stepped gradients, and runs
// around the 128-byte unit limit.
std::vector<Bytes> RowsOfWidth(size_t width, std::mt19937& random) {
  std::vector<Bytes> rows;
  rows.push_back(Repeat(0x00, width));
  Bytes text(width, 0xFF);
  for (size_t i = 0; i < width; i += 1 + random() % 9)
    for (size_t k = 0; k < 1 + random() % 4 && i + k < width; ++k) text[i + k] = 0x00;
  rows.push_back(text);
  Bytes photo(width);
  for (auto& b : photo) b = static_cast<BYTE>(random());
  rows.push_back(photo);
  Bytes steps(width);
  for (size_t i = 0; i < width; ++i) steps[i] = static_cast<BYTE>(i / (1 + random() % 3));
  rows.push_back(steps);
  Bytes mixed(width);
  for (size_t i = 0; i < width;) {
    size_t run = 1 + random() % 260;
    BYTE value = static_cast<BYTE>(random() % 3);  // few values: many accidental pairs
    for (size_t k = 0; k < run && i < width; ++k, ++i) mixed[i] = random() % 4 ? value : BYTE(random());
  }
  rows.push_back(mixed);
  return rows;
}

TEST(PackBitsEncode, RowsDecodeBackWithLibtiff) {
  std::mt19937 random(20261214);
  LibtiffDecoder decoder;
  const size_t widths[] = {1, 2, 3, 127, 128, 129, 130, 255, 256, 257, 1000, 4961};
  for (size_t width : widths) {
    std::vector<Bytes> rows = RowsOfWidth(width, random);
    std::vector<Bytes> encoded;
    for (const auto& row : rows) {
      encoded.push_back(Encode(row));
      EXPECT_EQ(encoded.back(), PlainEncode(row)) << "width " << width;
    }
    for (const auto& e : encoded) {
      // Walk the control bytes: -128 never appears.
      for (size_t i = 0; i < e.size();) {
        auto control = static_cast<int8_t>(e[i]);
        ASSERT_NE(control, -128) << "width " << width;
        i += control >= 0 ? 2 + control : 2;
      }
    }
    std::vector<Bytes> decoded = decoder.Decode(encoded, static_cast<uint32_t>(width));
    ASSERT_EQ(decoded.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(decoded[r], rows[r]) << "width " << width << " row " << r;
  }
}

// Rows of every length from 1 to 300: random bytes, random bytes of three
// values (accidental pairs everywhere), all equal, alternating; rows of
// distinct bytes with a pair or a run of three placed at every position, so
// each repeat falls on every offset around the 128-byte unit and the scan's
// vector edges; and a few rows of thousands of bytes.
std::map<size_t, std::vector<Bytes>> RowTable() {
  std::mt19937 random(48);
  std::map<size_t, std::vector<Bytes>> rows;
  for (size_t length = 1; length <= 300; ++length) {
    Bytes any(length), few(length), alternating(length);
    for (size_t i = 0; i < length; ++i) {
      any[i] = static_cast<BYTE>(random());
      few[i] = static_cast<BYTE>(random() % 3);
      alternating[i] = i % 2 ? 0x55 : 0xAA;
    }
    rows[length] = {any, few, Repeat(0xFF, length), alternating};
  }
  // Long rows, whose start the encoder writes straight to the output and whose
  // last bytes it stages: runs of every length up to past the unit, and
  // literals of a few values, so repeats fall everywhere.
  for (const size_t length : {2500, 5000}) {
    Bytes runs(length), literals(length);
    for (size_t i = 0; i < length;) {
      const size_t run = 1 + random() % 200;
      const BYTE value = static_cast<BYTE>(random());
      for (size_t k = 0; k < run && i < length; ++k, ++i) runs[i] = value;
    }
    for (auto& b : literals) b = static_cast<BYTE>(random() % 5);
    rows[length] = {runs, literals};
  }
  for (const size_t length : {140, 300}) {
    for (size_t at = 0; at + 1 < length; ++at) {
      for (const size_t repeat : {2, 3}) {
        Bytes row = Counting(0x10, length);
        for (size_t k = 1; k < repeat && at + k < length; ++k) row[at + k] = row[at];
        rows[length].push_back(row);
      }
    }
  }
  return rows;
}

TEST(PackBitsEncode, TableOfRowsMatchesThePlainEncoderAndDecodesWithLibtiff) {
  LibtiffDecoder decoder;
  for (const auto& [length, rows] : RowTable()) {
    std::vector<Bytes> encoded;
    for (size_t r = 0; r < rows.size(); ++r) {
      encoded.push_back(Encode(rows[r]));
      ASSERT_EQ(encoded.back(), PlainEncode(rows[r])) << "length " << length << " row " << r;
      Bytes baseline(PackBitsBound(static_cast<DWORD>(length)));
      baseline.resize(PackBitsEncodeBaseline(baseline.data(), rows[r].data(), static_cast<DWORD>(length)));
      ASSERT_EQ(baseline, encoded.back()) << "baseline variant, length " << length << " row " << r;
    }
    const std::vector<Bytes> decoded = decoder.Decode(encoded, static_cast<uint32_t>(length));
    ASSERT_EQ(decoded, rows) << "length " << length;
  }
}

// The encoder lists the units of about a kilobyte at a time before writing
// them, and may end a list early when the units are dense. Every variant
// the processor runs (the AVX-512 one, the AVX2 one, the baseline one) gives
// the plain encoder's bytes on rows whose lists fill up: pairs only (units of
// two bytes), pairs and triples, runs of every length among them, and noise
// of a few values.
TEST(PackBitsEncode, EveryVariantGivesThePlainBytesOnRowsOfDenseUnits) {
  std::mt19937 random(93);
  std::vector<Bytes> rows;
  for (const size_t length : {2200, 4961, 9000}) {
    Bytes pairs(length), mixed(length), runs(length), few(length);
    for (size_t i = 0; i < length; ++i) {
      pairs[i] = static_cast<BYTE>((i + 1) / 2);  // 00 01 01 02 02 ...
      few[i] = static_cast<BYTE>(random() % 4);
    }
    for (size_t i = 0; i < length;) {
      const size_t repeat = 2 + random() % 2;
      const BYTE value = static_cast<BYTE>(i / 3 + random() % 2);
      for (size_t k = 0; k < repeat && i < length; ++k, ++i) mixed[i] = value;
    }
    for (size_t i = 0; i < length;) {
      const size_t run = random() % 3 ? 1 + random() % 4 : 100 + random() % 300;
      const BYTE value = static_cast<BYTE>(random());
      for (size_t k = 0; k < run && i < length; ++k, ++i) runs[i] = value;
    }
    rows.insert(rows.end(), {pairs, mixed, runs, few});
  }
  using Encoder = DWORD (*)(BYTE*, const BYTE*, DWORD);
  const std::pair<const char*, Encoder> variants[] = {{"picked", PackBitsEncode},
                                                       {"without AVX-512", PackBitsEncodeWithoutAvx512},
                                                       {"baseline", PackBitsEncodeBaseline}};
  for (size_t r = 0; r < rows.size(); ++r) {
    const Bytes expected = PlainEncode(rows[r]);
    for (const auto& [name, encode] : variants) {
      Bytes out(PackBitsBound(static_cast<DWORD>(rows[r].size())) + 16, 0xEE);
      const DWORD n = encode(out.data(), rows[r].data(), static_cast<DWORD>(rows[r].size()));
      EXPECT_TRUE(std::all_of(out.begin() + n, out.end(), [](BYTE b) { return b == 0xEE; })) << name << " row " << r;
      out.resize(n);
      EXPECT_EQ(out, expected) << name << " row " << r << " of " << rows[r].size() << " bytes";
    }
  }
}

}  // namespace
