// The driver's job identifier in the PJL header of each job. Jobs started at
// the same moment by several printing processes of one computer: vxprint
// processes that wait for their script on a named pipe are handed it
// together, round after round, and every job's identifier differs from every
// other's. A document whose start hands over no identifier carries none, not
// that of the document before it on the same DC.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "job_fixture.h"
#include "job_identifier.h"
#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPrinter[] = "VORMEX Sample Color MFP";
constexpr char kScript[] = "page\nrect 300 300 600 600\n";

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// A vxprint process whose script is a named pipe: it starts up and waits
// until the script is written.
class WaitingPrint {
 public:
  WaitingPrint(const fs::path& root, const fs::path& script) : script_(script) {
    if (mkfifo(script.c_str(), 0600) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execl(VX_VXPRINT, VX_VXPRINT, "--root", root.c_str(), "--printer", kPrinter, script.c_str(), nullptr);
      _exit(127);
    }
  }
  ~WaitingPrint() { Wait(); }
  void Release() {
    if (pid_ <= 0 || released_) return;
    released_ = true;
    const int fd = open(script_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (write(fd, kScript, sizeof kScript - 1) < 0) ADD_FAILURE() << "the script is not written";
    close(fd);
  }
  // vxprint's exit status; -1 when it did not run to its end.
  int Wait() {
    Release();
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  fs::path script_;
  pid_t pid_ = -1;
  bool released_ = false;
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class JobIdentifiers : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vx-job-ids-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const std::string spool = Quote(VX_VXSPOOL) + " --root " + Quote(root()) + " ";
    for (const std::string& command : {std::string("init"), std::string("admin-add"),
                                       "install --dist " + Quote(VX_DIST_DIR) + " --name '" + kPrinter + "'"}) {
      const auto run = vx_test::RunTool(spool + command);
      ASSERT_EQ(run.status, 0) << command << ": " << run.err;
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path root() const { return dir_ / "root"; }

  fs::path dir_;
};

TEST_F(JobIdentifiers, JobsStartedTogetherByEightProcessesAllDiffer) {
  constexpr int kProcesses = 8, kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<WaitingPrint>> prints;
    for (int i = 0; i < kProcesses; ++i)
      prints.push_back(std::make_unique<WaitingPrint>(
          root(), dir_ / ("script-" + std::to_string(round) + "-" + std::to_string(i) + ".vxd")));
    usleep(500 * 1000);  // all started and waiting for their script
    for (auto& print : prints) print->Release();
    for (auto& print : prints) EXPECT_EQ(print->Wait(), 0);
  }
  std::vector<std::string> ids;
  for (const auto& entry : fs::directory_iterator(root() / "spool" / "PRINTERS"))
    ids.push_back(vx_test::JobIdentifier(FileBytes(entry.path())));
  ASSERT_EQ(ids.size(), size_t(kProcesses * kRounds));
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{26}"))) << id;
    EXPECT_TRUE(seen.insert(id).second) << id << " names two jobs";
  }
}

TEST_F(PrinterJobTest, ADocumentHandedNoIdentifierCarriesNoneOfTheOneBefore) {
  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(PrintBlankPages(dc, 1));
  EXPECT_EQ(vx_test::JobIdentifier(LastJobBytes()).size(), 26u);
  // Without netapi32 the start of document has no time to build one from.
  plat::WithholdSystemModule("netapi32.dll", true);
  EXPECT_TRUE(PrintBlankPages(dc, 1));
  plat::WithholdSystemModule("netapi32.dll", false);
  EXPECT_EQ(vx_test::JobIdentifier(LastJobBytes()), "");
  plat::DeletePrinterDC(dc);
}

}  // namespace
