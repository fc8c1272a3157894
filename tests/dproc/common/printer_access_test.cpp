// The administration right and the driver name through the platform's spooler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>

#include <dproc/common_helpers.h>

namespace {

constexpr const char16_t* kPrinter = u"Helpers Printer";

class PrinterAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so after the call the string holds the name
    // of the new directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-helpers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The root has to be set before the printer is installed, so that the installation lands in
    // the temporary directory.
    plat::SetPlatformRoot(root_);
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Helpers Driver";
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = u"IP_192.0.2.11";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code argument the removal reports failures without throwing, so cleaning up
    // cannot fail the test.
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path root_;
};

TEST_F(PrinterAccess, AdministerRightOnlyForAdministrators) {
  EXPECT_FALSE(vx::dproc::IsPrinterAdminAccess(kPrinter));
  ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
  // The same process and printer are asked again, so the right must be looked up on each call and
  // not remembered.
  EXPECT_TRUE(vx::dproc::IsPrinterAdminAccess(kPrinter));
  // A printer that does not exist is refused even to an administrator.
  EXPECT_FALSE(vx::dproc::IsPrinterAdminAccess(u"No Such Printer"));
}

TEST_F(PrinterAccess, DriverNameOrEmpty) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(kPrinter, &printer, nullptr));
  EXPECT_EQ(std::u16string(vx::dproc::GetDriverNameW(printer)), u"VORMEX Helpers Driver");
  ClosePrinter(printer);
  EXPECT_EQ(std::u16string(vx::dproc::GetDriverNameW(nullptr)), u"");
}

}  // namespace
