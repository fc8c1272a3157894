// The vxspool tool on a root that the test set up: it shows the printer, its
// data, the jobs and a job's bytes, and refuses writes to non-administrators.
#include <grp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/outside.h>
#include <plat/store.h>

#include "run_tool.h"
#include "spooler_fixture.h"

namespace {

// Runs the vxspool binary against the test's root and checks its output, error text and exit
// status. State passes both ways through that root: a test writes through the platform calls and
// lets the tool show it, or lets the tool write and reads the result back through the calls. Run
// puts the root in single quotes and appends the arguments as shell text, so callers quote names
// with spaces themselves and may add redirections.
class VxspoolTest : public SpoolerTest {
 protected:
  // Runs vxspool on the test's root; returns its output and exit status.
  std::string Run(const std::string& arguments, int* status = nullptr) {
    const vx_test::ToolRun run =
        vx_test::RunTool(std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' " + arguments);
    if (status) *status = run.status;
    return run.out;
  }
};

TEST_F(VxspoolTest, ShowsPrintersJobsAndJobBytes) {
  HANDLE printer = Open();
  std::u16string document = u"Tool Test";
  DOC_INFO_1W doc{document.data(), nullptr, nullptr};
  DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(id, 0u);
  DWORD written = 0;
  // The explicit length of 5 carries the zero byte and 0xff through and leaves out the literal's
  // own closing NUL.
  ASSERT_TRUE(WritePrinter(printer, const_cast<char*>("PJL\0\xff"), 5, &written));
  ASSERT_TRUE(EndDocPrinter(printer));
  ClosePrinter(printer);

  std::string printers = Run("printers");
  EXPECT_NE(printers.find("Test Printer"), std::string::npos) << printers;
  EXPECT_NE(printers.find("\\opt\\vormex\\dist\\VORMEX_X.DLL"), std::string::npos) << printers;
  std::string jobs = Run("jobs");
  EXPECT_NE(jobs.find("complete"), std::string::npos) << jobs;
  EXPECT_NE(jobs.find(plat::spool::Jobs()[0].spool_file.string()), std::string::npos) << jobs;
  std::string bytes = Run("job-bytes " + std::to_string(id));
  EXPECT_NE(bytes.find("50 4a 4c 00 ff"), std::string::npos) << bytes;
  // The text column shows a dot for 00 and for ff, which have no printable form.
  EXPECT_NE(bytes.find("|PJL..|"), std::string::npos) << bytes;
}

TEST_F(VxspoolTest, PrinterDataNeedsAnAdministrator) {
  int status = 0;
  Run("data-set 'Test Printer' Colour dword 1 2>/dev/null", &status);
  EXPECT_EQ(status, 1);
  Run("data-get 'Test Printer' Colour 2>/dev/null", &status);
  EXPECT_EQ(status, 1) << "nothing was written";
  // No name is given: the tool lists the user who runs it, which is what lets the next data-set
  // succeed.
  Run("admin-add", &status);
  ASSERT_EQ(status, 0);
  Run("data-set 'Test Printer' Colour dword 0x10", &status);
  ASSERT_EQ(status, 0);
  // 0x10 was read as hexadecimal and comes back in decimal. The lookup ignores case, and the
  // answer repeats the name as it was asked for, not the stored "Colour".
  EXPECT_EQ(Run("data-get 'test printer' colour"), "colour = REG_DWORD 16\n");
}

// Bad arguments fail with a message that names the fault, and leave the
// root as it was; a command that only looks never makes a root.
TEST_F(VxspoolTest, BadArgumentsFailAndSayWhy) {
  const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' ";
  // Plants the 5 that the check after the loop looks for, so a refused inject that still wrote
  // something would show.
  ASSERT_EQ(vx_test::RunTool(tool + "inject --fail-after 5").status, 0);
  const std::string missing = root_.string() + "/none";
  const std::string slow_device = root_.string() + "/slow.ini";
  // The file is readable and well formed, but 70000 is above the limit of 60000, so the refusal
  // must come from the value and not from the file.
  std::ofstream(slow_device) << "[Device]\nStatusReplyDelay=70000\n";
  // Two of the job ids test for wrapping: 18446744073709551617 is 2^64 + 1 and would become 1 in
  // 64 bits, and 4294967296 is 2^32 and would become 0 in 32 bits.
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"jobs 'No Such Printer'", "No Such Printer: no such printer"},
      {"jobs ''", "a printer name cannot be empty"},
      {"jobs 'a\\b'", "a printer name cannot hold \"\\\" or \",\""},
      {"data-get '" + std::string(221, 'p') + "' x", "a printer name holds at most 220 characters, not 221"},
      {"job-bytes ''", "a job id is a number from 0 to 4294967295, not \"\""},
      {"job-bytes 18446744073709551617", "a job id is a number from 0 to 4294967295"},
      {"job-bytes 4294967296", "a job id is a number from 0 to 4294967295"},
      {"job-bytes 77", "no job 77"},
      {"inject --fail-after ''", "--fail-after takes a number of bytes (0 to 4294967295), not \"\""},
      {"inject --fail-after 99999999999", "--fail-after takes a number of bytes"},
      {"inject --fail-after -1", "--fail-after takes a number of bytes"},
      {"data-set 'Test Printer' X dword -1", "bad value for type dword: \"-1\""},
      {"data-set 'Test Printer' X dword 0x100000000", "bad value for type dword"},
      {"init --group no-such-group-here", "no such group: no-such-group-here"},
      {"device-file USB001", "device-file takes PORT FILE or PORT --off"},
      {"device-file '' '" + slow_device + "'", "a port name cannot be empty"},
      {"device-file USB001 '" + missing + "'", "cannot read the device file"},
      {"device-file USB001 '" + slow_device + "'", "StatusReplyDelay is a number of milliseconds from 0 to 60000"},
      {"--root '" + missing + "' printers", "no platform root at"},
      {"--root '" + missing + "' jobs", "no platform root at"},
  };
  for (const auto& c : cases) {
    // rfind with position 0 tests for a prefix only. Cases that start with --root bring their own
    // root; the others get the test's root put in front.
    const std::string command = c.arguments.rfind("--root", 0) == 0
                                    ? std::string(VX_BINARY_DIR) + "/bin/vxspool " + c.arguments
                                    : tool + c.arguments;
    const vx_test::ToolRun run = vx_test::RunTool(command);
    EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(plat::store::RootSetting(plat::spool::kFailAfterSetting), "5") << "a bad inject changed nothing";
  // An empty path means that no device file is tied to the port, so the refused device-file
  // commands left nothing behind.
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB001"), std::filesystem::path());
}

TEST_F(VxspoolTest, TiesAPortToADeviceFile) {
  std::ofstream(root_ / "device.ini") << "[PrinterStatus]\nMODEL=rk3918\n";
  int status = 0;
  // The port is tied as usb001 and read back as USB001, so port names must compare without regard
  // to case.
  Run("device-file usb001 '" + (root_ / "device.ini").string() + "'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB001"), root_ / "device.ini");
  Run("device-file USB001 --off", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(plat::outside::PortDeviceFile(u"USB001"), std::filesystem::path());
}

TEST_F(VxspoolTest, AddsAPortOfAMonitor) {
  int status = 0;
  Run("port add IP_10.0.0.9 --monitor 'Standard TCP/IP Port' --host 10.0.0.9", &status);
  ASSERT_EQ(status, 0);
  HANDLE xcv = nullptr;
  ASSERT_TRUE(OpenPrinterW(u",XcvPort IP_10.0.0.9", &xcv, nullptr));
  // Zeroed, and 32 bytes long, so the 8 characters of the address are followed by a NUL when the
  // text is compared.
  WCHAR text[16] = {};
  DWORD needed = 0, answer = 0;
  EXPECT_TRUE(XcvDataW(xcv, u"IPAddress", nullptr, 0, reinterpret_cast<BYTE*>(text), sizeof text, &needed, &answer));
  EXPECT_EQ(std::u16string(text), u"10.0.0.9");
  ClosePrinter(xcv);
  // Calls RunTool directly because Run hands back only the standard output, and the message is in
  // the error text.
  const vx_test::ToolRun run = vx_test::RunTool(std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" +
                                                root_.string() + "' port add X --monitor 'Fax Port' --host h");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no such port monitor: \"Fax Port\" (known: \"Standard TCP/IP Port\""), std::string::npos)
      << run.err;
}

