// A test root with printer "Profile Printer" of driver "VORMEX Profile Test",
// which the test's user administers, and the registry vendor word "ORVANTA".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/colour_lists.h>

#include "../../platform/store/temp_root.h"
#include "../dproc_test_support.h"

namespace proftest {

inline constexpr char16_t kPrinter[] = u"Profile Printer";
inline constexpr char16_t kConnection[] = u"\\\\server\\queue";
inline constexpr char16_t kDriver[] = u"VORMEX Profile Test";

// A profile reference with the given names, location and colour space.
inline ColorProfileRef Profile(const char16_t* name, const char16_t* download, LONG location, LONG space = 0) {
  ColorProfileRef ref{};
  std::memcpy(ref.szProfileName, name, std::char_traits<char16_t>::length(name) * 2);
  std::memcpy(ref.szDownloadName, download, std::char_traits<char16_t>::length(download) * 2);
  ref.dwSrcType = location;
  ref.dwColorSpace = space;
  return ref;
}

class ProfileRoot : public PrinterRootTest {
 protected:
  void SetUp() override {
    PrinterRootTest::SetUp();
    dproctest::SetText(vx::ModuleDeviceSettings().vendorName, u"ORVANTA");  // the registry vendor word
    InstallAndOpen(kPrinter, kDriver, u"LPT1:");
  }
};

}  // namespace proftest
