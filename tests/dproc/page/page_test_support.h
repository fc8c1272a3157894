// Helpers of the page tests: the dialog-template module loaded as data, and
// a fixture with a fresh headless desktop whose driver failures fail the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/win.h>
#include "../../support/gcc_false_warnings.h"

namespace pagetest {

VX_GCC_FALSE_WARNINGS_OFF
inline HMODULE LoadDist(const char* name) {
  const std::u16string path = plat::FromUtf8(std::string(VX_DIST_DIR "/") + name);
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}
VX_GCC_FALSE_WARNINGS_ON

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
};

}  // namespace pagetest
