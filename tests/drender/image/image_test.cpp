// Images read back from the stream: each source form's rows decode to its
// pixels after translation, the compression choices, and JPEG blocks as
// libjpeg decodes them.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>
#include <jpeglib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "image/image_writer.h"
#include "raster_cases.h"

namespace {

using plat::TestXlate;

// One row of the table in RowsDecodeToTheSourcePixelsAfterTranslation. The last three flags
// default to false, so a plain colour case drawn top to bottom leaves them out.
struct SourceCase {
  const char* name;
  ULONG format;
  bool top_down;
  TestXlate xlate;
  // First source column sent. At 1 and 4 bits a value that is not on a byte border makes the
  // writer start inside a byte.
  LONG origin_x;
  LONG setting;          // nImageCompression
  bool grey = false;      // nColorMode 1
  bool print_black = false;
  bool flip = false;      // destination given bottom to top
};

// Adds to the raster fixture a single translation object that the fixture owns, so a test can ask
// for a new one in each pass of its loop.
class ImageTest : public RasterFixture {
 protected:
  // The returned pointer is good until the next call, which deletes the object, or until the
  // fixture ends. Only kTable gets a colour table; the other kinds are given an empty one.
  XLATEOBJ* MakeXlate(int bpp, TestXlate kind) {
    xlate_.reset(plat::CreateTestXlate(kind, kind == TestXlate::kTable ? TableFor(bpp) : std::vector<ULONG>{}));
    return xlate_.get();
  }
  struct XlateFree {
    void operator()(XLATEOBJ* x) const { plat::DeleteTestXlate(x); }
  };
  std::unique_ptr<XLATEOBJ, XlateFree> xlate_;
};

// Sends a part of each source, reads the image back from the stream and compares every pixel with
// the colour worked out from the same PixelAt formula that filled the source. Since the comparison
// is made on device colours, a wrong palette shows up just as wrong indices do.
TEST_F(ImageTest, RowsDecodeToTheSourcePixelsAfterTranslation) {
  const SourceCase cases[] = {
      {"1-bit palette, origin inside a byte, delta-row", BMF_1BPP, true, TestXlate::kTable, 3, 3},
      {"1-bit palette, run-length", BMF_1BPP, false, TestXlate::kTable, 8, 1},
      {"4-bit palette, origin inside a byte", BMF_4BPP, false, TestXlate::kTable, 1, 1},
      {"8-bit palette, uncompressed rows", BMF_8BPP, true, TestXlate::kTable, 2, 1},
      {"8-bit palette, setting 0", BMF_8BPP, false, TestXlate::kTable, 0, 0},
      {"16-bit 5-5-5, bottom-up", BMF_16BPP, false, TestXlate::kRgb555, 1, 3},
      {"24-bit blue first, top-down", BMF_24BPP, true, TestXlate::kRedBlueSwap, 2, 1},
      {"24-bit blue first, bottom-up", BMF_24BPP, false, TestXlate::kRedBlueSwap, 0, 3},
      {"24-bit identity", BMF_24BPP, false, TestXlate::kIdentity, 5, 3},
      {"32-bit identity", BMF_32BPP, true, TestXlate::kIdentity, 1, 3},
      {"32-bit blue first, bottom-up", BMF_32BPP, false, TestXlate::kRedBlueSwap, 0, 1},
      {"24-bit destination bottom to top", BMF_24BPP, false, TestXlate::kRedBlueSwap, 0, 3, false, false, true},
      {"8-bit palette on a grey device", BMF_8BPP, false, TestXlate::kTable, 0, 3, true},
      {"24-bit on a grey device", BMF_24BPP, false, TestXlate::kRedBlueSwap, 1, 3, true},
      {"24-bit on a grey device, print-black", BMF_24BPP, true, TestXlate::kRedBlueSwap, 0, 3, true, true},
      {"1-bit palette on a grey device, print-black", BMF_1BPP, true, TestXlate::kTable, 0, 1, true, true},
  };
  // The part sent lies inside the source for every case: the largest origin, 8, plus 30 columns is
  // 38 of 41, and 2 plus 18 rows is 20 of 23. Pixels on each side of it would show up as a shift
  // if the origin were misapplied.
  constexpr LONG kWidth = 41, kHeight = 23, kOriginY = 2, kCx = 30, kCy = 18;
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshState();
    const int bpp = BppOf(c.format);
    // The job and the PDEV outlive a pass of the loop, so each case sets all of these, also those
    // it wants off.
    job().nColorMode = c.grey ? 1 : 0;
    job().bPrintBlack = c.print_black;
    job().nPrintBlack = 1;
    pdev_->nImageCompression = c.setting;
    Bitmap source(c.format, kWidth, kHeight, c.top_down);
    source.Fill([&](LONG x, LONG y) { return PixelAt(bpp, x, y); }, bpp);
    XLATEOBJ* xlate = MakeXlate(bpp, c.xlate);
    // The flipped rectangle has its top at 500 and its bottom at 482, which is how a caller asks
    // for a vertical mirror.
    const RECTL destination = c.flip ? RECTL{100, 500, 100 + kCx, 500 - kCy} : RECTL{100, 300, 100 + kCx, 300 + kCy};
    ASSERT_TRUE(OutputBitmap(pdev_.get(), nullptr, source.get(), SIZEL{kCx, kCy}, POINTL{c.origin_x, kOriginY},
                             &destination, xlate, nullptr, nullptr, nullptr, 0xCCCC, TRUE, FALSE));
    const xldump::DumpResult dump = Written();
    ASSERT_EQ(dump.rasters.size(), 1u) << dump.text;
    const xldump::Raster& image = dump.rasters[0];
    ASSERT_EQ(image.width, ULONG(kCx));
    ASSERT_EQ(image.height, ULONG(kCy));
    ASSERT_EQ(image.rows_read, ULONG(kCy));
    for (LONG y = 0; y < kCy; ++y)
      for (LONG x = 0; x < kCx; ++x) {
        // Image row 0 is source row 2 as a rule, and row 2 + 18 - 1 = 19 when flipped.
        const LONG sy = c.flip ? kOriginY + kCy - 1 - y : kOriginY + y;
        const ULONG colour = ColourOf(bpp, PixelAt(bpp, c.origin_x + x, sy), c.xlate);
        ASSERT_EQ(image.Pixel(ULONG(x), ULONG(y)), DeviceBytes(colour, c.grey, c.print_black))
            << "pixel " << x << "," << y;
      }
  }
}

