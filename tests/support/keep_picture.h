// Pictures of windows that stay for a person to look at: KeepPicture paints
// what still needs painting and, with VX_KEEP_RENDER set, writes the window
// with its children as <build folder>/pictures/<test suite>/<test>/<name>.png,
// printing the path; without it, nothing is written. Page and dialog tests
// call it for their pictures. Whether or not a picture is written, what the
// window shows is checked as a person would see it (layout_check.h): each
// overlap of two controls, each text cut short and each preview sheet that
// leaves its view fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <plat/ui_driver.h>
#include <plat/window_picture.h>

#include "layout_check.h"

namespace vxtest {

// The file written, or an empty path when the variable is not set (or the
// window has no picture).
inline std::filesystem::path KeepPicture(HWND window, const std::string& name) {
  plat::ui::Paint(window, false);  // a preview knows where its sheet went once it is drawn
  for (const std::string& fault : LayoutFaults(window)) ADD_FAILURE() << name << ": " << fault;
  if (std::getenv("VX_KEEP_RENDER") == nullptr) return {};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(VX_BINARY_DIR) / "pictures";
  if (test != nullptr) folder = folder / test->test_suite_name() / test->name();
  const std::filesystem::path file = plat::KeepWindowPicture(window, folder, name);
  if (file.empty()) {
    ADD_FAILURE() << "no picture of the window for " << (folder / (name + ".png"));
    return {};
  }
  std::cout << "picture: " << file.string() << std::endl;
  return file;
}

}  // namespace vxtest