// A root shared by a group, made by init --group, and a root another user
// could write, which every command refuses.
TEST_F(VxspoolTest, InitMakesAGroupRootAndARootOthersCanWriteIsRefused) {
  const std::string shared = root_.string() + "/shared";
  // The entry lies in storage of the C library: it is not freed, and a later group lookup may
  // overwrite it.
  const ::group* own = getgrgid(getegid());
  ASSERT_NE(own, nullptr);
  const std::string tool = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + shared + "' ";
  vx_test::ToolRun run = vx_test::RunTool(tool + "init --group '" + own->gr_name + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(std::string("shared by group ") + own->gr_name), std::string::npos) << run.out;
  // perms::all covers just the nine bits of 0777, so a set-group-ID bit on the folder is masked
  // off and does not upset the comparison.
  EXPECT_EQ(std::filesystem::status(shared).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0770));
  EXPECT_EQ(vx_test::RunTool(tool + "init").status, 0) << "init again checks the root there";

  // Adds one bit to the database of the test's own root and keeps the rest, which must be enough
  // to refuse even a command that only reads.
  std::filesystem::permissions(root_ / "store.db", std::filesystem::perms::others_write,
                               std::filesystem::perm_options::add);
  run = vx_test::RunTool(std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' printers");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("store.db can be written by every user"), std::string::npos) << run.err;
}

}  // namespace
