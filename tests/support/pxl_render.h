// Renders a PJL + PCL XL job with the independent interpreter beside the
// project (../shared/tools/pxl-render) and checks its page count and that it
// met no error. Where the interpreter is not at hand the check is skipped;
// with VX_KEEP_RENDER set, the job and its pages stay in the test's temp
// folder, in a folder of their own named after `what`.
// The interpreter unpacks itself into a shared cache on first use, and two
// first runs side by side would each write that one file: until the cache
// holds the unpacked interpreter, runs are taken one at a time under a lock
// file (`InterpreterRunLock`); after that they run side by side.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "run_tool.h"

namespace vx_test {

// Holds the lock file while the interpreter may still have to unpack itself.
class InterpreterRunLock {
 public:
  InterpreterRunLock() {
    if (Unpacked()) return;
    fd_ = ::open((std::filesystem::path(testing::TempDir()) / "vx_pxl_render.lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~InterpreterRunLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  InterpreterRunLock(const InterpreterRunLock&) = delete;
  InterpreterRunLock& operator=(const InterpreterRunLock&) = delete;

 private:
  // The cached interpreter as the wrapper leaves it: present and not older
  // than the packed copy beside the wrapper.
  static bool Unpacked() {
    namespace fs = std::filesystem;
    const char* cache_home = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache_home == nullptr && home == nullptr) return false;
    const fs::path bin =
        (cache_home != nullptr ? fs::path(cache_home) : fs::path(home) / ".cache") / "pxl-render" / "gpcl6";
    const fs::path packed = fs::path(VX_SOURCE_DIR) / ".." / "shared" / "tools" / "gpcl6.xz";
    std::error_code error;
    const auto built = fs::last_write_time(bin, error);
    if (error) return false;
    const auto shipped = fs::last_write_time(packed, error);
    return !error && built >= shipped;
  }
  int fd_ = -1;
};

// `check`, when given, looks at the rendered pages (p001.png ...) in the
// folder it is handed before the folder is removed.
inline void ExpectRendersPages(const std::string& job, int pages, const std::string& what,
                               const std::function<void(const std::filesystem::path&)>& check = {}) {
  namespace fs = std::filesystem;
  const fs::path tool = fs::path(VX_SOURCE_DIR) / ".." / "shared" / "tools" / "pxl-render";
  if (!fs::exists(tool)) return;
  const bool keep = std::getenv("VX_KEEP_RENDER") != nullptr;
  std::string folder = "pxl_" + std::to_string(::getpid());
  if (keep)
    for (char c : "_" + what) folder += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const fs::path dir = fs::path(testing::TempDir()) / folder;
  fs::remove_all(dir);  // no pages of an earlier run counted
  fs::create_directories(dir);
  std::ofstream(dir / "job.pjl", std::ios::binary) << job;
  ToolRun run;
  {
    const InterpreterRunLock lock;
    run = RunTool("'" + tool.string() + "' '" + (dir / "job.pjl").string() + "' '" + (dir / "out").string() + "' 30");
  }
  const std::string report = run.out + run.err;
  EXPECT_EQ(run.status, 0) << what << "\n" << report;
  EXPECT_NE(report.find("pages: " + std::to_string(pages) + " "), std::string::npos) << what << "\n" << report;
  if (check) check(dir / "out");
  if (!keep) fs::remove_all(dir);
}

}  // namespace vx_test
