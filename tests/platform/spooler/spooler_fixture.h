// A fresh root with one installed printer; the current user is listed as an
// administrator only when a test asks for it.
#pragma once

#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>

#include <vector>

#include "../store/temp_root.h"

class SpoolerTest : public TempRootTest {
 public:
  static constexpr const char16_t* kPrinter = u"Test Printer";

 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    InstallTestPrinter(kPrinter, u"VORMEX Test Driver", u"IP_192.0.2.10", u"\\opt\\vormex\\dist");
  }

  static void BecomeAdministrator() { ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText())); }

  static HANDLE Open(DWORD access = PRINTER_ACCESS_USE, const char16_t* name = kPrinter) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(name, &printer, &defaults)) << "last error " << GetLastError();
    return printer;
  }

  // Reads a record of a Get* call with the size protocol: the sizing call,
  // one byte short, then the exact size.
  template <typename Call>
  static std::vector<BYTE> Query(Call call) {
    DWORD needed = 0;
    EXPECT_FALSE(call(nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed + 8);
    DWORD again = 0;
    EXPECT_FALSE(call(buffer.data(), needed - 1, &again));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(again, needed);
    EXPECT_TRUE(call(buffer.data(), needed, &again)) << "last error " << GetLastError();
    buffer.resize(needed);
    return buffer;
  }

  // Whether every text pointer of a record points inside its buffer.
  static bool Inside(const std::vector<BYTE>& buffer, const void* pointer) {
    auto p = static_cast<const BYTE*>(pointer);
    return p >= buffer.data() && p < buffer.data() + buffer.size();
  }
};
