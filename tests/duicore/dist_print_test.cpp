// A document printed on a freshly installed sample printer with build/dist's
// modules: the renderer VORMEX_X and the printer interface VORMEX_C with every
// document event in the path (the DEVMODE check included). The spooled job
// must render in the independent PCL XL interpreter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>

#include "pxl_render.h"

namespace {

constexpr char16_t kSamplePrinter[] = u"VORMEX Sample Color MFP";

class DistPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-distprint-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::store::AddAdministrator(plat::CurrentUserSidText());
    plat::spool::PrinterSetup setup;
    setup.name = kSamplePrinter;
    setup.driver = u"VORMEX Sample Driver";
    setup.driver_dir = plat::PlatformPath(VX_DIST_DIR);
    setup.port = u"IP_192.0.2.50";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path root_;
};

}  // namespace

TEST_F(DistPrintTest, TwoPagesThroughTheDocumentEventsRenderInTheIndependentInterpreter) {
  HDC dc = plat::CreatePrinterDC(kSamplePrinter, nullptr);
  ASSERT_NE(dc, nullptr) << "last error " << GetLastError();
  DOCINFOW info{sizeof(DOCINFOW), u"Two pages", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(StartPage(dc), 1);
    ASSERT_EQ(EndPage(dc), 1);
  }
  ASSERT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));

  const auto jobs = plat::spool::Jobs(kSamplePrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(jobs[0].status & JOB_STATUS_COMPLETE, 0u);
  std::ifstream in(jobs[0].spool_file, std::ios::binary);
  const std::string job(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(job.empty());
  vx_test::ExpectRendersPages(job, 2, "two pages through the document events");
}
