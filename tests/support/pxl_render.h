// Renders a PJL + PCL XL job with the independent interpreter beside the
// project (../shared/tools/pxl-render) and checks its page count and that it
// met no error. Where the interpreter is not at hand the check is skipped;
// with VX_KEEP_RENDER set, the job and its pages stay in the test's temp
// folder, in a folder of their own named after `what`.
// Runs are taken one at a time under a lock file: the interpreter unpacks
// itself into a shared cache on first use, and two first runs side by side
// would each write that one file.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_tool.h"

namespace vx_test {

inline void ExpectRendersPages(const std::string& job, int pages, const std::string& what) {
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
  const int lock = ::open((fs::path(testing::TempDir()) / "vx_pxl_render.lock").c_str(), O_RDWR | O_CREAT, 0600);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  const ToolRun run =
      RunTool("'" + tool.string() + "' '" + (dir / "job.pjl").string() + "' '" + (dir / "out").string() + "' 30");
  if (lock >= 0) ::close(lock);
  const std::string report = run.out + run.err;
  EXPECT_EQ(run.status, 0) << what << "\n" << report;
  EXPECT_NE(report.find("pages: " + std::to_string(pages) + " "), std::string::npos) << what << "\n" << report;
  if (!keep) fs::remove_all(dir);
}

}  // namespace vx_test
