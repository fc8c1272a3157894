// The xldump tool's exit status and messages: 0 only for a complete, well
// formed job; problems give 1, input that cannot be read 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

TEST(XlDumpToolTest, ExitStatusAndMessageForEachInput) {
  // The process id keeps test processes running side by side out of each other's files.
  const fs::path folder = fs::path(testing::TempDir()) / ("xldump_tool_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string golden = std::string(VX_SOURCE_DIR) + "/tests/drender/pjl_header/golden/sample_job.pjl";
  std::ifstream in(golden, std::ios::binary);
  const std::string job(std::istreambuf_iterator<char>(in), {});
  // Stops here when the golden job is missing, because the "-" and cut.pjl cases are built from
  // its bytes.
  ASSERT_FALSE(job.empty());
  // The temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the path is returned.
  auto file = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  };
  const struct {
    std::string argument;
    std::string input;  // standard input
    int status;
    const char* message;  // in stdout for problems, in stderr for errors
  } cases[] = {
      {golden, "", 0, "2 operators, 0 problems"},
      {"-", job, 0, "2 operators, 0 problems"},
      {file("cut.pjl", job.substr(0, job.size() - 20)), "", 1, "does not end with the universal exit"},
      {file("empty.pjl", ""), "", 1, "empty input: no job"},
      {folder.string(), "", 2, "is a directory"},
      {(folder / "missing.pjl").string(), "", 2, "missing.pjl: No such file or directory"},
  };
  for (const auto& c : cases) {
    // The single quotes keep a path with spaces as one argument, so the path must not contain a
    // single quote itself.
    const std::string command = std::string(VX_BINARY_DIR) + "/bin/xldump '" + c.argument + "'";
    const vx_test::ToolRun run = vx_test::RunTool(command, c.input);
    EXPECT_EQ(run.status, c.status) << c.argument << "\n" << run.out << run.err;
    // A substring is enough, since messages may carry the path. Status 2 is looked up in stderr, 0
    // and 1 in stdout.
    EXPECT_NE((c.status == 2 ? run.err : run.out).find(c.message), std::string::npos)
        << c.argument << "\n" << run.out << run.err;
  }
  fs::remove_all(folder);
}

}  // namespace