// 76 agrees with the usual luma weight of red, 0.299 x 255 = 76.2. Blue's weight of 0.114 would
// give 29, so reading the bytes in the wrong order fails here.
TEST_F(ImageTest, PureRedOnAGreyDeviceIs76AndBlackWithPrintBlack) {
  job().nColorMode = 1;
  for (const bool print_black : {false, true}) {
    FreshState();
    job().bPrintBlack = print_black;
    job().nPrintBlack = 1;
    Bitmap red(BMF_24BPP, 4, 2, true);
    red.Fill([](LONG, LONG) { return 0xFF0000u; }, 24);  // bytes 00 00 FF: blue, green, red
    XLATEOBJ* xlate = MakeXlate(24, TestXlate::kIdentity);
    const RECTL destination{0, 0, 4, 2};
    ASSERT_TRUE(OutputBitmap(pdev_.get(), nullptr, red.get(), SIZEL{4, 2}, POINTL{0, 0}, &destination, xlate,
                             nullptr, nullptr, nullptr, 0xCCCC, TRUE, FALSE));
    const xldump::DumpResult dump = Written();
    ASSERT_EQ(dump.rasters.size(), 1u);
    // The expected vector holds one byte, so an image sent with three bytes a pixel fails as well.
    EXPECT_EQ(dump.rasters[0].Pixel(2, 1), std::vector<BYTE>{BYTE(print_black ? 0 : 76)});
  }
}

// ---- compression choices ------------------------------------------------------

// libjpeg's decoding of a stream: RGB rows, top row first.
struct JpegPicture {
  // Set only after the last row has been read and the decoder has finished. While it is false the
  // size and rows may be those of a picture that broke off, so tests check it first.
  bool ok = false;
  int width = 0, height = 0;
  std::vector<BYTE> rgb;
};

