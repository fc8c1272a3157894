// The status responder on jobs of the platform spooler: a status job on a
// port with a device file is answered in the job owner's temporary folder;
// every other job, and every path outside that folder, gets nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <plat/kernel.h>
#include <plat/outside.h>
#include <plat/spool_setup.h>
#include <plat/text.h>
#include <plat/winspool.h>

#include "../store/temp_root.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDevice[] =
    "[Device]\nStatusReplyDelay=%DELAY%\nStatusReply=%ANSWERS%\n"
    "[PrinterStatus]\nMODEL=rk3918\nRAMSIZE = 512\nTRAY2PAPERSIZE=A4\n[DeviceAccess]\nUser=x\n";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResponderTest : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    Install(u"Local Printer", u"USB001");
    Install(u"Other Printer", u"USB002");
    Device("0", "yes");
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"usb001", root_ / "device.ini"));
    temp_ = plat::HostTempFolder();
    ASSERT_FALSE(temp_.empty());
  }
  void TearDown() override {
    plat::outside::FinishStatusReplies();
    TempRootTest::TearDown();
  }
  static void Install(const char16_t* name, const char16_t* port) {
    plat::spool::PrinterSetup setup;
    setup.name = name;
    setup.driver = u"VORMEX Test Driver";
    setup.driver_dir = u"\\opt\\vormex\\dist";
    setup.port = port;
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  }
  void Device(const std::string& delay, const std::string& answers) {
    std::string text = kDevice;
    text.replace(text.find("%DELAY%"), 7, delay);
    text.replace(text.find("%ANSWERS%"), 9, answers);
    std::ofstream(root_ / "device.ini", std::ios::binary) << text;
  }
  // Prints a status job naming `reply` (a host path) on the printer.
  static void PrintStatusJob(const fs::path& reply, const char16_t* printer = u"Local Printer",
                             const char16_t* datatype = u"RAW") {
    const std::string uel = "\x1b%-12345X";
    std::string job = uel + "@PJL \r\n@PJL INFO ZQOPTSTATUS\r\n@PJL COMMENT = \"" +
                      plat::ToUtf8(plat::PlatformPath(reply)) + "\"\r\n" + uel;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    ASSERT_TRUE(OpenPrinterW(printer, &handle, &defaults));
    std::u16string name = u"Printer Configuration", type = datatype;
    DOC_INFO_1W doc{name.data(), nullptr, type.data()};
    ASSERT_NE(StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
    DWORD written = 0;
    ASSERT_TRUE(WritePrinter(handle, job.data(), DWORD(job.size()), &written));
    ASSERT_TRUE(EndDocPrinter(handle));
    ClosePrinter(handle);
  }
  std::vector<std::string> TempNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp_)) names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path temp_;
};

TEST_F(ResponderTest, AnswersAStatusJobWithTheDevicesSection) {
  const fs::path reply = temp_ / "dat1A2B.tmp";
  PrintStatusJob(reply);
  plat::outside::FinishStatusReplies();
  EXPECT_EQ(FileText(reply), "[PrinterStatus]\r\nMODEL=rk3918\r\nRAMSIZE=512\r\nTRAY2PAPERSIZE=A4\r\n");
  struct stat info {};
  ASSERT_EQ(stat(reply.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(TempNames(), std::vector<std::string>{"dat1A2B.tmp"}) << "no temporary file is left";
  // The reader's INI functions see the keys in file order.
  char keys[128] = {};
  const std::string platform = plat::ToUtf8(plat::PlatformPath(reply));
  GetPrivateProfileStringA("PrinterStatus", nullptr, "", keys, sizeof keys, platform.c_str());
  EXPECT_EQ(std::string(keys, 34), std::string("MODEL\0RAMSIZE\0TRAY2PAPERSIZE\0\0", 30) + std::string(4, '\0'));
}

// The reply waits for the device's delay on a thread of its own: the job's
// end is not held up, and the file appears only after the delay.
TEST_F(ResponderTest, TheReplyComesAfterTheDelay) {
  Device("1000", "yes");
  const fs::path reply = temp_ / "dat7.tmp";
  PrintStatusJob(reply);
  EXPECT_FALSE(fs::exists(reply));
  plat::outside::FinishStatusReplies();
  EXPECT_TRUE(fs::exists(reply));
}

// Jobs that get no reply, and paths the responder does not write to; a file
// already at the path stays as it was.
TEST_F(ResponderTest, NoReplyOutsideTheOwnersFolderOrForOtherJobs) {
  fs::create_directory(temp_ / "sub");
  std::ofstream(root_ / "outside.txt") << "keep";
  const struct {
    const char* what;
    fs::path reply;
    const char16_t* printer = u"Local Printer";
    const char16_t* datatype = u"RAW";
    const char* answers = "yes";
  } cases[] = {
      {"a path outside the temporary folder", root_ / "reply.ini"},
      {"a path climbing out of it", temp_ / ".." / "reply.ini"},
      {"a path in a folder below it", temp_ / "sub" / "reply.ini"},
      {"a port without a device file", temp_ / "other.ini", u"Other Printer"},
      {"a job that is not RAW", temp_ / "text.ini", u"Local Printer", u"TEXT"},
      {"a device that does not answer", temp_ / "silent.ini", u"Local Printer", u"RAW", "no"},
  };
  for (const auto& c : cases) {
    Device("0", c.answers);
    PrintStatusJob(c.reply, c.printer, c.datatype);
    plat::outside::FinishStatusReplies();
    EXPECT_FALSE(fs::exists(c.reply)) << c.what;
  }
  EXPECT_FALSE(fs::exists(temp_.parent_path() / "reply.ini"));
  // Something already at the name: neither replaced nor followed.
  Device("0", "yes");
  std::ofstream(temp_ / "taken.ini") << "mine";
  fs::create_symlink(root_ / "outside.txt", temp_ / "link.ini");
  PrintStatusJob(temp_ / "taken.ini");
  PrintStatusJob(temp_ / "link.ini");
  plat::outside::FinishStatusReplies();
  EXPECT_EQ(FileText(temp_ / "taken.ini"), "mine");
  EXPECT_EQ(FileText(root_ / "outside.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(temp_ / "link.ini"));
  EXPECT_EQ(TempNames().size(), 3u) << "sub, taken.ini and link.ini only";
}

}  // namespace
