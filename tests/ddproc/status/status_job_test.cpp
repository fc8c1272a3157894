// The status job end to end: printed into the platform spooler on a printer
// whose port has a device file, answered by the platform's status responder
// and read back into a block; a late reply and a device that never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>

#include <plat/kernel_ansi.h>
#include <plat/outside.h>
#include <plat/spool_setup.h>
#include <plat/winspool.h>

#include <ddproc/local_status.h>

#include "../../platform/store/temp_root.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::ddproc;

constexpr char16_t kPrinter[] = u"Local Printer";

// Each test writes the device file with Device() and then calls Ask, which prints the job and
// waits for the reply. The file tells the platform's responder whether and when to answer, and
// with which keys.
class StatusJob : public TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    InstallTestPrinter(kPrinter, u"VORMEX Test Driver", u"USB001", u"\\opt\\vormex\\dist");
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"USB001", root_ / "device.ini"));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    ASSERT_TRUE(OpenPrinterW(kPrinter, &printer_, &defaults));
  }
  void TearDown() override {
    // The printer is closed and outstanding replies are finished before the base class takes down
    // the root, where device.ini lies.
    ClosePrinter(printer_);
    plat::outside::FinishStatusReplies();
    TempRootTest::TearDown();
  }
  void Device(const std::string& behaviour) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // complete before the job is printed.
    std::ofstream(root_ / "device.ini", std::ios::binary)
        << "[Device]\n" << behaviour << "\n[PrinterStatus]\nMODEL=rk3918\nRAMSIZE=512\nHDD=ENABLE\n"
        << "TRAY2PAPERSIZE=A4\nZQCERT = \"SERVER_AUTH\"\n";
  }
  // The status of the printer, and the seconds it took.
  PrinterStatusBlock* Ask(double* seconds) {
    const auto start = std::chrono::steady_clock::now();
    // The caller owns the block and releases it with DeletePrinterStatus. Null means that no reply
    // came.
    PrinterStatusBlock* block = GetPrinterStatus(printer_);
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return block;
  }
  static std::vector<fs::path> TempFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(plat::HostTempFolder())) files.push_back(entry.path());
    return files;
  }
  HANDLE printer_ = nullptr;
};

TEST_F(StatusJob, TheJobsBytesAndTheDevicesKeysInFileOrder) {
  Device("StatusReplyDelay=0");
  double seconds = 0;
  PrinterStatusBlock* block = Ask(&seconds);
  ASSERT_NE(block, nullptr);
  std::vector<std::string> entries;
  for (ULONGLONG i = 0; i < block->ullCount; ++i)
    entries.push_back(std::string(block->pEntries[i].szKey) + "=" + block->pEntries[i].szValue);
  // The last key is written with blanks around the sign and quotes around its value; the block
  // holds it without either.
  EXPECT_EQ(entries, (std::vector<std::string>{"MODEL=rk3918", "RAMSIZE=512", "HDD=ENABLE", "TRAY2PAPERSIZE=A4",
                                               "ZQCERT=SERVER_AUTH"}));
  // The answers are option keywords, not the raw values: with HDD=ENABLE in the block, OpHDD gives
  // EnaOpHDD.
  OptionQueryItem items[3] = {};
  std::strcpy(items[0].szOption, "OpMachine"), std::strcpy(items[1].szOption, "OpHDD");
  std::strcpy(items[2].szOption, "DevUserAuthentication");
  EXPECT_TRUE(QueryOptionsFromStatus(block, 3, items));
  EXPECT_STREQ(items[0].szResult, "OpMachine1");
  EXPECT_STREQ(items[1].szResult, "EnaOpHDD");
  EXPECT_STREQ(items[2].szResult, "DevUserAuthentic_GeneralSV");
  DeletePrinterStatus(block);

  const std::vector<plat::spool::JobRecord> jobs = plat::spool::Jobs(kPrinter);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].document, u"Printer Configuration");
  EXPECT_EQ(jobs[0].pages, 0u);
  std::ifstream in(jobs[0].spool_file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  CHAR folder[MAX_PATH + 1] = {};
  ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
  const std::string escaped = std::regex_replace(std::string(folder), std::regex(R"([\\.^$|()\[\]{}*+?])"), R"(\$&)");
  // The comment line of the job names the reply file: the temp folder, then "dat", one to four hex
  // digits and ".tmp". regex_match has to cover the whole spool file, so stray bytes before or
  // after the job fail the test.
  const std::regex job("\x1b%-12345X@PJL \r\n@PJL INFO ZQOPTSTATUS\r\n@PJL COMMENT = \"" + escaped +
                       "dat[0-9A-F]{1,4}\\.tmp\"\r\n\x1b%-12345X");
  EXPECT_TRUE(std::regex_match(bytes, job)) << bytes;
  EXPECT_TRUE(TempFiles().empty()) << "the reply is deleted after reading";
}

// Tries come a second apart: a reply written two and a half seconds after
// the job, after the third try, is read on the fourth (at about 3 s).
TEST_F(StatusJob, ALateReplyIsReadOnTheFourthTry) {
  Device("StatusReplyDelay=2500");
  double seconds = 0;
  PrinterStatusBlock* block = Ask(&seconds);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->ullCount, 5u);
  // At least 2.5 s shows that the reply wasn't there any earlier, and less than 4 s that the fifth
  // try wasn't needed.
  EXPECT_GE(seconds, 2.5);
  EXPECT_LT(seconds, 4.0);
  DeletePrinterStatus(block);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(StatusJob, NoReplyGivesNullAfterFiveTriesAndLeavesNoFile) {
  Device("StatusReply=no");
  double seconds = 0;
  EXPECT_EQ(Ask(&seconds), nullptr);
  // With the fourth try at about 3 s the fifth comes at about 4 s, and its own second of waiting
  // brings the total to 5. The bound leaves a little room below that.
  EXPECT_GE(seconds, 4.9);
  EXPECT_TRUE(TempFiles().empty());
  // Only the reading is repeated: five tries still leave a single job in the spooler.
  EXPECT_EQ(plat::spool::Jobs(kPrinter).size(), 1u) << "the job was printed";
}

}  // namespace
