// What a one-page job through a printer DC of the sample printer loads: the
// renderer loads VORMEX_U (and with it its resource modules and VORMEX_D) at
// most twice, whatever of it the job uses (the model's build, the record's
// normalisation, the job header's user-auth values), and nothing of them
// stays loaded once the DC, and with it the renderer, is gone. Counted by the
// platform's loader (plat::ModuleLoadCount): only a load of a module not
// loaded yet counts.
#include <string>
#include <vector>

#include <plat/modules.h>

#include "job_fixture.h"

namespace {

constexpr const char* kModules[] = {"VORMEX_X.DLL", "VORMEX_C.DLL", "VORMEX_U.DLL", "VORMEX_D.DLL", "VORMEX_R.DLL",
                                    "VORMEX_S.DLL"};

class ModuleLoads : public PrinterJobTest {
 protected:
  // Whether the module of that name in the printer's driver folder (the
  // renderer's) is loaded.
  static bool Loaded(const char* module) {
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    EXPECT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    BYTE buffer[4096] = {};
    DWORD needed = 0;
    EXPECT_TRUE(GetPrinterDriverW(printer, nullptr, 2, buffer, sizeof buffer, &needed));
    ClosePrinter(printer);
    std::u16string path = reinterpret_cast<const DRIVER_INFO_2W*>(buffer)->pDriverPath;
    path.erase(path.find_last_of(u'\\') + 1);
    path.append(module, module + std::char_traits<char>::length(module));
    return GetModuleHandleW(path.c_str()) != nullptr;
  }
};

TEST_F(ModuleLoads, AOnePageJobLoadsTheSettingsCoreAtMostTwiceAndKeepsNothing) {
  for (const char* module : kModules) ASSERT_FALSE(Loaded(module)) << module << " is loaded before the job";
  std::vector<unsigned> before;
  for (const char* module : kModules) before.push_back(plat::ModuleLoadCount(module));

  HDC dc = plat::CreatePrinterDC(kPrinter, nullptr);
  ASSERT_NE(dc, nullptr) << GetLastError();
  ASSERT_GT(StartDocument(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(Rectangle(dc, 600, 600, 1800, 1200));
  EXPECT_TRUE(Loaded("VORMEX_U.DLL")) << "the settings core is held while the DC lives";
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(plat::DeletePrinterDC(dc));
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_NE(LastJobBytes().find("@PJL SET"), std::string::npos) << "the job has its header";

  for (size_t i = 0; i < std::size(kModules); ++i) {
    EXPECT_FALSE(Loaded(kModules[i])) << kModules[i] << " stays loaded after the DC";
    const unsigned loads = plat::ModuleLoadCount(kModules[i]) - before[i];
    EXPECT_GE(loads, 1u) << kModules[i];
    EXPECT_LE(loads, 2u) << kModules[i];
  }
}

}  // namespace
