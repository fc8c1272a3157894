// Image and pattern data decoded by the dumper from bytes written by hand
// after the published format: run-length rows padded to 4 bytes, delta-row
// rows with their seed kept across blocks, and the faults it flags; the
// decoded rasters written as PNM files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "dump.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += char(v);
  return out;
}

// SetColorSpace eRGB with a two-entry palette (red, blue), then BeginImage
// of a 1-bit indexed 10 x 3 image.
const std::string kHeader = "@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n";
const std::string kColorSpace =
    Bytes({0xC0, 2, 0xF8, 0x03, 0xC0, 2, 0xF8, 0x02, 0xC8, 0xC0, 6, 0xFF, 0, 0, 0, 0, 0xFF, 0xF8, 0x06, 0x6A});
const std::string kBeginImage = Bytes({0xC0, 1, 0xF8, 0x64, 0xC0, 0, 0xF8, 0x62, 0xC1, 10, 0, 0xF8, 0x6C, 0xC1, 3, 0,
                                       0xF8, 0x6B, 0xD1, 10, 0, 3, 0, 0xF8, 0x67, 0xB0});

std::string ReadImage(int start, int rows, int compression, const std::string& data) {
  return Bytes({0xC1, start, 0, 0xF8, 0x6D, 0xC1, rows, 0, 0xF8, 0x63, 0xC0, compression, 0xF8, 0x65, 0xB1, 0xFB,
                int(data.size())}) + data;
}

TEST(XlDumpRaster, RunLengthAndDeltaRowBlocksDecodeToTheRows) {
  // Row 0 by run-length: C0 40 and two pad bytes (a repeat of 4 bytes).
  // Rows 1 and 2 by delta-row against row 0: byte 1 becomes FF, then byte 0 00.
  const std::string stream = kHeader + kColorSpace + kBeginImage + ReadImage(0, 1, 1, Bytes({0xFD, 0xC0})) +
                             ReadImage(1, 2, 3, Bytes({2, 0, 0x01, 0xFF, 2, 0, 0x00, 0x00})) + Bytes({0xB2});
  const xldump::DumpResult dump =
      xldump::DumpStream(stream, xldump::Scope::kFragment, xldump::DumpOptions{.check_rasters = true});
  EXPECT_EQ(dump.problems, 0) << dump.text;
  ASSERT_EQ(dump.rasters.size(), 1u);
  const xldump::Raster& r = dump.rasters[0];
  EXPECT_EQ(r.rows, (std::vector<uint8_t>{0xC0, 0xC0, 0xC0, 0xFF, 0x00, 0xFF}));
  EXPECT_EQ(r.Pixel(0, 0), (std::vector<uint8_t>{0, 0, 0xFF}));   // bit 1: blue
  EXPECT_EQ(r.Pixel(2, 0), (std::vector<uint8_t>{0xFF, 0, 0}));   // bit 0: red
  EXPECT_EQ(r.compressions, (std::vector<int>{1, 3}));

  const std::string prefix = testing::TempDir() + "raster_" + std::to_string(getpid());
  std::vector<std::string> written;
  std::string error;
  ASSERT_TRUE(xldump::WriteRasterFiles(dump.rasters, prefix, &written, &error)) << error;
  ASSERT_EQ(written.size(), 1u);
  std::ifstream file(written[0], std::ios::binary);
  const std::string pnm((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(pnm.substr(0, 12), "P6\n10 3\n255\n");
  EXPECT_EQ(pnm.size(), 12u + 10 * 3 * 3);
  std::filesystem::remove(written[0]);
}

TEST(XlDumpRaster, MalformedDataIsAProblem) {
  const struct {
    const char* name;
    std::string blocks;
  } cases[] = {
      {"run-length rows short of their padded length", ReadImage(0, 3, 1, Bytes({0xFD, 0xC0}))},
      {"delta-row run past the row's end", ReadImage(0, 3, 3, Bytes({2, 0, 0x62, 1}) + Bytes({0, 0, 0, 0}))},
      {"rows missing at EndImage", ReadImage(0, 1, 0, Bytes({1, 2, 3, 4}))},
      {"a block past the last row", ReadImage(0, 4, 0, std::string(16, '\0'))},
  };
  for (const auto& c : cases) {
    const xldump::DumpResult dump =
        xldump::DumpStream(kHeader + kColorSpace + kBeginImage + c.blocks + Bytes({0xB2}), xldump::Scope::kFragment,
                           xldump::DumpOptions{.check_rasters = true});
    EXPECT_GT(dump.problems, 0) << c.name << "\n" << dump.text;
    // Without the option a fragment's stand-in data is not a fault.
    EXPECT_EQ(xldump::DumpStream(kHeader + kColorSpace + kBeginImage + c.blocks + Bytes({0xB2}),
                                 xldump::Scope::kFragment).problems, 0) << c.name;
  }
}

}  // namespace
