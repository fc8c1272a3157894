// The sample printer installed from the driver directory in a fresh root, as
// `vxspool install` does, and printing on it through printer DCs of this
// process: pages without drawing, the spooler's jobs and their bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <plat/printdc.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/devmode_check.h>
#include <vx/devmode_ext.h>

#include "../../platform/store/temp_root.h"
#include "../../support/keep_job.h"
#include "../../support/printer_devmode.h"

class PrinterJobTest : public TempRootTest {
 protected:
  static constexpr const char16_t* kPrinter = u"VORMEX Sample Color MFP";

  void SetUp() override {
    TempRootTest::SetUp();
    ASSERT_TRUE(plat::store::AddAdministrator(plat::CurrentUserSidText()));
    InstallTestPrinter(kPrinter, u"VORMEX Color MFP PCL XL", u"IP_127.0.0.1",
                       plat::PlatformPath(std::filesystem::path(VX_DIST_DIR)));
  }

 public:
  // The printer's stored DEVMODE, the renderer's whole record.
  static std::vector<BYTE> PrinterDevmode(const char16_t* printer_name = kPrinter) {
    return vxtest::StoredPrinterDevmode(printer_name, sizeof(DriverDevMode));
  }
  static DriverDevMode& Record(std::vector<BYTE>& devmode) { return *reinterpret_cast<DriverDevMode*>(devmode.data()); }

  // Starts a document; its spooler job id (0 on failure).
  static int StartDocument(HDC dc, const char16_t* name = u"Job") {
    DOCINFOW info{sizeof(DOCINFOW), name, nullptr, nullptr, 0};
    return StartDocW(dc, &info);
  }
  // `pages` pages without drawing, then EndDoc; TRUE when every call held.
  static bool PrintBlankPages(HDC dc, int pages) {
    if (StartDocument(dc) <= 0) return false;
    for (int i = 0; i < pages; ++i)
      if (StartPage(dc) <= 0 || EndPage(dc) <= 0) {
        AbortDoc(dc);
        return false;
      }
    return EndDoc(dc) > 0;
  }

  static std::vector<plat::spool::JobRecord> Jobs() { return plat::spool::Jobs(kPrinter); }
  static bool DeleteJob(DWORD id) {
    HANDLE printer = nullptr;
    std::u16string name = kPrinter;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!OpenPrinterW(name.data(), &printer, &defaults)) return false;
    const BOOL deleted = SetJobW(printer, id, 0, nullptr, JOB_CONTROL_DELETE);
    ClosePrinter(printer);
    return deleted != FALSE;
  }
  // A file's bytes; a spool file's are also kept for comparing builds (keep_job.h).
  static std::string FileBytes(const std::filesystem::path& file) {
    if (file.extension() == ".SPL") return vx_test::SpoolFileBytes(file);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The bytes of the newest job.
  static std::string LastJobBytes() {
    auto jobs = Jobs();
    return jobs.empty() ? std::string() : FileBytes(jobs.back().spool_file);
  }
};
