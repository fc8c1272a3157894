// A driver folder in a fresh root holding copies of the renderer, its data
// files, the font module and a stand-in printer interface module, with the
// sample printer installed on it. The renderer module is mapped as a data
// file and given to the model as the renderer's own; the fixture holds the
// module's model reference, as process attach does.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>
#include <vx/private_devmode.h>

#include "../../platform/store/temp_root.h"
#include "entry/renderer_entry.h"
#include "model/renderer_model.h"
#include "settings_fixture.h"

class PdevTest : public TempRootTest {
 protected:
  static constexpr const char16_t* kPrinter = u"Sample Printer";

  void SetUp() override {
    TempRootTest::SetUp();
    folder_ = root_ / "driver";
    std::filesystem::create_directories(folder_);
    for (const char* file : {"VORMEX_X.DLL", "VORMEX_D.VPD", "VORMEX_M.VPD", "VORMEX_F.DLL"})
      std::filesystem::copy_file(std::filesystem::path(VX_DIST_DIR) / file, folder_ / file);
    UseConfigModule(VX_STANDIN_CONFIG);
    module_ = LoadLibraryExW(plat::PlatformPath(folder_ / "VORMEX_X.DLL").c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
    SetRendererModule(module_);
    ASSERT_TRUE(LoadModelDatabase());
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    log_ = root_ / "reset.log";
    setenv("VX_RESET_LOG", log_.c_str(), 1);
    entry_test::BuildSettings(settings_);
  }
  void TearDown() override {
    if (printer_ != nullptr) ClosePrinter(printer_);
    while (RendererModel().nReferences > 0) ReleaseModelDatabase();
    SetRendererModule(nullptr);
    FreeLibrary(module_);
    unsetenv("VX_RESET_LOG");
    TempRootTest::TearDown();
  }

  void UseConfigModule(const char* built) {
    std::filesystem::copy_file(built, folder_ / "VORMEX_C.DLL", std::filesystem::copy_options::overwrite_existing);
  }

  // Installs the printer with `settings_` as its DEVMODE (or the spooler's
  // default DEVMODE) and, when asked, the chunks of its settings area.
  void Install(bool driver_devmode = true, bool chunk1 = true, bool chunk2 = true) {
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Test Driver";
    setup.driver_dir = plat::PlatformPath(folder_);
    setup.port = u"IP_192.0.2.10";
    if (driver_devmode) {
      const auto* bytes = reinterpret_cast<const BYTE*>(&settings_.devmode);
      setup.devmode.assign(bytes, bytes + sizeof(DriverDevMode));
    }
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    std::u16string name = kPrinter;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, &defaults)) << GetLastError();
    const auto* area = reinterpret_cast<const BYTE*>(&settings_.DevDMode);
    WCHAR value[PRIVATE_DEVMODE_NAME_CCH];
    if (chunk1) {
      PrivateDevModeValueName(1, value);
      ASSERT_EQ(SetPrinterDataW(printer_, value, REG_BINARY, const_cast<BYTE*>(area), 1024), DWORD(ERROR_SUCCESS));
    }
    if (chunk2) {
      PrivateDevModeValueName(2, value);
      ASSERT_EQ(SetPrinterDataW(printer_, value, REG_BINARY, const_cast<BYTE*>(area) + 1024, 220),
                DWORD(ERROR_SUCCESS));
    }
  }

  PDEV* Enable(DEVMODEW* caller = nullptr) {
    std::u16string port = u"IP_192.0.2.10";
    return reinterpret_cast<PDEV*>(DrvEnablePDEV(caller, port.data(), 0, nullptr, sizeof gdi_,
                                                 reinterpret_cast<ULONG*>(&gdi_), sizeof dev_, &dev_, nullptr,
                                                 nullptr, printer_));
  }

  std::vector<std::string> ResetCalls() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path folder_;
  std::filesystem::path log_;
  HMODULE module_ = nullptr;
  HANDLE printer_ = nullptr;
  DriverDevModeCopy settings_{};
  GDIINFO gdi_{};
  DEVINFO dev_{};
};
