// A fresh root with the sample printer, as the demo makes it, and the page
// check's setup on it: the printer's own settings (grey), or the same
// settings with full colour handed to vxprint as a DEVMODE file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/win.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include "page_comparison.h"
#include "printer_devmode.h"
#include "run_tool.h"

class PagesTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vx-pages-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const std::string spool = "'" + std::string(VX_VXSPOOL) + "' --root '" + (dir_ / "root").string() + "' ";
    for (const std::string& command : {std::string("init"), std::string("admin-add"),
                                       "install --dist '" + std::string(VX_DIST_DIR) + "' --name 'VORMEX Sample Color MFP'"})
      ASSERT_EQ(vx_test::RunTool(spool + command).status, 0) << command;
    if (!vx_test::PageCheckSetup(dir_ / "root", dir_ / "work", setup_)) GTEST_SKIP() << "no interpreter at hand";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void ExpectAsDrawn(const std::string& script, int pages, const std::string& what) {
    vx_test::ExpectPagesAsDrawn(setup_, script, pages, what);
  }

  // The setup with the printer's settings in full colour: its stored
  // DEVMODE read in this process, its colour mode set and written for
  // vxprint --devmode.
  pagecheck::CheckSetup ColourSetup() {
    plat::SetPlatformRoot(dir_ / "root");
    std::vector<BYTE> devmode = vxtest::StoredPrinterDevmode(u"VORMEX Sample Color MFP", sizeof(DriverDevMode));
    pagecheck::CheckSetup colour = setup_;
    EXPECT_FALSE(devmode.empty());
    if (devmode.empty()) return colour;
    auto& record = *reinterpret_cast<DriverDevMode*>(devmode.data());
    record.oem.nColorMode = 0;  // full colour
    OemDev_StoreChecksum(&record.oem);
    colour.devmode = dir_ / "colour.devmode";
    std::ofstream(colour.devmode, std::ios::binary)
        .write(reinterpret_cast<const char*>(devmode.data()), std::streamsize(devmode.size()));
    colour.colour = true;
    return colour;
  }

  std::filesystem::path dir_;
  pagecheck::CheckSetup setup_;
};
