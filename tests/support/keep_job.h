// Printed jobs kept for comparing two builds: with VX_KEEP_JOBS naming a
// folder, each job a test reads back is written there as
// <test suite>.<test>.<n>.pjl (n counting the test's jobs from 1);
// without it, nothing is written. scripts/journey-jobs runs the journeys
// with it and compares two such folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx_test {

inline void KeepJob(const std::string& bytes) {
  const char* folder = std::getenv("VX_KEEP_JOBS");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (folder == nullptr || *folder == '\0' || test == nullptr || bytes.empty()) return;
  const std::string stem = std::string(test->test_suite_name()) + "." + test->name() + ".";
  std::filesystem::create_directories(folder);
  for (int n = 1;; ++n) {
    const std::filesystem::path file = std::filesystem::path(folder) / (stem + std::to_string(n) + ".pjl");
    if (std::filesystem::exists(file)) continue;
    std::ofstream(file, std::ios::binary) << bytes;
    return;
  }
}

// A spool file's bytes, kept as above.
inline std::string SpoolFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  KeepJob(bytes);
  return bytes;
}

}  // namespace vx_test
