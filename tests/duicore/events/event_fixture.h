// A fresh root with one printer whose driver is the recording renderer of
// event_renderer.cpp and whose printer interface is build/dist's VORMEX_C,
// in a driver folder with the test VORMEX_U and, when asked, the stand-in
// VORMEX_N; helpers to print a document and to read what was recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/pdev.h>

#include "driver_folder.h"

namespace duicoretest {

// Each test runs against its own temporary platform root, so printers, registry values and spooled
// jobs do not carry over. SetUp builds the driver folder, installs the printer and then loads the
// recording renderer, through whose exports the helpers work: tests change its PDEV or its
// refusals, print, and read the recorded lines back. Calls returns those lines whole, while
// Sequence and EscapeData each cut out the part a test compares. Changes to the renderer have to
// be made before the printing call that should feel them.
inline constexpr char16_t kEventPrinter[] = u"Drucker f\u00fcr Ereignisse";

class EventPrintTest : public ::testing::Test {
 protected:
  // SetUp asks this after construction, so a derived fixture can override it to run without
  // VORMEX_N.DLL in the driver folder.
  virtual bool WithNotifyModule() const { return true; }

  void SetUp() override {
    folder_ = std::make_unique<DriverFolder>(true, UiModule::Test);
    const std::filesystem::path modules(VX_EVENT_MODULE_DIR);
    std::filesystem::copy_file(modules / "VXRECORD.DLL", folder_->path() / "VXRECORD.DLL");
    if (WithNotifyModule()) std::filesystem::copy_file(modules / "VORMEX_N.DLL", folder_->path() / "VORMEX_N.DLL");
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-events-XXXXXX").string();
    // mkdtemp writes the final name over the XXXXXX in place, so pattern holds the real path
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::store::AddAdministrator(plat::CurrentUserSidText());
    plat::spool::PrinterSetup setup;
    setup.name = kEventPrinter;
    setup.driver = u"VORMEX Event Test";
    setup.driver_dir = plat::PlatformPath(folder_->path());
    setup.driver_file = u"VXRECORD.DLL";
    setup.port = u"IP_192.0.2.40";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    std::filesystem::create_directories(root_ / "drive_c" / "forms");
    recorder_ = LoadLibraryW(folder_->Wide("VXRECORD.DLL").c_str());
    // The helpers below call exports through this handle without checking it, so a failed load has
    // to end SetUp here.
    ASSERT_NE(recorder_, nullptr);
    vx::BoundExport<void (*)()>(recorder_, "ClearRecordedCalls")();
    // Refusals and the PDEV live in the renderer module, so they are put back to a known state
    // before the test body runs.
    Settings(false, false, 0);
    RefuseText(false);
    *Pdev() = PDEV{};
  }
  // Runs even when an assertion ended SetUp early, hence the null check and the ignored error. The
  // module is released before the folder holding its file goes.
  void TearDown() override {
    if (recorder_) FreeLibrary(recorder_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    folder_.reset();
  }

  PDEV* Pdev() const { return vx::BoundExport<PDEV* (*)()>(recorder_, "RecorderPdev")(); }
  // Sets all three values at once: a test that wants to change one has to repeat the others.
  void Settings(bool refuse_pdev, bool refuse_form_file, DWORD discard) const {
    vx::BoundExport<void (*)(BOOL, BOOL, DWORD)>(recorder_, "RecorderSettings")(refuse_pdev, refuse_form_file, discard);
  }
  void RefuseText(bool refuse) const { vx::BoundExport<void (*)(BOOL)>(recorder_, "RecorderRefuseText")(refuse); }
  void ClearCalls() const { vx::BoundExport<void (*)()>(recorder_, "ClearRecordedCalls")(); }
  std::vector<std::string> Calls() const {
    std::vector<std::string> lines;
    std::istringstream in(vx::BoundExport<const char* (*)()>(recorder_, "RecordedCalls")());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The recorded lines without their escape data: "DrvStartDoc", "Escape 10001" ...
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    // "Escape 20001 in=4 data=01000000 result=1" becomes "Escape 20001"; a line without " in="
    // stays whole.
    for (const auto& line : Calls()) out.push_back(line.substr(0, line.rfind(" in=") == std::string::npos
                                                                     ? line.size()
                                                                     : line.find(" in=")));
    return out;
  }
  // The input bytes of the recorded escapes with `code` (5 hex digits).
  std::vector<std::string> EscapeData(const std::string& code) const {
    std::vector<std::string> out;
    for (const auto& line : Calls()) {
      if (line.rfind("Escape " + code, 0) != 0) continue;
      const size_t from = line.find(" data=") + 6;
      const std::string hex = line.substr(from, line.find(' ', from) - from);
      std::string bytes;
      // Two hex digits make one byte, so "01000000" gives the four bytes 01 00 00 00.
      for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      out.push_back(bytes);
    }
    return out;
  }

  // Prints `pages` empty pages; the spooler job's number, 0 on failure.
  DWORD PrintDocument(int pages, const DEVMODEW* mode = nullptr) const {
    HDC dc = plat::CreatePrinterDC(kEventPrinter, mode);
    if (dc == nullptr) return 0;
    DOCINFOW info{sizeof(DOCINFOW), u"Event document", nullptr, nullptr, 0};
    const int job = StartDocW(dc, &info);
    // A job that did not start prints no pages, yet the DC is still deleted below. Page results
    // are not looked at, so a nonzero return only says that StartDocW succeeded.
    for (int i = 0; job > 0 && i < pages; ++i) {
      StartPage(dc);
      EndPage(dc);
    }
    if (job > 0) EndDoc(dc);
    plat::DeletePrinterDC(dc);
    return job > 0 ? static_cast<DWORD>(job) : 0;
  }

  // A host path inside the root's drive C.
  std::filesystem::path HostC(const std::string& relative) const { return root_ / "drive_c" / relative; }

  std::unique_ptr<DriverFolder> folder_;
  std::filesystem::path root_;
  HMODULE recorder_ = nullptr;
};

}  // namespace duicoretest
