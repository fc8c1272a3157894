// GetPrinterA: the level-1 record with its texts in the ANSI code page.
#include "spooler_fixture.h"

// Installs a printer whose name has one character inside code page 1252 and one outside it, and
// reads it back through GetPrinterA. It then shows that level 2 is refused and that a closed
// handle no longer answers.
TEST_F(SpoolerTest, GetPrinterAGivesLevelOneInTheAnsiCodePage) {
  plat::spool::PrinterSetup setup;
  setup.name = u"B\u00fcro \u03a9 Printer";  // u with diaeresis is in code page 1252, omega is not
  setup.driver = u"VORMEX Test Driver";
  setup.driver_dir = u"\\opt\\vormex\\dist";
  setup.port = u"IP_192.0.2.11";
  ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
  HANDLE printer = Open(PRINTER_ACCESS_USE, setup.name.c_str());

  const auto buffer =
      Query([&](LPBYTE b, DWORD s, LPDWORD need) { return GetPrinterA(printer, 1, b, s, need); });
  const auto* info = reinterpret_cast<const PRINTER_INFO_1A*>(buffer.data());
  // The u with diaeresis becomes the single byte FC, and omega becomes a question mark.
  EXPECT_STREQ(info->pName, "B\xfcro ? Printer");
  EXPECT_STREQ(info->pComment, "");
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest open.
  EXPECT_EQ(std::string(info->pDescription).rfind("B\xfcro ? Printer,VORMEX Test Driver,", 0), 0u);
  for (const void* text : {static_cast<const void*>(info->pName), static_cast<const void*>(info->pComment)})
    EXPECT_TRUE(Inside(buffer, text));

  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterA(printer, 2, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_LEVEL));
  EXPECT_TRUE(ClosePrinter(printer));
  EXPECT_FALSE(GetPrinterA(printer, 1, nullptr, 0, &needed));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}
