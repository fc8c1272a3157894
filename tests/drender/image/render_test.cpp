// The image and brush tables as one job read by the independent PCL XL
// interpreter: its page count and no interpreter error, once on the sample
// model (delta-row and JPEG blocks) and once with the model's class 2.0
// (run-length only). With VX_KEEP_RENDER set the pages stay for a person to
// look at: page 1 holds the images (upright, in their colours: the red bar
// of each stays red), page 2 the six hatches, pattern bitmaps and pens.
#include <gtest/gtest.h>

#include <memory>

#include <vx/pclxl_vocabulary.h>

#include "brush/brush_select.h"
#include "image/image_writer.h"
#include "output/xl_sink.h"
#include "page/page_operators.h"
#include "path/path_operators.h"
#include "pjl_header/pjl_job_header.h"
#include "memory_job.h"
#include "pxl_render.h"
#include "raster_cases.h"
#include "state/color_source.h"
#include "state/state_operators.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

namespace {

using plat::TestXlate;

class RenderTest : public RasterFixture {
 protected:
  void StartJob() {
    LoadSampleTables();
    StartMemoryJob(pdev_.get());
  }
  void BeginPage() {
    BeginPageFromSettings(pdev_.get());
    PrepareXLState(pdev_.get());
  }
  std::string EndJob() { return EndMemoryJob(pdev_); }

  // Each source form in a cell of 600 x 400 pixels: a picture whose top
  // rows are a red bar, so that upright and colours can be seen.
  void ImagePage() {
    const struct {
      ULONG format;
      bool top_down;
      TestXlate kind;
    } forms[] = {
        {BMF_1BPP, true, TestXlate::kTable},       {BMF_4BPP, false, TestXlate::kTable},
        {BMF_8BPP, true, TestXlate::kTable},       {BMF_16BPP, false, TestXlate::kRgb555},
        {BMF_24BPP, true, TestXlate::kRedBlueSwap}, {BMF_24BPP, false, TestXlate::kRedBlueSwap},
        {BMF_32BPP, false, TestXlate::kRedBlueSwap}, {BMF_32BPP, true, TestXlate::kIdentity},
    };
    int cell = 0;
    for (const auto& f : forms) {
      const int bpp = BppOf(f.format);
      const LONG width = bpp >= 16 && !f.top_down ? 1280 : 300, height = 200;
      Bitmap source(f.format, width, height, f.top_down);
      source.Fill([&](LONG x, LONG y) { return PixelAt(bpp, x, y); }, bpp);
      for (LONG y = 0; y < 24; ++y)
        for (LONG x = 0; x < width; ++x) source.Set(x, y, RedPixel(bpp, f.kind), bpp);
      XLATEOBJ* xlate = plat::CreateTestXlate(f.kind, f.kind == TestXlate::kTable ? TableFor(bpp) : std::vector<ULONG>{});
      const LONG left = 300 + (cell % 2) * 2200, top = 300 + (cell / 2) * 1300;
      const RECTL destination{left, top, left + 2 * width > left + 2000 ? left + 2000 : left + 2 * width, top + 1000};
      EXPECT_TRUE(OutputBitmap(pdev_.get(), nullptr, source.get(), SIZEL{width, height}, POINTL{0, 0}, &destination,
                               xlate, nullptr, nullptr, nullptr, 0xCCCC, TRUE, FALSE));
      plat::DeleteTestXlate(xlate);
      ++cell;
    }
  }
  static ULONG RedPixel(int bpp, TestXlate kind) {
    if (bpp == 1) return 0;  // entry 0 of the 1-bit table is red
    if (bpp <= 8) return 0;  // entry 0 is black in the larger tables: a dark bar
    if (bpp == 16) return 31u << 10;
    (void)kind;
    return 0xFF0000u;  // bytes 00 00 FF: blue, green, red
  }

