// Two processes writing printer data on one root at once.
#include <plat/registry.h>

#include <string>

#include "spooler_fixture.h"

namespace {

// Has two child processes open the same printer and each store forty REG_DWORD values, then reads
// all eighty back in the parent. Writers and reader build names and numbers by the same formula,
// so a lost or mixed-up write shows as a failed read or a wrong value.
constexpr DWORD kValuesPerWriter = 40;

std::u16string ValueName(char writer, DWORD n) {
  std::string name = std::string("Writer ") + writer + " value " + std::to_string(n);
  return std::u16string(name.begin(), name.end());
}

int WriteValues(char writer) {
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(SpoolerTest::kPrinter, &printer, &defaults)) return 1;
  for (DWORD n = 0; n < kValuesPerWriter; ++n) {
    // Writer A stores even numbers and B odd ones, so n = 3 gives 6 and 7, and a value kept under
    // the wrong writer's name is noticed.
    DWORD value = n * 2 + (writer == 'B');
    if (SetPrinterDataW(printer, ValueName(writer, n).c_str(), REG_DWORD, reinterpret_cast<LPBYTE>(&value), 4) !=
        ERROR_SUCCESS)
      return 2;
  }
  ClosePrinter(printer);
  return 0;
}

TEST_F(SpoolerTest, TwoProcessesWritingPrinterDataAtOnceLoseNeither) {
  BecomeAdministrator();
  pid_t a = Spawn([] { return WriteValues('A'); });
  pid_t b = Spawn([] { return WriteValues('B'); });
  ASSERT_EQ(WaitExit(a), 0);
  ASSERT_EQ(WaitExit(b), 0);

  HANDLE printer = Open();
  for (char writer : {'A', 'B'}) {
    for (DWORD n = 0; n < kValuesPerWriter; ++n) {
      DWORD value = ~0u, type = 0, needed = 0;
      ASSERT_EQ(GetPrinterDataW(printer, ValueName(writer, n).c_str(), &type, reinterpret_cast<LPBYTE>(&value), 4,
                                &needed),
                DWORD(ERROR_SUCCESS))
          << writer << n;
      EXPECT_EQ(value, n * 2 + (writer == 'B'));
    }
  }
  ClosePrinter(printer);
}

}  // namespace
