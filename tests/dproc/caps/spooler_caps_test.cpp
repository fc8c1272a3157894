// DeviceCapabilitiesW on the sample printer: the spooler loads the printer's
// configuration module (a stand-in for the printer interface), which hands
// the query with a working record to VORMEX_U's export; and vxspool caps.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/win.h>
#include <vx/devmode_ext.h>
#include <vx/private_devmode.h>
#include <vx/vpd_file.h>

#include <vx/default_settings.h>

#include "../dproc_test_support.h"
#include "run_tool.h"
#include "sheet_state_fixture.h"

namespace {

namespace fs = std::filesystem;
// Checks what a printer driver reports about itself by asking through the spooler and comparing
// with the model data the driver ships with. Set-up builds a driver folder, installs a printer on
// it and opens a handle. One shared check then runs under two fixtures that differ only in the
// configuration module they install. Expected papers and resolutions are read directly from the
// data file, so they do not pass through the code under test. The server-form setting is stored on
// the printer, so a test sets it before it counts papers.
constexpr const char16_t* kPrinter = u"Caps Sample";

class SpoolerCaps : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sheet_.ok());
    // Files absent from the build output are skipped here, so a missing one shows up later as a
    // failed install or query.
    for (const char* name : {"VORMEX_U.DLL", "VORMEX_R.DLL", "VORMEX_S.DLL", "VORMEX_D.VPD", "VORMEX_C.VPD",
                             "VORMEX__.VPD", "VORMEX__.KEY"})
      if (fs::exists(fs::path(VX_DIST) / name)) dir_.Add(fs::path(VX_DIST) / name);
    const fs::path config = ConfigModule();
    dir_.Add(config);
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Caps Test";
    setup.driver_dir = plat::PlatformPath(dir_.path());
    setup.config_file = plat::PlatformPath(config.filename());
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(kPrinter, &printer_, &defaults));
  }
  // Runs even when an assertion cut SetUp short, in which case the handle is still null.
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
  }
  // Called from SetUp rather than a constructor, so an override in a derived fixture takes effect.
  virtual fs::path ConfigModule() const { return VX_CAPS_CONFIG; }
  // Papers and resolutions of the sample model, asked through the spooler.
  void ExpectSampleAnswers();
  // The rest of the area is passed as zeros. A failed assertion leaves only this helper, and the
  // calling test goes on.
  void UseServerForms(bool on) {
    DevDMode area{};
    area.DevOption.UseServerForm = on ? 1 : 0;
    ASSERT_EQ(WritePrivateDevModeChunks(printer_, &area), DWORD(PRIVATE_DEVMODE_OK));
  }
  static int Ask(WORD query, void* output = nullptr, const DEVMODEW* devmode = nullptr) {
    return DeviceCapabilitiesW(kPrinter, nullptr, query, static_cast<LPWSTR>(output), devmode);
  }
  // Asks for the count first, then fills a buffer of that size. A failed query returns -1, which
  // is clamped to 0 for the allocation and then fails the comparison with the second answer.
  static std::vector<WORD> Papers() {
    std::vector<WORD> codes(size_t(std::max(Ask(DC_PAPERS), 0)));
    EXPECT_EQ(Ask(DC_PAPERS, codes.data()), int(codes.size()));
    return codes;
  }

  vxtest::SheetStateFixture sheet_;
  dproctest::DriverDir dir_;
  HANDLE printer_ = nullptr;
};

// The sample model read here straight from its data file.
struct SampleModel {
  SampleModel() {
    const std::u16string path = plat::PlatformPath(fs::path(VX_DIST) / "VORMEX_D.VPD");
    file = VpdOpen(path.c_str());
    model = file ? BuildDeviceModel(file) : nullptr;
  }
  ~SampleModel() {
    FreeDeviceModel(model);
    if (file) VpdClose(file);
  }
  // The table ends at a row whose value is 0. Row order is kept because the spooler's answer is
  // compared in sequence.
  std::vector<WORD> Papers() const {
    std::vector<WORD> out;
    for (const PaperSizeEntry* row = model->pPaperSize; row && row->head.nValue != 0; ++row)
      out.push_back(WORD(row->head.nValue));
    return out;
  }
  // A set, so rows repeating the same horizontal and vertical pair count once, and the driver must
  // report that distinct count.
  std::set<std::pair<LONG, LONG>> Resolutions() const {
    std::set<std::pair<LONG, LONG>> out;
    for (const ResolutionEntry* row = model->pResolution; row && row->head.szKeyword[0] != 0; ++row)
      out.insert({row->sHorizontal, row->sVertical});
    return out;
  }
  VpdFile* file = nullptr;
  DeviceModel* model = nullptr;
};

