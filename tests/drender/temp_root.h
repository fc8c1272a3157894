// A fresh platform root for each test (its own temp folder and spooler), and
// a job on an installed printer for tests that write through the spooler.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <plat/config.h>
#include <plat/kernel.h>
#include <plat/spool_setup.h>
#include <plat/text.h>
#include <plat/winspool.h>

class RootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-drender-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
  }
  void TearDown() override {
    if (printer_ != nullptr) ClosePrinter(printer_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Installs a printer, opens it and starts a job; the job's id.
  DWORD StartJob() {
    plat::spool::PrinterSetup setup;
    setup.name = u"Render Test";
    setup.driver = u"VORMEX Test Driver";
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = u"IP_192.0.2.10";
    EXPECT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    std::u16string name = setup.name;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer_, &defaults));
    std::u16string doc = u"Job";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    return StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&info));
  }
  // Ends the job and returns its spool file. A job with a failed write
  // ends in error (ERROR_WRITE_FAULT), its file kept.
  std::filesystem::path EndJob(bool completes = true) {
    EXPECT_EQ(EndDocPrinter(printer_) != FALSE, completes);
    auto jobs = plat::spool::Jobs(u"Render Test");
    return jobs.empty() ? std::filesystem::path() : jobs.back().spool_file;
  }

  std::filesystem::path TempFolder() const { return plat::HostTempFolder(); }

  std::filesystem::path root_;
  HANDLE printer_ = nullptr;
};
