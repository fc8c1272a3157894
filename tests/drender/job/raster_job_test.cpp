// A gdi program of raster operations, region fills, gradients and
// glyph-index text drawn on a printer DC of the sample printer: the renderer
// takes every call and the spooled job reads without a problem.
#include "dump.h"
#include "job_fixture.h"
#include "pxl_render.h"
#include "raster_program.h"

namespace {

using RasterJob = PrinterJobTest;

TEST_F(RasterJob, TheRasterProgramGivesAJobTheDumperReadsWithoutAProblem) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  ASSERT_GT(StartDocument(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  vx_test::DrawRasterProgram(dc, nullptr);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  plat::DeletePrinterDC(dc);
  const std::string job = LastJobBytes();
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  vx_test::ExpectRendersPages(job, 1, "the raster program");
}

}  // namespace
