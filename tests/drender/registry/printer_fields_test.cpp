// Single fields of the printer's PRINTER_INFO_2 by field code.
#include <cstring>
#include <string>

#include "../../platform/spooler/spooler_fixture.h"
#include "registry/printer_info_field.h"

namespace {

// Checks reads of one printer field at a time through ReadPrinterInfoField, chosen by field code
// and limited by a byte count. The fixture holds one open printer per test, and Text wraps the
// reads whose result is a whole string. Text and DEVMODE fields are cut to a small destination,
// while the attributes need their full four bytes; unlisted codes and a null handle are refused.
class PrinterFieldTest : public SpoolerTest {
 protected:
  void SetUp() override {
    SpoolerTest::SetUp();
    printer_ = Open();
  }
  void TearDown() override {
    ClosePrinter(printer_);
    SpoolerTest::TearDown();
  }
  std::u16string Text(DWORD field, DWORD size = 520) {
    // The extra element lies past the size handed over. The fill holds no NUL, so the returned
    // string ends only where the call itself wrote a zero.
    std::vector<WCHAR> text(size / 2 + 1, u'#');
    EXPECT_TRUE(ReadPrinterInfoField(printer_, 0, text.data(), size, field)) << field;
    return std::u16string(text.data());
  }
  HANDLE printer_ = nullptr;
};

TEST_F(PrinterFieldTest, TextFieldsByCode) {
  EXPECT_EQ(Text(kPrinterFieldPrinterName), kPrinter);
  EXPECT_EQ(Text(kPrinterFieldDriverName), u"VORMEX Test Driver");
  EXPECT_EQ(Text(kPrinterFieldDriverNameAlias), u"VORMEX Test Driver");
  EXPECT_EQ(Text(kPrinterFieldPortName), u"IP_192.0.2.10");
  EXPECT_EQ(Text(kPrinterFieldPrintProcessor), u"winprint");
}

TEST_F(PrinterFieldTest, ATextIsCutToTheDestinationWithoutItsNul) {
  WCHAR text[8];
  std::fill(std::begin(text), std::end(text), u'#');
  ASSERT_TRUE(ReadPrinterInfoField(printer_, 0, text, 8, kPrinterFieldPrinterName));
  EXPECT_EQ(std::u16string(text, 5), u"Test#");  // four characters fill 8 bytes; the rest untouched
  std::fill(std::begin(text), std::end(text), u'#');
  // Seven bytes hold T, e and s; the seventh byte is the low half of text[3], so clearing it turns
  // 0x0023 into 0 while text[4] keeps its fill.
  ASSERT_TRUE(ReadPrinterInfoField(printer_, 0, text, 7, kPrinterFieldPrinterName));  // odd size: 3 characters
  EXPECT_EQ(std::u16string(text, 5), std::u16string(u"Tes\0#", 5));  // the clearing covers all 7 bytes
}

TEST_F(PrinterFieldTest, AttributesDevModeAndRefusedCodes) {
  DWORD attributes = 0;
  EXPECT_FALSE(ReadPrinterInfoField(printer_, 0, &attributes, 2, kPrinterFieldAttributes));
  ASSERT_TRUE(ReadPrinterInfoField(printer_, 0, &attributes, 4, kPrinterFieldAttributes));
  EXPECT_EQ(attributes, DWORD(PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI));

  std::vector<BYTE> devmode(0x10000);
  ASSERT_TRUE(ReadPrinterInfoField(printer_, 0, devmode.data(), static_cast<DWORD>(devmode.size()),
                                   kPrinterFieldDevMode));
  auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
  EXPECT_EQ(dm->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(std::u16string(dm->dmDeviceName).substr(0, 4), u"Test");
  BYTE small[8] = {};
  ASSERT_TRUE(ReadPrinterInfoField(printer_, 0, small, sizeof small, kPrinterFieldDevMode));
  EXPECT_EQ(std::memcmp(small, devmode.data(), sizeof small), 0);

  WCHAR text[32];
  // The buffer has 64 bytes of room, so size cannot be what makes these codes fail.
  for (DWORD code : {1u, 2u, 3u, 5u, 9u, 15u, 0xFFFFFFFFu})
    EXPECT_FALSE(ReadPrinterInfoField(printer_, 0, text, sizeof text, code)) << code;
  EXPECT_FALSE(ReadPrinterInfoField(nullptr, 0, text, sizeof text, kPrinterFieldPrinterName));
}

}  // namespace
