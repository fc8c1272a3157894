// A document printed on a freshly installed sample printer with build/dist's
// modules: the renderer VORMEX_X and the printer interface VORMEX_C with every
// document event in the path (the DEVMODE check included), the watermark
// drawn at the end of each page among them. The spooled job must render in
// the independent PCL XL interpreter.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <plat/commdlg.h>
#include <plat/ui_driver.h>
#include <vx/user_hive.h>

#include "../../drender/job/job_fixture.h"
#include "dump.h"
#include "pxl_render.h"
#include "watermark_pages.h"

namespace {

class DistPrintTest : public PrinterJobTest {
 protected:
  // The bytes of the printer's only job, complete.
  static std::string OnlyJob() {
    const auto jobs = Jobs();
    EXPECT_EQ(jobs.size(), 1u);
    if (jobs.empty()) return {};
    EXPECT_NE(jobs[0].status & JOB_STATUS_COMPLETE, 0u);
    return FileBytes(jobs[0].spool_file);
  }
};

// The operator lines of each page of a job's stream, from BeginPage to EndPage.
std::vector<std::vector<std::string>> PageOperators(const std::string& job) {
  const xldump::DumpResult dump = xldump::DumpStream(job);
  EXPECT_EQ(dump.problems, 0) << dump.text;
  std::vector<std::vector<std::string>> pages;
  std::istringstream in(dump.text);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 10 || line[8] != ' ') continue;
    const std::string op = line.substr(9);
    if (op.rfind("BeginPage", 0) == 0) pages.emplace_back();
    if (!pages.empty()) pages.back().push_back(op);
  }
  return pages;
}

// Where on the page's lines `text` starts one, from `from` on; the lines' size if none does.
size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(text, 0) == 0) return i;
  return lines.size();
}
size_t Count(const std::vector<std::string>& lines, const std::string& text) {
  size_t n = 0;
  for (const auto& line : lines) n += line.rfind(text, 0) == 0;
  return n;
}

}  // namespace

TEST_F(DistPrintTest, TwoPagesThroughTheDocumentEventsRenderInTheIndependentInterpreter) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << "last error " << GetLastError();
  DOCINFOW info{sizeof(DOCINFOW), u"Two pages", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(StartPage(dc), 1);
    ASSERT_EQ(EndPage(dc), 1);
  }
  ASSERT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));

  const std::string job = OnlyJob();
  ASSERT_FALSE(job.empty());
  vx_test::ExpectRendersPages(job, 2, "two pages through the document events");
}

// The two watermark pages of the memory-page test, printed: each page's lines
// of text, and at its end the stamp the job's DEVMODE names, drawn by the
// printer interface on the job's DC into the renderer. The second page's
// stamp comes with a DEVMODE reset between the pages.
TEST_F(DistPrintTest, WatermarkPagesRenderInTheIndependentInterpreter) {
  std::vector<BYTE> devmode = PrinterDevmode();
  ASSERT_FALSE(devmode.empty());
  DriverDevMode& record = Record(devmode);
  record.oem.nColorMode = 0;  // full colour: the stamps in red and blue
  duicoretest::SetFramedStamp(record.oem);
  OemDev_StoreChecksum(&record.oem);
  HDC dc = plat::CreatePrinterDC(kPrinter, &record.dm);
  ASSERT_NE(dc, nullptr) << "last error " << GetLastError();
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  DOCINFOW info{sizeof(DOCINFOW), u"Watermark pages", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  duicoretest::WriteReportLines(dc, dpi);
  ASSERT_GT(EndPage(dc), 0);
  duicoretest::SetTiledStamp(record.oem);
  OemDev_StoreChecksum(&record.oem);
  ASSERT_EQ(ResetDCW(dc, &record.dm), dc);
  ASSERT_GT(StartPage(dc), 0);
  duicoretest::WriteReportLines(dc, dpi);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));

  const std::string job = OnlyJob();
  ASSERT_FALSE(job.empty());
  // In the stream: after the page's last line, the stamp's colour, its angle
  // and text, then its frame with the pen width of the stamp's size
  // (600 x 0.00167 x 60 and x 28): a closed 5-point rectangle on the first
  // page, a 361-point ellipse round each tiled stamp on the second.
  ASSERT_EQ(dpi, 600);
  const auto pages = PageOperators(job);
  ASSERT_EQ(pages.size(), 2u);
  const struct {
    const char* text;
    const char* colour;
    const char* angle;
    const char* pen;
    const char* frame;
  } stamps[] = {
      {"Text TextData=ubyte_array[12](\"CONFIDENTIAL\")", "RGBColor=ubyte_array[3](230,40,40)", "(45)", "(60)",
       "LinePath NumberOfPoints=uint16(4) "},
      {"Text TextData=ubyte_array[5](\"DRAFT\")", "RGBColor=ubyte_array[3](40,40,230)", "(30)", "(28)",
       "LinePath NumberOfPoints=uint16(360) "},
  };
  for (size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(stamps[p].text);
    const auto& lines = pages[p];
    const size_t last_line = Find(lines, "Text TextData=ubyte_array[34](\"Totals are rounded");
    ASSERT_LT(last_line, lines.size());
    const size_t colour = Find(lines, std::string("SetBrushSource ") + stamps[p].colour, last_line);
    const size_t angle = Find(lines, std::string("SetCharAngle CharAngle=sint16") + stamps[p].angle, colour);
    const size_t text = Find(lines, stamps[p].text, angle);
    const size_t pen = Find(lines, std::string("SetPenSource ") + stamps[p].colour, text);
    const size_t width = Find(lines, std::string("SetPenWidth PenWidth=uint16") + stamps[p].pen, pen);
    const size_t frame = Find(lines, stamps[p].frame, width);
    EXPECT_LT(frame, lines.size()) << "colour " << colour << ", angle " << angle << ", text " << text << ", pen "
                                   << pen << ", width " << width;
  }
  EXPECT_EQ(Count(pages[0], stamps[0].text), 1u);
  const size_t tiled = Count(pages[1], stamps[1].text);
  EXPECT_GE(tiled, 12u);
  EXPECT_EQ(Count(pages[1], stamps[1].frame), tiled);
  vx_test::ExpectRendersPages(job, 2, "the watermark pages");
}

