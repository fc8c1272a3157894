// The Quality page of the printer interface's document sheet as a person
// uses it: colour matching, toner save and image compression chosen on page
// 2531 of the sample printer, and a photograph printed with the DEVMODE the
// sheet gave back, read back with the stream dumper.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <plat/ui_driver.h>

#include "page_journey.h"

namespace {

constexpr int kQualityTab = 5;  // Basic, Layout, Finish, Cover Page, stamp, Quality, Other

class QualityJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
    journey_.InstallSample();
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  vxtest::PageJourney journey_;
};

// A 24-bit bottom-up picture wide enough for the renderer to send it as JPEG,
// stretched (an unscaled one goes as a plain blit).
void DrawPhotograph(HDC dc) {
  constexpr int kWidth = 1280, kHeight = 64;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  const int stride = (kWidth * 3 + 3) / 4 * 4;
  std::vector<BYTE> bits(size_t(stride) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BYTE* p = &bits[size_t(y) * stride + size_t(x) * 3];
      p[0] = BYTE(x * 255 / kWidth), p[1] = BYTE(y * 4), p[2] = BYTE(255 - x * 255 / kWidth);
    }
  StretchDIBits(dc, 100, 100, kWidth * 2, kHeight * 2, 0, 0, kWidth, kHeight, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// One page with the photograph printed with `devmode`; the dumper's text.
std::string PrintPhotograph(std::vector<BYTE> devmode) {
  OemDev_StoreChecksum(&vxtest::PageJourney::Record(devmode).oem);
  HDC dc = plat::CreatePrinterDC(vxtest::PageJourney::kSamplePrinter, reinterpret_cast<DEVMODEW*>(devmode.data()));
  EXPECT_NE(dc, nullptr);
  if (dc == nullptr) return {};
  bool printed = PrinterJobTest::StartDocument(dc) > 0 && StartPage(dc) > 0;
  if (printed) DrawPhotograph(dc);
  printed = printed && EndPage(dc) > 0 && EndDoc(dc) > 0;
  plat::DeletePrinterDC(dc);
  EXPECT_TRUE(printed);
  const auto jobs = plat::spool::Jobs(vxtest::PageJourney::kSamplePrinter);
  if (!printed || jobs.empty()) return {};
  const xldump::DumpResult dump = xldump::DumpStream(PrinterJobTest::FileBytes(jobs.back().spool_file));
  EXPECT_EQ(dump.problems, 0) << dump.text;
  return dump.text;
}

TEST_F(QualityJourneyTest, PhotographMatchingNoTonerSaveAndJpegReachThePrintedJob) {
  std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  // A colour document (the renderer sends only colour images as JPEG) with
  // toner save on; the monochrome page leaves the colour mode alone.
  vxtest::PageJourney::Record(in).oem.nColorMode = 0;
  vxtest::PageJourney::Record(in).oem.bTonerSave = 1;
  OemDev_StoreChecksum(&vxtest::PageJourney::Record(in).oem);
  std::u16string tab_title;
  const std::vector<plat::ui::Step> steps = {
      [&](HWND page) {
        ASSERT_EQ(GetDlgCtrlID(page), 2531);
        HWND tab = PropSheet_GetTabControl(GetParent(page));
        WCHAR text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, kQualityTab, LPARAM(&item));
        tab_title = text;
        EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 1009)));
        EXPECT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"Photographs"));
        EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1009)));
        EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1300), u"JPEG"));
      },
      [](HWND page) { vxtest::KeepPicture(page, "quality_page"); }};
  LONG result = 0;
  std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kQualityTab, steps, true, &result);
  EXPECT_EQ(result, CPSUI_OK);
  EXPECT_EQ(tab_title, u"Quality");
  const OEMDEV& oem = vxtest::PageJourney::Record(out).oem;
  EXPECT_EQ(oem.nColorMatch, 2);
  EXPECT_EQ(oem.bTonerSave, 0);
  EXPECT_EQ(oem.nCompressMode, 4);
  EXPECT_EQ(oem.nColorMode, 0);

  const std::string job = PrintPhotograph(out);
  EXPECT_NE(job.find("@PJL SET COLORSETTING=PHOTO"), std::string::npos) << job.substr(0, 2000);
  EXPECT_NE(job.find("@PJL SET ECONOMODE=OFF"), std::string::npos);
  bool jpeg_image = false;
  // PCL XL's eJPEGCompression is 2.
  for (size_t at = job.find("ReadImage"); at != std::string::npos; at = job.find("ReadImage", at + 1))
    jpeg_image = jpeg_image || job.substr(at, job.find('\n', at) - at).find("CompressMode=ubyte(2)") != std::string::npos;
  EXPECT_TRUE(jpeg_image) << "no JPEG ReadImage in\n" << job;
}

TEST_F(QualityJourneyTest, CancelLeavesTheApplicationsDevmodeAlone) {
  const std::vector<BYTE> in = vxtest::PageJourney::Defaults();
  const std::vector<plat::ui::Step> steps = {[](HWND page) {
    EXPECT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"Photographs"));
    EXPECT_TRUE(plat::ui::Click(GetDlgItem(page, 1009)));
    EXPECT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1300), u"JPEG"));
  }};
  LONG result = 0;
  const std::vector<BYTE> out = journey_.Document(vxtest::PageJourney::kSamplePrinter, in, kQualityTab, steps, false, &result);
  EXPECT_EQ(result, CPSUI_CANCEL);
  ASSERT_EQ(out.size(), in.size());
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
}

}  // namespace
