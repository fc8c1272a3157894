// A fresh root with the sample printer, as the demo makes it, and the page
// check's setup on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "page_comparison.h"
#include "run_tool.h"

// Each test gets its own temporary directory, in which SetUp runs the spool tool to create a root
// and install the sample printer. The commands run in order and a failure ends the setup. The
// tests then pass scripts to ExpectAsDrawn through setup_, or are skipped without an interpreter.
class PagesTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vx-pages-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so pattern holds the real name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const std::string spool = "'" + std::string(VX_VXSPOOL) + "' --root '" + (dir_ / "root").string() + "' ";
    for (const std::string& command : {std::string("init"), std::string("admin-add"),
                                       "install --dist '" + std::string(VX_DIST_DIR) + "' --name 'VORMEX Sample Color MFP'"})
      ASSERT_EQ(vx_test::RunTool(spool + command).status, 0) << command;
    if (!vx_test::PageCheckSetup(dir_ / "root", dir_ / "work", setup_)) GTEST_SKIP() << "no interpreter at hand";
  }
  void TearDown() override {
    // With an error code, failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void ExpectAsDrawn(const std::string& script, int pages, const std::string& what) {
    vx_test::ExpectPagesAsDrawn(setup_, script, pages, what);
  }

  std::filesystem::path dir_;
  pagecheck::CheckSetup setup_;
};
