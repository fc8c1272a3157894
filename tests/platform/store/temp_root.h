// A fresh platform root in a temporary folder for each test, and helpers for
// tests that run part of their work in a child process; and a fixture with
// one printer of that root open.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>

class TempRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-root-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Runs `body` in a forked child; the child's exit status is body's result.
  template <typename Body>
  static pid_t Spawn(Body body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
  }
  static int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Installs printer `name` of driver `driver` on `port`; with no
  // `driver_dir` the driver has no files of its own.
  static void InstallTestPrinter(const char16_t* name, const char16_t* driver, const char16_t* port,
                                 const std::u16string& driver_dir = u"") {
    plat::spool::PrinterSetup setup;
    setup.name = name;
    setup.driver = driver;
    setup.driver_dir = driver_dir;
    setup.port = port;
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }

  std::filesystem::path root_;
};

// A fresh root whose one printer the test's user administers: the test's
// SetUp installs it with InstallAndOpen, and printer_ stays open with all
// access until the test ends.
class PrinterRootTest : public TempRootTest {
 protected:
  void TearDown() override {
    if (printer_ != nullptr) ClosePrinter(printer_);
    TempRootTest::TearDown();
  }

  void InstallAndOpen(const char16_t* name, const char16_t* driver, const char16_t* port,
                      const std::u16string& driver_dir = u"") {
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    InstallTestPrinter(name, driver, port, driver_dir);
    if (HasFatalFailure()) return;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(name, &printer_, &access));
  }

  HANDLE printer_ = nullptr;
};
