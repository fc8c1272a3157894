// A fresh platform root with the sample printer installed from the build's
// driver directory, made on first use and removed at exit, and a handle on
// that printer.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/winspool.h>

namespace vx_bench {

inline constexpr const char16_t* kPrinter = u"VORMEX Sample Color MFP";

struct FreshRoot {
  FreshRoot() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "vx-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::exit(1);
    root = pattern;
    plat::SetPlatformRoot(root);
    plat::store::AddAdministrator(plat::CurrentUserSidText());
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"VORMEX Color MFP PCL XL";
    setup.driver_dir = plat::PlatformPath(fs::path(VX_DIST_DIR));
    setup.port = u"IP_127.0.0.1";
    if (plat::spool::InstallPrinter(setup) != ERROR_SUCCESS) {
      std::fprintf(stderr, "cannot install the sample printer\n");
      std::exit(1);
    }
  }
  ~FreshRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

inline FreshRoot& Root() {
  static FreshRoot root;
  return root;
}

// The sample printer opened for use; null when it cannot be.
inline HANDLE OpenSamplePrinter() {
  HANDLE printer = nullptr;
  std::u16string name = kPrinter;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  OpenPrinterW(name.data(), &printer, &defaults);
  return printer;
}

}  // namespace vx_bench
