// The watermark the dialog stores, printed: the live record after OK goes
// into the sample printer's DEVMODE and a page is printed with build/dist's
// modules; the independent interpreter renders the job (run only where it
// exists), and the stamp's ink on the printed page lies where the preview
// showed it on its paper, about as large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include "printer_variant.h"
#include "pxl_render.h"
#include "watermark_dialog_fixture.h"
#include "../../support/keep_job.h"

namespace {

using namespace wmktest;
namespace fs = std::filesystem;

constexpr char16_t kSample[] = u"VORMEX Sample Color MFP";

// The sample printer's DEVMODE as an application gets it, A4 portrait.
std::vector<BYTE> SampleDevmode() {
  std::u16string name = kSample;
  const LONG size = DocumentPropertiesW(nullptr, nullptr, name.data(), nullptr, nullptr, 0);
  std::vector<BYTE> devmode(size_t(std::max<LONG>(size, LONG(sizeof(DriverDevMode)))));
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), reinterpret_cast<DEVMODEW*>(devmode.data()), nullptr,
                                DM_OUT_BUFFER),
            IDOK);
  return devmode;
}

// One page with nothing of its own on it; the job's bytes, empty on failure.
std::string PrintBlankPage(std::vector<BYTE>& devmode) {
  HDC dc = plat::CreatePrinterDC(kSample, reinterpret_cast<DEVMODEW*>(devmode.data()));
  if (dc == nullptr) return {};
  DOCINFOW info{sizeof(DOCINFOW), u"Watermark", nullptr, nullptr, 0};
  bool printed = StartDocW(dc, &info) > 0;
  printed = printed && StartPage(dc) > 0 && EndPage(dc) > 0;
  printed = EndDoc(dc) > 0 && printed;
  plat::DeletePrinterDC(dc);
  const auto jobs = plat::spool::Jobs(kSample);
  if (!printed || jobs.empty()) return {};
  return vx_test::SpoolFileBytes(jobs.back().spool_file);
}

// The first page of `job` as the interpreter renders it at `dpi`; empty
// when the interpreter is not at hand.
vxtest::PngPixels Rendered(const std::string& job, int dpi) {
  const fs::path tool = fs::path(VX_SOURCE_DIR) / ".." / "shared" / "tools" / "pxl-render";
  if (!fs::exists(tool)) return {};
  const fs::path dir = fs::path(testing::TempDir()) / ("wmk_print_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "job.pjl", std::ios::binary) << job;
  vx_test::ToolRun run;
  {
    const vx_test::InterpreterRunLock lock;
    run = vx_test::RunTool("'" + tool.string() + "' '" + (dir / "job.pjl").string() + "' '" + (dir / "out").string() +
                           "' " + std::to_string(dpi));
  }
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("pages: 1 "), std::string::npos) << run.out << run.err;
  vxtest::PngPixels page = vxtest::ReadPngPixels(dir / "out" / "p001.png");
  if (std::getenv("VX_KEEP_RENDER") == nullptr) fs::remove_all(dir);
  else std::cout << "printed page: " << (dir / "out" / "p001.png").string() << std::endl;
  return page;
}

// Centre and size of an ink box in widths of its paper.
struct Place {
  double x, y, width, height;
};
Place PlaceOf(const RECT& ink, LONG paper_left, LONG paper_top, LONG paper_width) {
  const double w = paper_width;
  return Place{((ink.left + ink.right) / 2.0 - paper_left) / w, ((ink.top + ink.bottom) / 2.0 - paper_top) / w,
               (ink.right - ink.left) / w, (ink.bottom - ink.top) / w};
}

TEST_F(WatermarkDialog, TheStoredWatermarkPrintsWhereThePreviewShowsIt) {
  vxtest::PngPixels preview;
  const INT_PTR result = Run({
      AddReview(),
      [&](HWND dialog) {
        EXPECT_TRUE(plat::ui::SetCheck(Item(dialog, 1234), false));  // one copy
        SetWindowTextW(Item(dialog, 1678), u"REVIEW");  // the framed stamp fits on the paper
        SetWindowTextW(Item(dialog, 1447), u"-30");
        preview = PreviewPixels(dialog, "review_preview");
      },
      plat::ui::ClickStep(IDOK),
  });
  ASSERT_EQ(result, IDOK);
  const WmkInfo stored = Live();
  EXPECT_EQ(+stored.ptWmkPos.y, -30);
  const InkArea shown = InkOf(preview, draw_.rcPreviewPage);
  ASSERT_GT(shown.count, 20);

  vxtest::InstallSamplePrinter(kSample);
  std::vector<BYTE> devmode = SampleDevmode();
  auto& record = *reinterpret_cast<DriverDevMode*>(devmode.data());
  ASSERT_EQ(record.dm.dmPaperSize, 9) << "the preview's paper is A4";
  ASSERT_EQ(record.dm.dmOrientation, DMORIENT_PORTRAIT);
  record.oem.bWmk = 1;
  record.oem.WmkInfo = stored;
  OemDev_StoreChecksum(&record.oem);
  const std::string job = PrintBlankPage(devmode);
  ASSERT_FALSE(job.empty());
  const vxtest::PngPixels page = Rendered(job, 100);
  if (page.Empty()) GTEST_SKIP() << "no interpreter here";
  EXPECT_NEAR(double(page.height) / page.width, 297.0 / 210.0, 0.01);
  const InkArea printed = InkOf(page, RECT{-1, -1, page.width + 1, page.height + 1});
  ASSERT_GT(printed.count, 200) << "the stamp's ink is on the page";

  const RECT& paper = draw_.rcPreviewPage;
  const Place on_screen = PlaceOf(shown.bounds, paper.left, paper.top, paper.right - paper.left);
  const Place on_paper = PlaceOf(printed.bounds, 0, 0, page.width);
  EXPECT_NEAR(on_paper.x, on_screen.x, 0.02);
  EXPECT_NEAR(on_paper.y, on_screen.y, 0.02);
  // Right of the middle and below it, as X 20 and Y -30 ask.
  EXPECT_GT(on_paper.x, 0.55);
  EXPECT_GT(on_paper.y, 297.0 / 210.0 / 2 + 0.1);
  // About as large: the preview's frame is a little tighter than the
  // printed one, and its pixels are a few points wide.
  EXPECT_NEAR(on_paper.width, on_screen.width, on_paper.width * 0.3);
  EXPECT_NEAR(on_paper.height, on_screen.height, on_paper.height * 0.3);
}

}  // namespace
