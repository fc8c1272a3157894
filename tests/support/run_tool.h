// Runs one of the project's command-line tools through the shell and keeps
// its exit status, standard output and standard error apart, for the tests
// of what each tool answers to bad input.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace vx_test {

struct ToolRun {
  int status = -1;  // the exit status; -1 when the tool died of a signal
  std::string out;
  std::string err;
};

// Runs `command` (a shell command line); `input` is its standard input.
inline ToolRun RunTool(const std::string& command, const std::string& input = {}) {
  std::string base = testing::TempDir() + "/vx_tool_XXXXXX";
  const int fd = mkstemp(base.data());
  if (fd < 0) return {};
  close(fd);
  const std::string in = base + ".in", err = base + ".err";
  std::ofstream(in, std::ios::binary) << input;
  ToolRun run;
  FILE* pipe = popen((command + " <'" + in + "' 2>'" + err + "'").c_str(), "r");
  if (pipe != nullptr) {
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
    const int result = pclose(pipe);
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }
  std::ifstream errors(err, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(errors), {});
  std::remove(in.c_str());
  std::remove(err.c_str());
  std::remove(base.c_str());
  return run;
}

}  // namespace vx_test
