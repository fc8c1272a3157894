// A printer's stored DEVMODE: as the spooler hands it out (level 2), whole,
// the public part and the driver's own bytes, at least `at_least` bytes long;
// and a DEVMODE stored as the printer's own (level 8).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/win.h>

namespace vxtest {

inline std::vector<BYTE> StoredPrinterDevmode(const char16_t* printer_name, size_t at_least) {
  HANDLE printer = nullptr;
  std::u16string name = printer_name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  EXPECT_TRUE(OpenPrinterW(name.data(), &printer, &defaults));
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  EXPECT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
  ClosePrinter(printer);
  const DEVMODEW* dm = needed ? reinterpret_cast<const PRINTER_INFO_2W*>(info.data())->pDevMode : nullptr;
  if (dm == nullptr) return {};
  const auto* bytes = reinterpret_cast<const BYTE*>(dm);
  std::vector<BYTE> copy(bytes, bytes + dm->dmSize + dm->dmDriverExtra);
  copy.resize(std::max(copy.size(), at_least));
  return copy;
}

inline void StorePrinterDevmode(const char16_t* printer_name, const DEVMODEW* devmode) {
  HANDLE printer = nullptr;
  std::u16string name = printer_name;
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &access));
  PRINTER_INFO_8W info{const_cast<DEVMODEW*>(devmode)};
  EXPECT_TRUE(SetPrinterW(printer, 8, reinterpret_cast<LPBYTE>(&info), 0)) << GetLastError();
  ClosePrinter(printer);
}

}  // namespace vxtest