// Decodes one stream held in memory and reports failure through ok. The stream is read in place,
// so it has to stay alive for the whole call.
JpegPicture DecodeJpeg(const std::string& stream) {
  JpegPicture out;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before jpeg_create_decompress, which can already report an
  // error through it.
  info.err = jpeg_std_error(&errors);
  // libjpeg does not expect error_exit to return, and the standard one ends the process. Throwing
  // leaves the library and lets the test fail by itself.
  errors.error_exit = [](j_common_ptr) { throw std::runtime_error("libjpeg"); };
  try {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(stream.data()), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come after jpeg_read_header, which fills in the default output colour space, and
    // before jpeg_start_decompress, which acts on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.rgb.resize(size_t(out.width) * out.height * 3);
    // jpeg_read_scanlines advances output_scanline, so the row address is worked out afresh before
    // each call.
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out.rgb.data() + size_t(info.output_scanline) * out.width * 3;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.ok = true;
  } catch (const std::runtime_error&) {
  }
  // Reached after success and after a throw alike, so the decoder's memory is released on both
  // paths.
  jpeg_destroy_decompress(&info);
  return out;
}

// Peak signal-to-noise ratio in decibels, 10 log10(255² / mean squared error); equal input gives
// 99 in place of a division by zero. If every byte is off by 8 the result is 30.07, so the limit
// of 30 used below allows an error of about 8 levels. b must be at least as long as a, which the
// caller makes sure of by checking the picture's size first.
double Psnr(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * double(a.size()) / sum);
}

// A source, the settings it is sent under and the compressions expected in the stream, numbered as
// PCL XL does: 0 none, 1 run-length, 2 JPEG, 3 delta-row.
struct ChoiceCase {
  const char* name;
  LONG setting, sampling, width, height;
  ULONG format;
  bool top_down, bitblt;
  SHORT minor;                    // PCL XL revision of the model's class 2
  // Compared after Runs() has dropped repeats, so {1, 0} stands for one or more run-length blocks
  // followed by one or more uncompressed ones.
  std::vector<int> compressions;  // of the blocks, in order
  bool half_noise = false;        // rows of the lower half do not compress
};

