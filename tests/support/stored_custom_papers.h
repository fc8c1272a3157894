// Custom papers stored on a printer as its printer sheet stores them, and
// its spooler forms among its papers, for the tests that print on them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/winspool.h>
#include <vx/custom_paper.h>
#include <vx/paper_lookup.h>
#include <vx/private_devmode.h>

namespace vxtest {

struct StoredCustomPaper {
  const char16_t* name;
  LONG width, length;  // 0.001 mm
};

// Stores `papers` as the printer's custom papers, codes 512 on in their
// order, and turns the spooler forms on or off among its papers.
inline void StoreCustomPapers(const std::u16string& printer_name, const std::vector<StoredCustomPaper>& papers,
                              bool use_forms) {
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(printer_name.c_str()), &printer, &defaults));
  CustomPaperData data{};
  for (const StoredCustomPaper& paper : papers) {
    CustomPaperEntry& e = data.Entry[data.wCount];
    std::char_traits<char16_t>::copy(e.szName, paper.name, std::char_traits<char16_t>::length(paper.name));
    e.nWidth = paper.width, e.nLength = paper.length;
    e.nRight = paper.width, e.nBottom = paper.length;
    e.nPaperCode = SHORT(kCustomPaperFirst + data.wCount++);
  }
  EXPECT_EQ(SetPrinterDataW(printer, kCustomPaperDataValue, REG_BINARY, reinterpret_cast<BYTE*>(&data), sizeof data),
            DWORD(ERROR_SUCCESS));
  DevDMode area{};
  DWORD error = 0;
  EXPECT_EQ(ReadPrivateDevModeChunks(printer, &area, &error), DWORD(PRIVATE_DEVMODE_OK));
  area.DevOption.UseServerForm = use_forms ? 1 : 0;
  EXPECT_EQ(WritePrivateDevModeChunks(printer, &area), DWORD(PRIVATE_DEVMODE_OK));
  ClosePrinter(printer);
}

}  // namespace vxtest
