// A printer installed from the driver directory by vxspool gets its shared
// watermarks from VORMEX_U at the set-up, read here by another process: the
// sample data file's "Watermark" section, or the built-in six without it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <plat/config.h>
#include <plat/text.h>

#include "run_tool.h"
#include "vpd_compile.h"
#include "watermark_fixture.h"

using namespace vx;
using namespace vx::dproc;

namespace {

namespace fs = std::filesystem;

constexpr char16_t kSample[] = u"VORMEX Sample Color MFP";

std::string SampleSource() {
  std::ifstream in(fs::path(VX_SOURCE_DIR) / "data" / "VORMEX_D.vpds");
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}

// The records a data file source's "Watermark" section gives a colour model.
std::vector<WmkInfo> SectionRecords(const std::string& source) {
  std::vector<uint8_t> bytes = vx_test::CompileVpdSource(source);
  VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
  ColourLists lists;
  ResetColourLists(&lists);
  LoadDefaultWatermarks(file, true, &lists);
  VpdClose(file);
  std::vector<WmkInfo> records;
  for (const WmkInfo& r : lists.defaultWatermarks)
    if (r.szWmkTitle[0] != 0) records.push_back(r);
  return records;
}

class WatermarkInstall : public TempRootTest {
 protected:
  // vxspool init, admin-add and install of the sample printer from `dist`.
  void Install(const fs::path& dist) {
    const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' ";
    ASSERT_EQ(vx_test::RunTool(tool + "init").status, 0);
    ASSERT_EQ(vx_test::RunTool(tool + "admin-add").status, 0);
    const auto installed =
        vx_test::RunTool(tool + "install --dist '" + dist.string() + "' --name '" + plat::ToUtf8(kSample) + "'");
    ASSERT_EQ(installed.status, 0) << installed.err;
    plat::SetPlatformRoot(root_);
  }
  // The printer's shared list as stored: every value of exactly one record.
  std::vector<WmkInfo> Stored() {
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(kSample, &printer, nullptr));
    WmkInfo* block = nullptr;
    const LONG count = GetPrinterWaterMarks(printer, &block);
    ClosePrinter(printer);
    std::vector<WmkInfo> records(block, block + count);
    LocalFree(block);
    return records;
  }
  static void ExpectSame(const std::vector<WmkInfo>& stored, const std::vector<WmkInfo>& expected) {
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < stored.size(); ++i)
      EXPECT_EQ(std::memcmp(&stored[i], &expected[i], sizeof(WmkInfo)), 0) << "record " << i + 1;
  }
};

TEST_F(WatermarkInstall, TheSampleSectionGivesThreeSharedWatermarks) {
  Install(VX_DIST_DIR);
  const std::vector<WmkInfo> expected = SectionRecords(SampleSource());
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_STREQ(expected[0].szKey, "WM_Confidential");
  ExpectSame(Stored(), expected);
}

TEST_F(WatermarkInstall, ADataFileWithoutTheSectionGivesTheSixBuiltIns) {
  const fs::path folder = root_ / "driver";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(VX_DIST_DIR))
    fs::copy_file(entry.path(), folder / entry.path().filename());
  std::string source = SampleSource();
  const size_t start = source.find("section \"Watermark\" watermark");
  ASSERT_NE(start, std::string::npos);
  source.erase(start, source.find("\nsection ", start) + 1 - start);
  const std::vector<uint8_t> bytes = vx_test::CompileVpdSource(source);
  std::ofstream(folder / "VORMEX_D.VPD", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  Install(folder);
  ColourLists lists;
  ResetColourLists(&lists);
  ExpectSame(Stored(), std::vector<WmkInfo>(lists.defaultWatermarks, lists.defaultWatermarks + 6));
}

}  // namespace
