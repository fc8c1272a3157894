// Journeys through the property sheets of a printer of the sample model, as
// a person makes them, for the page and dialog tests: a fresh platform root
// with the sample printer or a variant of it (printer_variant.h), the
// document sheet opened by DocumentPropertiesW with a prompt (or the printer
// sheet by PrinterProperties) under a sheet-driver script that switches to a
// page, runs the test's steps and presses OK or Cancel; then a document of
// marked pages printed with the DEVMODE the journey ended with, through the
// printer's VORMEX_C and VORMEX_X (as tests/drender/job/job_fixture.h
// prints), read back as the stream dumper's lines. The tests' fixture,
// `PageJourneyFixture`, resets the UI driver and installs its failure
// handler; `ChooseRowWithValue` is the step that picks a combo's row.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/printdc.h>
#include <plat/security.h>
#include <plat/sheet_driver.h>
#include <plat/store.h>
#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/devmode_ext.h>
#include <vx/oemdev.h>
#include <vx/option_entry.h>

#include "../drender/job/job_fixture.h"
#include "dialog_steps.h"
#include "dump.h"
#include "keep_picture.h"
#include "page_mark.h"
#include "printer_variant.h"

namespace vxtest {

class PageJourney {
 public:
  static constexpr const char16_t* kSamplePrinter = u"VORMEX Sample Color MFP";

  PageJourney() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-journey-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    ok_ = plat::store::AddAdministrator(plat::CurrentUserSidText());
  }
  ~PageJourney() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  PageJourney(const PageJourney&) = delete;
  PageJourney& operator=(const PageJourney&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& root() const { return root_; }

  // The sample printer on build/dist.
  void InstallSample(const std::u16string& printer = kSamplePrinter) { InstallSamplePrinter(printer); }
  // A variant in a driver folder of the journey's root.
  void InstallVariant(const std::u16string& printer, const std::function<void(std::string&)>& edit_source) {
    InstallPrinterVariant(root_ / ("driver_" + std::to_string(++variants_)), printer, edit_source);
  }

  // The printer's DEVMODE as an application gets it without a prompt.
  static std::vector<BYTE> Defaults(const std::u16string& printer = kSamplePrinter) {
    std::u16string name = printer;
    const LONG size = DocumentPropertiesW(nullptr, nullptr, name.data(), nullptr, nullptr, 0);
    std::vector<BYTE> devmode(size_t(std::max<LONG>(size, LONG(sizeof(DriverDevMode)))));
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name.data(), Dm(devmode), nullptr, DM_OUT_BUFFER), IDOK);
    return devmode;
  }

  static DriverDevMode& Record(std::vector<BYTE>& devmode) { return *reinterpret_cast<DriverDevMode*>(devmode.data()); }

  // A step that keeps a picture of the whole sheet (keep_picture.h).
  static plat::ui::Step Picture(const std::string& name) {
    return [name](HWND page) { KeepPicture(GetParent(page), name); };
  }

  // The document sheet with a prompt on `in` (the printer's DEVMODE when
  // empty): page `page` is shown, each step runs with the current page's
  // window (the queue pumped after each), then OK or Cancel. The DEVMODE the
  // application holds afterwards: its buffer starts as a copy of the input.
  // The sheet's answer goes to `result` when given; `flags` are added to the
  // call's (DM_NOPERMISSION).
  std::vector<BYTE> Document(const std::u16string& printer, std::vector<BYTE> in, int page,
                             const std::vector<plat::ui::Step>& steps, bool press_ok, LONG* result = nullptr,
                             DWORD flags = 0) {
    if (in.empty()) in = Defaults(printer);
    std::vector<BYTE> out = in;
    plat::ui::OnPropertySheet(Script(page, steps, press_ok));
    std::u16string name = printer;
    const LONG answer = DocumentPropertiesW(nullptr, nullptr, name.data(), Dm(out), Dm(in),
                                            DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER | flags);
    if (result != nullptr) *result = answer;
    return out;
  }

  // The printer sheet through PrinterProperties; TRUE when it applied.
  BOOL Printer(const std::u16string& printer, int page, const std::vector<plat::ui::Step>& steps, bool press_ok) {
    plat::ui::OnPropertySheet(Script(page, steps, press_ok));
    std::u16string name = printer;
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE handle = nullptr;
    if (!OpenPrinterW(name.data(), &handle, &access)) return FALSE;
    const BOOL applied = PrinterProperties(nullptr, handle);
    ClosePrinter(handle);
    return applied;
  }

  // `pages` pages printed on `printer` with `devmode`, those in `blank` left
  // empty, the others marked; the job's bytes, empty when a call failed.
  static std::string PrintJob(const std::u16string& printer, std::vector<BYTE> devmode, int pages = 1,
                              const std::set<int>& blank = {}) {
    return PrintJobDrawnBy(printer, std::move(devmode), pages, blank, DrawPageMark);
  }

  // The same with each page not in `blank` drawn by `mark`.
  static std::string PrintJobDrawnBy(const std::u16string& printer, std::vector<BYTE> devmode, int pages,
                                     const std::set<int>& blank, void (*mark)(HDC, int)) {
    OemDev_StoreChecksum(&Record(devmode).oem);
    HDC dc = plat::CreatePrinterDC(printer.c_str(), Dm(devmode));
    EXPECT_NE(dc, nullptr) << GetLastError();
    if (dc == nullptr) return {};
    bool printed = PrinterJobTest::StartDocument(dc) > 0;
    for (int n = 1; printed && n <= pages; ++n) {
      printed = StartPage(dc) > 0;
      if (printed && blank.count(n) == 0) mark(dc, n);
      printed = printed && EndPage(dc) > 0;
    }
    printed = EndDoc(dc) > 0 && printed;
    plat::DeletePrinterDC(dc);
    EXPECT_TRUE(printed) << GetLastError();
    const auto jobs = plat::spool::Jobs(printer);
    return printed && !jobs.empty() ? PrinterJobTest::FileBytes(jobs.back().spool_file) : std::string();
  }

  // The stream dumper's lines for `job`; a problem the dumper finds fails the test.
  static std::vector<std::string> DumpLines(const std::string& job) {
    const xldump::DumpResult dump = xldump::DumpStream(job);
    EXPECT_EQ(dump.problems, 0) << dump.text;
    std::vector<std::string> lines;
    std::istringstream text(dump.text);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  // `pages` marked pages printed on `printer` with `devmode`; the lines of
  // the stream dumper for the job, empty when a call failed.
  static std::vector<std::string> Print(const std::u16string& printer, std::vector<BYTE> devmode, int pages = 1) {
    const std::string job = PrintJob(printer, std::move(devmode), pages);
    return job.empty() ? std::vector<std::string>() : DumpLines(job);
  }

  // The 4-up cells of the sample's A4 sheet at 600 dpi (4960 x 7015 pixels,
  // margins of 99): a 2 x 2 grid inside the margins, each page scaled to fit
  // its cell and centred in it; the SetPageOrigin values "x,y" left to
  // right, top to bottom.
  static std::vector<std::string> FourUpOrigins() {
    const long w = 4960, h = 7015, m = 99;
    const long cell_w = (w - 2 * m) / 2, cell_h = (h - 2 * m) / 2;
    const long zoom = std::min(cell_w * 10000 / w * 100, cell_h * 10000 / h * 100);
    const long scaled_w = (w - 2 * m) * (zoom / 100) / 10000, scaled_h = (h - 2 * m) * (zoom / 100) / 10000;
    std::vector<std::string> origins;
    for (int cell = 0; cell < 4; ++cell) {
      const long x = m + cell_w * (cell % 2) + (cell_w - scaled_w) / 2;
      const long y = m + cell_h * (cell / 2) + (cell_h - scaled_h) / 2;
      origins.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    return origins;
  }

  // The operator of a dump line ("BeginPage", "SetPageOrigin", ...); empty
  // for an attribute line.
  static std::string Op(const std::string& line) {
    if (line.size() < 10 || line[0] == ' ') return {};
    return line.substr(9, line.find(' ', 9) - 9);
  }

  // The text between the brackets of attribute `name` on a dump line.
  static std::string ValueOf(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return {};
    const size_t open = line.find('(', at), close = line.find(')', open);
    return line.substr(open + 1, close - open - 1);
  }

  // Attribute `name` of every `op` line, in job order.
  static std::vector<std::string> Values(const std::vector<std::string>& lines, const std::string& op,
                                         const std::string& name) {
    std::vector<std::string> values;
    for (const std::string& line : lines)
      if (Op(line) == op) values.push_back(ValueOf(line, name));
    return values;
  }

 private:
  static DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }

  static std::vector<plat::ui::Step> Script(int page, const std::vector<plat::ui::Step>& steps, bool press_ok) {
    std::vector<plat::ui::Step> script;
    script.push_back([page](HWND sheet) {
      if (page != 0) {
        EXPECT_TRUE(plat::ui::SwitchPage(sheet, page)) << "page " << page;
      }
    });
    for (const plat::ui::Step& step : steps)
      script.push_back([step](HWND sheet) { step(plat::ui::CurrentPage(sheet)); });
    script.push_back([press_ok](HWND sheet) {
      EXPECT_TRUE(press_ok ? plat::ui::PressOk(sheet) : plat::ui::PressCancel(sheet));
    });
    return script;
  }

  std::filesystem::path root_;
  bool ok_ = false;
  int variants_ = 0;
};

