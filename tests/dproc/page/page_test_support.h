// Helpers of the page tests: the dialog-template module loaded as data, and
// a fixture with a fresh headless desktop whose driver failures fail the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/text.h>
#include <plat/ui_driver.h>
#include <plat/win.h>

namespace pagetest {

// GCC 12 at -O3 warns falsely inside std::string's inlined copies here (GCC bugs 105329, 105651).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
inline HMODULE LoadDist(const char* name) {
  const std::u16string path = plat::FromUtf8(std::string(VX_DIST_DIR "/") + name);
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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