// The first case is the one that gets JPEG; the next ones change its width, height, row order,
// calling path or pixel format and lose it. What replaces JPEG depends on the model: delta-row on
// class 2.1 and run-length on 2.0, where delta-row is not used even when the setting asks for it.
TEST_F(ImageTest, CompressionFollowsSettingSizeOrderAndModelClass) {
  const ChoiceCase cases[] = {
      {"JPEG 1280 x 20, sampling 0", 2, 0, 1280, 20, BMF_24BPP, false, false, 1, {2}},
      {"JPEG 1279 wide", 2, 0, 1279, 20, BMF_24BPP, false, false, 1, {3}},
      {"JPEG 1280 x 10", 2, 0, 1280, 10, BMF_24BPP, false, false, 1, {3}},
      {"JPEG 1280 x 10 on class 2.0", 2, 0, 1280, 10, BMF_24BPP, false, false, 0, {1}},
      {"JPEG top-down", 2, 0, 1280, 20, BMF_24BPP, true, false, 1, {3}},
      {"JPEG through BitBlt", 2, 0, 1280, 20, BMF_24BPP, false, true, 1, {3}},
      {"run-length direct colour on class 2.1", 1, 0, 64, 8, BMF_24BPP, false, false, 1, {3}},
      {"run-length indexed, then rows longer than run-length", 1, 0, 64, 8, BMF_8BPP, true, false, 1, {1, 0}, true},
      {"setting 0 on class 2.1", 0, 0, 64, 8, BMF_8BPP, true, false, 1, {3}},
      {"setting 0 on class 2.0", 0, 0, 64, 8, BMF_8BPP, true, false, 0, {1}},
      {"delta-row on class 2.0", 3, 0, 64, 8, BMF_24BPP, false, false, 0, {1}},
      {"JPEG indexed on class 2.1", 2, 0, 1280, 20, BMF_8BPP, false, false, 1, {3}},
      {"JPEG indexed on class 2.0", 2, 0, 1280, 20, BMF_8BPP, false, false, 0, {1}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshState();
    model()->sPDLVersionMajor = 2;
    model()->sPDLVersionMinor = c.minor;
    pdev_->nImageCompression = c.setting;
    pdev_->nJpegSampling = c.sampling;
    pdev_->nJpegQuality = 80;
    const int bpp = BppOf(c.format);
    Bitmap source(c.format, c.width, c.height, c.top_down);
    // Each row is one value throughout and so compresses well. In the noisy half neighbouring
    // pixels always differ, by 131 give or take 6, so run-length finds no runs: row 4 starts with
    // 28 and 160. With 8 rows, rows 4 to 7 are the noisy ones.
    source.Fill([&](LONG x, LONG y) {
      if (c.half_noise && y >= c.height / 2) return ULONG(x * 131 + y * 71 + (x * x) % 7) % 256;
      return bpp == 8 ? ULONG(y) : ULONG(y * 4 % 256) * 0x010101u;
    }, bpp);
    XLATEOBJ* xlate = MakeXlate(bpp, bpp == 8 ? TestXlate::kTable : TestXlate::kIdentity);
    const RECTL destination{0, 0, c.width, c.height};
    // The same source by way of OutputBitBlt, to show that the choice depends on the path and not
    // on the image alone.
    if (c.bitblt) {
      const POINTL origin{0, 0};
      ASSERT_TRUE(OutputBitBlt(pdev_.get(), source.get(), nullptr, xlate, &destination, &origin, nullptr, 0xCCCC));
    } else {
      ASSERT_EQ(WriteXLImage(pdev_.get(), nullptr, source.get(), SIZEL{c.width, c.height}, POINTL{0, 0}, &destination,
                             xlate, FALSE, FALSE), 1);
    }
    const xldump::DumpResult dump = Written();
    ASSERT_EQ(dump.rasters.size(), 1u);
    EXPECT_EQ(Runs(dump.rasters[0].compressions), c.compressions);
    // No module handle may stay behind in the PDEV once the image is written, whichever
    // compression was chosen.
    EXPECT_EQ(pdev_->hJpegModule, nullptr);
  }
}

// ---- JPEG ----------------------------------------------------------------------

class JpegTest : public ImageTest {
 protected:
  // A bottom-up colour image through WriteXLImage under the JPEG setting;
  // what the stream holds of it.
  xldump::Raster Send(ULONG format, TestXlate kind, LONG sampling, LONG width, LONG height,
                      const std::function<ULONG(LONG, LONG)>& pixel) {
    FreshState();
    pdev_->nImageCompression = 2;
    pdev_->nJpegSampling = sampling;
    pdev_->nJpegQuality = 90;
    // Bottom-up on purpose: a top-down source is not sent as JPEG, as the choice test shows.
    Bitmap source(format, width, height, false);
    source.Fill(pixel, BppOf(format));
    XLATEOBJ* xlate = MakeXlate(BppOf(format), kind);
    const RECTL destination{0, 0, width, height};
    // EXPECT and not ASSERT, because a fatal googletest assertion can only be used in a function
    // that returns void. A missing image therefore comes back as an empty Raster, which the
    // caller's own checks catch.
    EXPECT_EQ(WriteXLImage(pdev_.get(), nullptr, source.get(), SIZEL{width, height}, POINTL{0, 0}, &destination,
                           xlate, FALSE, FALSE), 1);
    EXPECT_EQ(pdev_->hJpegModule, nullptr);
    const xldump::DumpResult dump = Written();
    EXPECT_EQ(dump.rasters.size(), 1u);
    return dump.rasters.empty() ? xldump::Raster{} : dump.rasters[0];
  }
};

// Runs both pixel sizes and both translations through each sampling value and compares the decoded
// picture with the source by signal-to-noise ratio, since JPEG does not give back exact bytes.
TEST_F(JpegTest, ColourImagesDecodeWithLibjpegToTheirSizeAndColours) {
  constexpr LONG kWidth = 1296, kHeight = 40;
  for (const ULONG format : {ULONG(BMF_24BPP), ULONG(BMF_32BPP)})
    for (const TestXlate kind : {TestXlate::kRedBlueSwap, TestXlate::kIdentity})
      for (const LONG sampling : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "bpp " << BppOf(format) << " sampling " << sampling << " swap "
                                        << (kind == TestXlate::kRedBlueSwap));
        // A smooth ramp without wraps, which JPEG keeps well: the low byte ends at 1295 / 6 = 215,
        // the middle one at 234 and the third at 167. The low and third bytes differ enough that
        // exchanging red and blue would bring the ratio down to about 20.
        const auto pixel = [](LONG x, LONG y) { return ULONG(x / 6 % 256) | ULONG(y * 6) << 8 | ULONG(x / 12 + 60) << 16; };
        const xldump::Raster image = Send(format, kind, sampling, kWidth, kHeight, pixel);
        // Compared without Runs(), so the whole image has to be a single JPEG block.
        ASSERT_EQ(image.compressions, std::vector<int>{2});
        ASSERT_EQ(image.jpeg.size(), 1u);
        const JpegPicture decoded = DecodeJpeg(image.jpeg[0]);
        ASSERT_TRUE(decoded.ok);
        ASSERT_EQ(decoded.width, kWidth);
        ASSERT_EQ(decoded.height, kHeight);
        std::vector<BYTE> expected;
        for (LONG y = 0; y < kHeight; ++y)
          for (LONG x = 0; x < kWidth; ++x) {
            // 24 serves for 32-bit sources too, since ColourOf uses the three low bytes only.
            const std::vector<BYTE> rgb = DeviceBytes(ColourOf(24, pixel(x, y), kind), false, false);
            expected.insert(expected.end(), rgb.begin(), rgb.end());
          }
        EXPECT_GT(Psnr(expected, decoded.rgb), 30.0);
      }
}