  void BrushPage() {
    auto fill = [&](BRUSHOBJ* brush, LONG left, LONG top) {
      SelectXLBrush(pdev_.get(), brush, 0);
      SelectXLPen(pdev_.get(), nullptr, nullptr, nullptr, 0);
      WriteXLRectangle(pdev_.get(), SHORT(left), SHORT(top), SHORT(left + 900), SHORT(top + 900));
    };
    for (ULONG style = 0; style < 6; ++style) {
      BRUSHOBJ* hatch = plat::CreateTestHatchBrush(style, 0x0000FF, 0xFFFFFF, DrvRealizeBrush, &target_);
      fill(hatch, 300 + LONG(style % 3) * 1100, 300 + LONG(style / 3) * 1100);
      plat::DeleteTestBrush(hatch);
    }
    int cell = 0;
    for (const ULONG format : {ULONG(BMF_8BPP), ULONG(BMF_24BPP)})
      for (const bool top_down : {true, false}) {
        const int bpp = BppOf(format);
        const TestXlate kind = bpp == 8 ? TestXlate::kTable : TestXlate::kRedBlueSwap;
        XLATEOBJ* xlate = plat::CreateTestXlate(kind, kind == TestXlate::kTable ? TableFor(bpp) : std::vector<ULONG>{});
        Bitmap pattern(format, 16, 16, top_down);
        pattern.Fill([&](LONG x, LONG y) { return y < 4 ? RedPixel(bpp, kind) : PixelAt(bpp, x, y); }, bpp);
        BRUSHOBJ* brush = plat::CreateTestPatternBrush(pattern.get(), xlate, DrvRealizeBrush, &target_);
        fill(brush, 300 + (cell % 3) * 1100, 2600 + (cell / 3) * 1100);
        plat::DeleteTestBrush(brush);
        plat::DeleteTestXlate(xlate);
        ++cell;
      }
    WriteXLSetBrushSource(pdev_.get(), nullptr, 0, 0, 0, 0, TRUE);
    const LONG widths[] = {1, 8, -1, 24};
    for (int i = 0; i < 4; ++i) {
      std::vector<FLOAT_LONG> style(2);
      style[0].l = 3 * (i + 1);
      style[1].l = 2;
      LINEATTRS line{};
      line.elWidth.l = widths[i];
      line.cstyle = i % 2 ? 2 : 0;
      line.pstyle = i % 2 ? style.data() : nullptr;
      BRUSHOBJ* pen = plat::CreateTestSolidBrush(i % 2 ? 0xFF0000 : 0x000000);
      SelectXLPen(pdev_.get(), &line, pen, nullptr, 0);
      WriteXLNewPathForTest(300, 5200 + i * 300);
      plat::DeleteTestBrush(pen);
    }
  }
  void WriteXLNewPathForTest(LONG x, LONG y) {
    XLSequence().Op(xlop::NewPath).Write(pdev_.get());
    XLSequence().SInt16XY(SHORT(x), SHORT(y)).Attr(xlattr::Point).Op(xlop::SetCursor).Write(pdev_.get());
    XLSequence().SInt16XY(SHORT(x + 3000), SHORT(y)).Attr(xlattr::EndPoint).Op(xlop::LinePath).Write(pdev_.get());
    XLSequence().Op(xlop::PaintPath).Write(pdev_.get());
  }

  std::string Job() {
    StartJob();
    BeginPage();
    ImagePage();
    WriteXLEndPage(pdev_.get(), 1);
    BeginPage();
    BrushPage();
    WriteXLEndPage(pdev_.get(), 1);
    return EndJob();
  }
};

TEST_F(RenderTest, ImagesAndBrushesRenderOnTheSampleModel) {
  pdev_->nImageCompression = 2;
  pdev_->nJpegSampling = 0;
  pdev_->nJpegQuality = 85;
  const std::string job = Job();
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 3000);
  bool jpeg = false, delta = false;
  for (const xldump::Raster& r : dump.rasters)
    for (int c : r.compressions) jpeg = jpeg || c == 2, delta = delta || c == 3;
  EXPECT_TRUE(jpeg && delta);
  vx_test::ExpectRendersPages(job, 2, "images and brushes, class 2.1");
}

TEST_F(RenderTest, ImagesAndBrushesRenderRunLengthOnClassTwoZero) {
  model()->sPDLVersionMajor = 2;
  model()->sPDLVersionMinor = 0;
  pdev_->nImageCompression = 0;
  const std::string job = Job();
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 3000);
  for (const xldump::Raster& r : dump.rasters) {
    if (!r.pattern) {
      for (int c : r.compressions) EXPECT_TRUE(c == 0 || c == 1);
    }
  }
  vx_test::ExpectRendersPages(job, 2, "images and brushes, class 2.0");
}

}  // namespace
