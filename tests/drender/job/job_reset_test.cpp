// ResetDC between pages: the job goes on in the new device state (one PJL
// header, one session) and the second page prints on the new paper; its
// source is the same tray, so BeginPage sends no MediaSource again.
#include <string>

#include "dump.h"
#include "job_fixture.h"
#include "pxl_render.h"

namespace {

using JobReset = PrinterJobTest;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(JobReset, APaperChangeBetweenPagesContinuesTheJobOnTheNewPaper) {
  std::vector<BYTE> devmode = PrinterDevmode();
  ASSERT_FALSE(devmode.empty());
  HDC dc = plat::CreatePrinterDC(kPrinter, reinterpret_cast<DEVMODEW*>(devmode.data()));
  ASSERT_NE(dc, nullptr) << GetLastError();
  ASSERT_GT(StartDocument(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  DEVMODEW& dm = Record(devmode).dm;
  dm.dmFields |= DM_PAPERSIZE;
  dm.dmPaperSize = 8;  // A3
  ASSERT_EQ(ResetDCW(dc, &dm), dc);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  plat::DeletePrinterDC(dc);

  const std::string job = LastJobBytes();
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  EXPECT_EQ(Count(dump.text, "@PJL JOB"), 1u);
  EXPECT_EQ(Count(dump.text, "@PJL ENTER LANGUAGE"), 1u);
  EXPECT_EQ(Count(dump.text, " BeginSession "), 1u);
  EXPECT_EQ(Count(dump.text, " BeginPage "), 2u);
  EXPECT_EQ(Count(dump.text, " EndPage "), 2u);
  const size_t second = dump.text.find(" BeginPage ", dump.text.find(" BeginPage ") + 1);
  const std::string page = dump.text.substr(second, dump.text.find('\n', second) - second);
  EXPECT_NE(page.find("MediaSize=ubyte(5)"), std::string::npos) << page;
  EXPECT_EQ(page.find("MediaSource"), std::string::npos) << page;
  vx_test::ExpectRendersPages(job, 2, "an A4 page, then an A3 page after ResetDC");
}

}  // namespace
