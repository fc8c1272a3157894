// vxspool sheet on the sample printer, installed from build/dist into a
// fresh root by vxspool as scripts/demo does: a picture of every page of
// the document sheet and of the printer sheet, each a readable PNG named
// after its tab; settings given with --set reach the DEVMODE the document
// sheet ends with; a printer or a setting the command does not know fails
// with a message that names it and writes no picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <vx/devmode_ext.h>

#include "png_pixels.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

const char* kSample = "'VORMEX Sample Color MFP'";

class SheetCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-sheet-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const std::string setup : {"init", "admin-add", "install --dist '" VX_DIST_DIR "'"}) {
      const vx_test::ToolRun run = Vxspool(setup);
      ASSERT_EQ(run.status, 0) << setup << ": " << run.err;
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  vx_test::ToolRun Vxspool(const std::string& arguments) const {
    return vx_test::RunTool(std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' " + arguments);
  }

  // The PNG files of `folder`, by name.
  static std::vector<std::string> Pictures(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
};

// Each sheet's pages: one picture a tab, named after it, its path printed,
// and each a page a person can look at: a picture of the sheet's size with
// more than one colour in it.
TEST_F(SheetCommandTest, WritesAPictureOfEveryPageOfBothSheets) {
  const struct {
    const char* options;
    std::vector<std::string> files;
  } sheets[] = {
      {"",
       {"document-01-basic.png", "document-02-layout.png", "document-03-finishing.png", "document-04-cover-page.png",
        "document-05-stamp-composition.png", "document-06-quality.png", "document-07-other.png"}},
      {"--printer-sheet", {"printer-01-configure.png", "printer-02-settings.png"}},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.options);
    const fs::path folder = root_ / "pictures";
    fs::remove_all(folder);
    const vx_test::ToolRun run =
        Vxspool(std::string("sheet ") + kSample + " " + sheet.options + " --png '" + folder.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(Pictures(folder), sheet.files) << run.out;
    int width = 0, height = 0;
    for (const std::string& file : sheet.files) {
      EXPECT_NE(run.out.find((folder / file).string()), std::string::npos) << file << "\n" << run.out;
      const vxtest::PngPixels picture = vxtest::ReadPngPixels(folder / file);
      ASSERT_FALSE(picture.Empty()) << file;
      if (width == 0) width = picture.width, height = picture.height;
      EXPECT_EQ(picture.width, width) << file << ": every page is a picture of the same sheet";
      EXPECT_EQ(picture.height, height) << file;
      EXPECT_GT(width, 300) << file;
      EXPECT_TRUE(std::any_of(picture.rgb.begin() + 3, picture.rgb.end(),
                              [&](unsigned char byte) { return byte != picture.rgb[0]; }))
          << file << " is all one colour";
    }
  }
}

// The settings given reach the sheet: the DEVMODE it ends with holds them,
// each on top of the printer's defaults, which are grey.
TEST_F(SheetCommandTest, SettingsGivenReachTheDevmodeTheDocumentSheetEndsWith) {
  const struct {
    const char* settings;
    BYTE colour_mode;  // 0 colour, 1 grey
    SHORT orientation;
    SHORT copies;
  } cases[] = {
      {"", 1, DMORIENT_PORTRAIT, 1},
      {"--set colour=colour", 0, DMORIENT_PORTRAIT, 1},
      {"--set orientation=landscape --set copies=3", 1, DMORIENT_LANDSCAPE, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    const fs::path devmode = root_ / "devmode.bin";
    const vx_test::ToolRun run = Vxspool(std::string("sheet ") + kSample + " " + c.settings + " --devmode-out '" +
                                         devmode.string() + "' --png '" + (root_ / "pictures").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(devmode, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(bytes.size(), sizeof(DriverDevMode));
    const auto* record = reinterpret_cast<const DriverDevMode*>(bytes.data());
    EXPECT_EQ(record->oem.nColorMode, c.colour_mode);
    EXPECT_EQ(record->dm.dmOrientation, c.orientation);
    EXPECT_EQ(record->oem.nOrientation, c.orientation);
    EXPECT_EQ(record->dm.dmCopies, c.copies);
  }
}

// What the command cannot do fails with a message naming the fault, and no
// picture is written.
TEST_F(SheetCommandTest, APrinterOrSettingItDoesNotKnowFailsAndSaysWhy) {
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"'No Such Printer'", "No Such Printer: no such printer"},
      {"''", "a printer name cannot be empty"},
      {std::string(kSample) + " --set colour=purple", "--set colour=purple: colour takes colour or grey"},
      {std::string(kSample) + " --set copies=0", "--set copies=0: copies takes a count from 1 to 9999"},
      {std::string(kSample) + " --set colour", "--set colour needs =VALUE (colour or grey)"},
      {std::string(kSample) + " --set size=A3", "--set size=A3: no such setting (the settings are orientation, "
                                                "copies, duplex, colour)"},
      {std::string(kSample) + " --printer-sheet --set colour=colour", "--set and --devmode-out are for the document"},
      {std::string(kSample), "sheet takes PRINTER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path folder = root_ / "pictures";
    const bool png = c.message != std::string("sheet takes PRINTER");
    const vx_test::ToolRun run =
        Vxspool("sheet " + c.arguments + (png ? " --png '" + folder.string() + "'" : std::string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(Pictures(folder).empty());
  }
}

}  // namespace
