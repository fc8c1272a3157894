// The vxspool tool on a root that the test set up: it shows the printer, its
// data, the jobs and a job's bytes, and refuses writes to non-administrators.
#include <cstdio>
#include <string>

#include "spooler_fixture.h"

namespace {

class VxspoolTest : public SpoolerTest {
 protected:
  // Runs vxspool on the test's root; returns its output and exit status.
  std::string Run(const std::string& arguments, int* status = nullptr) {
    std::string command = std::string(VX_BINARY_DIR) + "/bin/vxspool --root '" + root_.string() + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char chunk[256];
    while (size_t n = fread(chunk, 1, sizeof(chunk), pipe)) out.append(chunk, n);
    int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
  }
};

TEST_F(VxspoolTest, ShowsPrintersJobsAndJobBytes) {
  HANDLE printer = Open();
  std::u16string document = u"Tool Test";
  DOC_INFO_1W doc{document.data(), nullptr, nullptr};
  DWORD id = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(id, 0u);
  DWORD written = 0;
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
  EXPECT_NE(bytes.find("|PJL..|"), std::string::npos) << bytes;
}

TEST_F(VxspoolTest, PrinterDataNeedsAnAdministrator) {
  int status = 0;
  Run("data-set 'Test Printer' Colour dword 1 2>/dev/null", &status);
  EXPECT_EQ(status, 1);
  Run("data-get 'Test Printer' Colour 2>/dev/null", &status);
  EXPECT_EQ(status, 1) << "nothing was written";
  Run("admin-add", &status);
  ASSERT_EQ(status, 0);
  Run("data-set 'Test Printer' Colour dword 0x10", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Run("data-get 'test printer' colour"), "colour = REG_DWORD 16\n");
}

}  // namespace
