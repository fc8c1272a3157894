// A fresh platform root for each test, with its drive C folder, and helpers
// to name files in it by their platform paths.
#pragma once

#include <gtest/gtest.h>
#include <plat/win.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "drive_c");
    plat::SetPlatformRoot(root_);
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  // "C:\<name>" and its host file.
  static std::u16string C(const std::u16string& name) { return u"C:\\" + name; }
  std::filesystem::path HostC(const std::string& name) const { return root_ / "drive_c" / name; }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(HostC(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(HostC(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;
};
