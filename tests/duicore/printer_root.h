// A platform root in a temporary directory with one printer whose driver is a
// driver folder assembled from build/dist; the test's user administers it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>

#include "driver_folder.h"

namespace duicoretest {

inline constexpr char16_t kPrinter[] = u"Interface Test Printer";

class PrinterRoot {
 public:
  // `prepare`, when given, changes the driver folder before the install.
  PrinterRoot(bool with_data, UiModule ui, std::vector<BYTE> devmode = {},
              void (*prepare)(const DriverFolder&) = nullptr)
      : folder_(with_data, ui) {
    if (prepare != nullptr) prepare(folder_);
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-duicore-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::store::AddAdministrator(plat::CurrentUserSidText());
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Interface Test";
    setup.driver_dir = plat::PlatformPath(folder_.path());
    setup.port = u"IP_192.0.2.30";
    setup.devmode = std::move(devmode);
    installed_ = plat::spool::InstallPrinter(setup) == ERROR_SUCCESS;
    module_ = folder_.Load();
  }
  ~PrinterRoot() {
    if (module_ != nullptr) FreeLibrary(module_);
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  bool ready() const { return installed_ && module_ != nullptr; }
  HMODULE module() const { return module_; }
  const DriverFolder& folder() const { return folder_; }
  // A handle with administer access, closed by the caller.
  HANDLE Open(bool administer = true) const {
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    OpenPrinterW(kPrinter, &printer, administer ? &access : nullptr);
    return printer;
  }

 private:
  DriverFolder folder_;
  std::filesystem::path root_;
  bool installed_ = false;
  HMODULE module_ = nullptr;
};

}  // namespace duicoretest