// The sheet's stamp tab shown from template 104 of the VORMEX_S in
// `driver_folder`: the full stamp page, with the numbering, date,
// header/footer and copy-protect boxes and buttons that the shipped sheet's
// 190 lacks. The module, which stays loaded while a sheet may show the tab
// (the caller frees it); null, and a failure, when it or the template is
// missing.
inline HMODULE ShowFullStampPage(const std::filesystem::path& driver_folder) {
  constexpr WORD kFullStampPage = 104, kSheetStampPage = 190;
  HMODULE templates = LoadLibraryW(plat::PlatformPath(driver_folder / "VORMEX_S.DLL").c_str());
  EXPECT_NE(templates, nullptr);
  HRSRC found = templates != nullptr ? FindResourceW(templates, MAKEINTRESOURCEW(kFullStampPage), MAKEINTRESOURCEW(5))
                                     : nullptr;
  EXPECT_NE(found, nullptr);
  if (found == nullptr) {
    if (templates != nullptr) FreeLibrary(templates);
    return nullptr;
  }
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(templates, found)));
  plat::ui::RegisterTemplate(templates, kSheetStampPage, std::vector<BYTE>(bytes, bytes + SizeofResource(templates, found)));
  return templates;
}

// The fixture of a journey test: the UI driver reset, with a failure handler
// that fails the test, and the sample printer installed unless the test
// installs a variant of its own (`install_sample` false).
class PageJourneyFixture : public ::testing::Test {
 protected:
  explicit PageJourneyFixture(bool install_sample = true) : install_sample_(install_sample) {}
  void SetUp() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
    ASSERT_TRUE(journey_.ok());
    if (install_sample_) journey_.InstallSample();
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }
  PageJourney journey_;

 private:
  bool install_sample_;
};

}  // namespace vxtest