// Saturated colours make an exchange of red and blue plain to see, where a ramp shows it only as a
// worse ratio.
TEST_F(JpegTest, PureRedAndPureBlueKeepTheirChannels) {
  for (const bool red : {true, false}) {
    // Blue-green-red bytes under the swap: FF in the third byte is red.
    const ULONG value = red ? 0xFF0000u : 0x0000FFu;
    const xldump::Raster image = Send(BMF_24BPP, TestXlate::kRedBlueSwap, 0, 1280, 32, [&](LONG, LONG) { return value; });
    ASSERT_EQ(image.jpeg.size(), 1u);
    const JpegPicture decoded = DecodeJpeg(image.jpeg[0]);
    ASSERT_TRUE(decoded.ok);
    // The pixel at row 16, column 640, which is the middle of the 1280 x 32 picture; the limits of
    // 240 and 15 leave room for JPEG's rounding.
    const BYTE* mid = decoded.rgb.data() + (size_t(16) * 1280 + 640) * 3;
    EXPECT_GT(red ? mid[0] : mid[2], 240);
    EXPECT_LT(red ? mid[2] : mid[0], 15);
    EXPECT_LT(mid[1], 15);
  }
}

// Copies the renderer module alone into a folder of its own, so that no encoder lies beside it,
// and sends an image of a size and row order that otherwise gets JPEG. The image must still
// arrive, as delta-row.
TEST_F(JpegTest, WithoutTheEncoderTheImageGoesRowCompressedAndExact) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("no_jpeg_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(VX_DIST_DIR) / "VORMEX_X.DLL", folder / "VORMEX_X.DLL",
                             std::filesystem::copy_options::overwrite_existing);
  UseRendererFolder(folder);
  const auto pixel = [](LONG x, LONG y) { return ULONG(x % 256) | ULONG(y * 3) << 8 | 0x200000u; };
  const xldump::Raster image = Send(BMF_24BPP, TestXlate::kRedBlueSwap, 0, 1280, 20, pixel);
  EXPECT_EQ(Runs(image.compressions), std::vector<int>{3});
  ASSERT_EQ(image.rows_read, 20u);
  // Delta-row loses nothing, so the pixels must match exactly; every seventh column is enough to
  // cover the width.
  for (LONG y = 0; y < 20; ++y)
    for (LONG x = 0; x < 1280; x += 7)
      ASSERT_EQ(image.Pixel(ULONG(x), ULONG(y)), DeviceBytes(ColourOf(24, pixel(x, y), TestXlate::kRedBlueSwap), false, false));
  // Frees the module before the folder holding its file is removed. TearDown makes the same call
  // again and then finds no module to free.
  UseRendererFolder("");
  std::filesystem::remove_all(folder);
}

}  // namespace
