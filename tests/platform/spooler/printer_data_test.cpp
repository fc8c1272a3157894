// Printer data: exact sizes and types, the size protocol, and writing only
// with administer access.
#include <plat/registry.h>

#include <string>

#include "spooler_fixture.h"

namespace {

// Writes values to the fixture's printer, then reads, enumerates and deletes them. Each test has
// admin_, a handle with full access that SetUp opens and TearDown closes; the access test adds a
// plain one to show refusals. The printer data functions return their error code directly, so the
// checks compare results and do not ask GetLastError.
class PrinterDataTest : public SpoolerTest {
 protected:
  void SetUp() override {
    SpoolerTest::SetUp();
    // This has to come before Open, because full access is granted only to an administrator.
    BecomeAdministrator();
    admin_ = Open(PRINTER_ALL_ACCESS);
  }
  void TearDown() override {
    ClosePrinter(admin_);
    SpoolerTest::TearDown();
  }
  DWORD Set(HANDLE printer, const char16_t* name, DWORD type, const std::string& bytes) {
    return SetPrinterDataW(printer, name, type, reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.data())),
                           static_cast<DWORD>(bytes.size()));
  }
  HANDLE admin_ = nullptr;
};

TEST_F(PrinterDataTest, ValuesComeBackWithTheirTypeAndExactSize) {
  const std::string private_devmode(1024, '\x5A');
  // The whole buffer counts as data, so 1024 bytes must come back as exactly 1024.
  ASSERT_EQ(Set(admin_, u"Private DevMode01", REG_BINARY, private_devmode), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(Set(admin_, u"Empty", REG_BINARY, ""), DWORD(ERROR_SUCCESS));

  DWORD type = 0, needed = 0;
  // The name is in another case and is still found. Without a buffer the answer is ERROR_MORE_DATA
  // together with the size needed.
  EXPECT_EQ(GetPrinterDataW(admin_, u"private devmode01", &type, nullptr, 0, &needed), DWORD(ERROR_MORE_DATA));
  EXPECT_EQ(needed, 1024u);
  std::string buffer(2000, '\0');
  auto* data = reinterpret_cast<LPBYTE>(buffer.data());
  // One byte short of the value.
  EXPECT_EQ(GetPrinterDataW(admin_, u"Private DevMode01", &type, data, 1023, &needed), DWORD(ERROR_MORE_DATA));
  EXPECT_EQ(buffer[0], '\0') << "a buffer too small stays untouched";
  EXPECT_EQ(GetPrinterDataW(admin_, u"Private DevMode01", &type, data, 2000, &needed), DWORD(ERROR_SUCCESS));
  // The size reported is that of the value, not the 2000 bytes offered.
  EXPECT_EQ(needed, 1024u);
  EXPECT_EQ(type, DWORD(REG_BINARY));
  EXPECT_EQ(buffer.substr(0, 1024), private_devmode);
  // A value of 0 bytes exists and reads with success, unlike a missing one.
  EXPECT_EQ(GetPrinterDataW(admin_, u"Empty", &type, data, 2000, &needed), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(needed, 0u);
  EXPECT_EQ(GetPrinterDataW(admin_, u"Missing", &type, data, 2000, &needed), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(PrinterDataTest, WritingNeedsAdministerAccessAndAFittingName) {
  // The process is already administrator here, so the refusals below come from the access this
  // handle was opened with.
  HANDLE user = Open();
  EXPECT_EQ(Set(user, u"Switch", REG_DWORD, "\1\0\0\0"), DWORD(ERROR_ACCESS_DENIED));
  ASSERT_EQ(Set(admin_, u"Switch", REG_DWORD, "\1\0\0\0"), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(DeletePrinterDataW(user, u"Switch"), DWORD(ERROR_ACCESS_DENIED));
  std::u16string long_name(VX_REG_MAX_VALUE_NAME + 1, u'n');
  EXPECT_EQ(Set(admin_, long_name.c_str(), REG_DWORD, "\2\0\0\0"), DWORD(ERROR_INVALID_PARAMETER));
  // A null pointer is refused when the size says there are 4 bytes to read.
  EXPECT_EQ(SetPrinterDataW(admin_, u"Bad", REG_BINARY, nullptr, 4), DWORD(ERROR_INVALID_PARAMETER));

  // Readers see only what was allowed.
  DWORD type = 0, needed = 0, value = 0;
  EXPECT_EQ(GetPrinterDataW(user, u"Switch", &type, reinterpret_cast<LPBYTE>(&value), 4, &needed),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(value, 1u);
  DWORD name_needed = 0, data_needed = 0;
  // Switch is the only value, at index 0. Nothing at index 1 shows that the refused writes stored
  // nothing.
  EXPECT_EQ(EnumPrinterDataW(user, 1, nullptr, 0, &name_needed, nullptr, nullptr, 0, &data_needed),
            DWORD(ERROR_NO_MORE_ITEMS));
  EXPECT_EQ(DeletePrinterDataW(admin_, u"SWITCH"), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(DeletePrinterDataW(admin_, u"Switch"), DWORD(ERROR_FILE_NOT_FOUND));
  ClosePrinter(user);
}

TEST_F(PrinterDataTest, EnumerationReportsLargestSizesThenEachValue) {
  ASSERT_EQ(Set(admin_, u"A", REG_SZ, std::string("x\0\0\0", 4)), DWORD(ERROR_SUCCESS));
  ASSERT_EQ(Set(admin_, u"Longer Name", REG_BINARY, std::string(300, 'b')), DWORD(ERROR_SUCCESS));
  DWORD name_needed = 0, data_needed = 0;
  // Both sizes are 0, which asks for the largest name and the largest data among all values
  // instead of the value at index 0.
  ASSERT_EQ(EnumPrinterDataW(admin_, 0, nullptr, 0, &name_needed, nullptr, nullptr, 0, &data_needed),
            DWORD(ERROR_SUCCESS));
  // 11 characters and the NUL make 12 units of 2 bytes.
  EXPECT_EQ(name_needed, 24u) << "\"Longer Name\" and its NUL in bytes";
  EXPECT_EQ(data_needed, 300u);

  WCHAR name[32];
  BYTE data[512];
  DWORD type = 0;
  // Ten bytes hold only five characters. The call fails for the name alone, although the data
  // would fit.
  EXPECT_EQ(EnumPrinterDataW(admin_, 1, name, 10, &name_needed, &type, data, 512, &data_needed),
            DWORD(ERROR_MORE_DATA));
  EXPECT_EQ(name_needed, 24u);
  // The name's size is given in bytes, so it is 64 here and not 32.
  ASSERT_EQ(EnumPrinterDataW(admin_, 1, name, sizeof(name), &name_needed, &type, data, 512, &data_needed),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(std::u16string(name), u"Longer Name");
  EXPECT_EQ(type, DWORD(REG_BINARY));
  EXPECT_EQ(data_needed, 300u);
  EXPECT_EQ(EnumPrinterDataW(admin_, 2, name, sizeof(name), &name_needed, &type, data, 512, &data_needed),
            DWORD(ERROR_NO_MORE_ITEMS));
}

}  // namespace