// The same printer with the driver's own printer interface module.
class SpoolerCapsDist : public SpoolerCaps {
 protected:
  fs::path ConfigModule() const override { return fs::path(VX_DIST) / "VORMEX_C.DLL"; }
};

TEST_F(SpoolerCaps, SamplePrinterAnswersThroughTheConfigurationModule) { ExpectSampleAnswers(); }
TEST_F(SpoolerCapsDist, SamplePrinterAnswersThroughThePrinterInterface) { ExpectSampleAnswers(); }

void SpoolerCaps::ExpectSampleAnswers() {
  SampleModel sample;
  ASSERT_NE(sample.model, nullptr);
  UseServerForms(false);
  const std::vector<WORD> model_papers = sample.Papers();
  ASSERT_FALSE(model_papers.empty());
  EXPECT_EQ(Papers(), model_papers);

  UseServerForms(true);
  const std::vector<WORD> with_forms = Papers();
  ASSERT_GE(with_forms.size(), model_papers.size());
  // Server forms may only follow the model's papers, which keep their place and order. The size
  // assertion above keeps this range inside the vector.
  EXPECT_EQ(std::vector<WORD>(with_forms.begin(), with_forms.begin() + model_papers.size()), model_papers);
  // Codes added for server forms carry the 0x1000 bit.
  for (size_t i = model_papers.size(); i < with_forms.size(); ++i) EXPECT_TRUE(with_forms[i] & 0x1000);

  const int resolutions = Ask(DC_ENUMRESOLUTIONS);
  EXPECT_EQ(resolutions, int(sample.Resolutions().size()));
  // Each resolution takes two LONGs: 3 resolutions need 6, and number 2 sits at indexes 4 and 5.
  std::vector<LONG> pairs(size_t(std::max(resolutions, 0)) * 2);
  Ask(DC_ENUMRESOLUTIONS, pairs.data());
  for (int i = 0; i < resolutions; ++i) EXPECT_TRUE(sample.Resolutions().count({pairs[2 * i], pairs[2 * i + 1]}));
}

TEST_F(SpoolerCaps, TheCallersDevmodeReachesTheWorkingRecord) {
  // A zeroed byte buffer holds the public part and the driver's extra part as one block, with both
  // sizes filled in below.
  std::vector<BYTE> bytes(DRIVER_DEVMODE_SIZE);
  auto* mode = reinterpret_cast<DriverDevMode*>(bytes.data());
  mode->dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
  mode->dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
  mode->dm.dmFields = 0x200BF0F;
  mode->oem.nTTFont = 1;
  EXPECT_EQ(Ask(DC_FIELDS, nullptr, &mode->dm), 0x200BF0F);
  EXPECT_EQ(Ask(DC_TRUETYPE, nullptr, &mode->dm), DCTT_DOWNLOAD);
  // Without a caller's record the answer differs, which shows that the download answer above came
  // from nTTFont.
  EXPECT_EQ(Ask(DC_TRUETYPE), DCTT_SUBDEV);
  EXPECT_EQ(Ask(DC_EXTRA), int(DRIVER_DEVMODE_EXTRA));
}

TEST_F(SpoolerCaps, VxspoolShowsCapabilities) {
  // With server forms off, the tool's paper count must equal the model's own.
  UseServerForms(false);
  // The tool is pointed at the fixture's root to find the printer installed there; the quotes keep
  // names with spaces as one argument.
  const std::string tool = std::string(VX_VXSPOOL) + " --root '" + sheet_.root().string() + "' caps ";
  const vx_test::ToolRun run = vx_test::RunTool(tool + "'Caps Sample'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("papers (" + std::to_string(SampleModel().Papers().size()) + "):"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("resolutions ("), std::string::npos);
  EXPECT_NE(run.out.find("media types ("), std::string::npos);

  // The fixture's printer has no configuration module in its folder.
  const vx_test::ToolRun silent = vx_test::RunTool(tool + "'" + plat::ToUtf8(sheet_.printer_name().c_str()) + "'");
  EXPECT_EQ(silent.status, 1);
  EXPECT_NE(silent.err.find("does not answer device capability queries"), std::string::npos) << silent.err;
  const vx_test::ToolRun unknown = vx_test::RunTool(tool + "'No Such Printer'");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("no such printer"), std::string::npos) << unknown.err;
}

}  // namespace