// A job that creates an overlay form: VORMEX_U's form file dialog opens
// topmost (no owner at print time) with its title, the person types the
// form's name into the child panel and chooses the file; the file holds the
// header with that name and the first page's bytes, the per-user list names
// it and the folder is remembered.
TEST_F(DistPrintTest, AJobThatCreatesAFormAsksForItsFileAndName) {
  std::vector<BYTE> devmode = PrinterDevmode();
  ASSERT_FALSE(devmode.empty());
  DriverDevMode& record = Record(devmode);
  record.oem.bCreateForm = 1;
  OemDev_StoreChecksum(&record.oem);
  std::filesystem::create_directories(root_ / "drive_c" / "Forms");
  const size_t calls_before = plat::ui::FileDialogCalls().size();
  plat::ui::AnswerFileDialog(u"C:\\Forms\\letter.vfo", {[](HWND panel) {
                               EXPECT_TRUE(plat::ui::Type(GetDlgItem(panel, 1281), u"Letterhead"));
                             }});
  HDC dc = plat::CreatePrinterDC(kPrinter, &record.dm);
  ASSERT_NE(dc, nullptr) << "last error " << GetLastError();
  DOCINFOW info{sizeof(DOCINFOW), u"New form", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    duicoretest::WriteReportLines(dc, GetDeviceCaps(dc, LOGPIXELSY));
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));

  const auto& calls = plat::ui::FileDialogCalls();
  ASSERT_EQ(calls.size(), calls_before + 1);
  EXPECT_EQ(calls.back().title, u"Create New Overlay Form File");
  EXPECT_TRUE(calls.back().topmost);
  EXPECT_EQ(calls.back().filter, u"Form file(*.VFO)|*.VFO|");
  EXPECT_NE(calls.back().flags & OFN_OVERWRITEPROMPT, 0u);

  const std::string form = FileBytes(root_ / "drive_c" / "Forms" / "letter.vfo");
  ASSERT_GT(form.size(), 224u);
  // After the header, the first page's drawing: its report lines, once.
  const size_t lines = form.find("Quarterly report", 224);
  EXPECT_NE(lines, std::string::npos);
  EXPECT_EQ(form.find("Quarterly report", lines + 1), std::string::npos);
  EXPECT_EQ(form.substr(0, 4), "VFO1");
  EXPECT_EQ(std::string(form.data() + 16), "Letterhead");

  HKEY key = nullptr;
  ASSERT_EQ(OpenUserRegKey(nullptr, FALSE, u"Software\\TARVEL QUIMBRA\\VORMEX Color MFP PCL XL\\VORMEX Sample Color MFP",
                           &key),
            ERROR_SUCCESS);
  WCHAR text[MAX_PATH] = {};
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueExW(key, u"Form1", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"C:\\Forms\\letter.vfo");
  size = sizeof text;
  std::memset(text, 0, sizeof text);
  EXPECT_EQ(RegQueryValueExW(key, u"FormInitialDir", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(text), u"C:\\Forms\\");
  RegCloseKey(key);
}
