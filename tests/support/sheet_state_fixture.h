// A stand-in for the printer interface's sheet state, for the tests of the
// pages and page helpers of VORMEX_U: a fresh platform root with one printer
// installed, a zero-filled 70,176-byte sheet state laid out as the printer
// interface lays it out (self pointers, size, kind word, printer, mode,
// may-change, the 12,072-byte working record with the module's default
// OEMDEV and DevOption, the "ExcelJobCtrl" of the work area), and a property
// sheet whose page carries the state as its lParam. The page procedure keeps
// its PROPSHEETPAGEW in DWLP_USER, as the printer interface's page thunk
// does, and then hands every message to the test's procedure.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/config.h>
#include <plat/sheet_driver.h>
#include <plat/security.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/sheet_state.h>

#include <vx/default_settings.h>

namespace vxtest {

class SheetStateFixture {
 public:
  struct Options {
    LONG mode = SHEET_MODE_DEVICE;
    LONG may_change = 1;
    LONG excel_job_ctrl = 0;
    std::u16string printer = u"Sheet Test Printer";
    std::u16string driver = u"VORMEX Sheet Test";
    // A driver folder with modules makes a printer that can print.
    std::u16string driver_dir = u"\\opt\\vormex\\dist";
    std::u16string port = u"IP_192.0.2.21";
    // The test's user administers the root's printers, so the handle may
    // write printer data.
    bool administrator = true;
  };

  // Positions of the printer interface's own fields that the pages never read.
  static constexpr size_t kKindOffset = 0, kSelfOffset = 8, kSizeOffset = 16, kSelfEndOffset = 70168;
  static constexpr WORD kDeviceSheetKind = 0x100;

  SheetStateFixture() : SheetStateFixture(Options{}) {}
  explicit SheetStateFixture(Options options) : options_(std::move(options)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vx-sheet-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = pattern;
    plat::SetPlatformRoot(root_);
    plat::spool::PrinterSetup setup;
    setup.name = options_.printer;
    setup.driver = options_.driver;
    setup.driver_dir = options_.driver_dir;
    setup.port = options_.port;
    if (plat::spool::InstallPrinter(setup) != ERROR_SUCCESS) return;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (options_.administrator && !plat::store::AddAdministrator(plat::CurrentUserSidText())) return;
    OpenPrinterW(options_.printer.c_str(), &printer_, options_.administrator ? &defaults : nullptr);
    state_ = std::make_unique<SheetState>();
    std::memset(state_.get(), 0, sizeof(SheetState));
    BYTE* bytes = Bytes();
    const SheetState* self = state_.get();
    const DWORD size = SHEET_STATE_SIZE;
    const WORD kind = options_.mode == SHEET_MODE_DEVICE ? kDeviceSheetKind : 0;
    std::memcpy(bytes + kKindOffset, &kind, sizeof(kind));
    std::memcpy(bytes + kSelfOffset, &self, sizeof(self));
    std::memcpy(bytes + kSizeOffset, &size, sizeof(size));
    std::memcpy(bytes + kSelfEndOffset, &self, sizeof(self));
    state_->hPrinter = printer_;
    state_->bMayChange = options_.may_change;
    state_->nSheetMode = options_.mode;
    working_ = std::make_unique<DriverDevModeCopy>();
    std::memset(working_.get(), 0, sizeof(DriverDevModeCopy));
    working_->devmode.dm.dmSize = DRIVER_DEVMODE_PUBLIC_SIZE;
    working_->devmode.dm.dmDriverExtra = DRIVER_DEVMODE_EXTRA;
    working_->devmode.oem = vx::ModuleDefaults().oemdev;
    working_->devmode.dwSignature = DRIVER_DEVMODE_SIGNATURE;
    working_->DevDMode.DevOption = vx::ModuleDefaults().devoption;
    state_->pWorkDevMode = working_.get();
    state_->Work.nExcelJobCtrl = options_.excel_job_ctrl;
  }
  ~SheetStateFixture() {
    if (sheet_ != nullptr) plat::ui::Reset();
    if (printer_ != nullptr) ClosePrinter(printer_);
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  SheetStateFixture(const SheetStateFixture&) = delete;
  SheetStateFixture& operator=(const SheetStateFixture&) = delete;

  bool ok() const { return state_ != nullptr && printer_ != nullptr; }
  SheetState* state() const { return state_.get(); }
  BYTE* Bytes() const { return reinterpret_cast<BYTE*>(state_.get()); }
  DriverDevModeCopy* working() const { return working_.get(); }
  HANDLE printer() const { return printer_; }
  const std::u16string& printer_name() const { return options_.printer; }
  const std::filesystem::path& root() const { return root_; }

  // A per-user value of the printer under the registry vendor name
  // ("Software\TARVEL QUIMBRA\<driver>\<printer>"), such as "ExcelJobCtrl".
  bool SetUserValue(const char16_t* name, DWORD value) const {
    const std::u16string path = u"Software\\TARVEL QUIMBRA\\" + options_.driver + u"\\" + options_.printer;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return false;
    const bool ok = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
  }

  // What the test's procedure gets after the page has kept its context; its
  // answer is the page's.
  using PageProc = INT_PTR (*)(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

  // A modeless sheet with one page on template `template_id` of `templates`
  // (VORMEX_S), the state as the page's lParam; the page window, or null.
  HWND OpenPage(HMODULE templates, int template_id, PageProc proc = nullptr) {
    return OpenPages(templates, {template_id}, proc) ? plat::ui::PageWindow(sheet_, 0) : nullptr;
  }
  // The same with one page per template, all on the one state; the sheet
  // shows the first. FALSE when the sheet did not open.
  bool OpenPages(HMODULE templates, const std::vector<int>& template_ids, PageProc proc = nullptr) {
    TestProc() = proc;
    std::vector<HPROPSHEETPAGE> handles;
    for (int template_id : template_ids) {
      PROPSHEETPAGEW page{};
      page.dwSize = sizeof(page);
      page.dwFlags = PSP_DEFAULT;
      page.hInstance = templates;
      page.pszTemplate = MAKEINTRESOURCEW(template_id);
      page.pfnDlgProc = ThunkProc;
      page.lParam = reinterpret_cast<LPARAM>(state_.get());
      handles.push_back(CreatePropertySheetPageW(&page));
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_MODELESS;
    header.pszCaption = u"Sheet";
    header.nPages = UINT(handles.size());
    header.phpage = handles.data();
    sheet_ = plat::ui::OpenSheet(header);
    return sheet_ != nullptr;
  }
  HWND sheet() const { return sheet_; }

  // The page context a page keeps in DWLP_USER.
  static PROPSHEETPAGEW* PageContext(HWND page) {
    return reinterpret_cast<PROPSHEETPAGEW*>(GetWindowLongPtrW(page, DWLP_USER));
  }

 private:
  static PageProc& TestProc() {
    static PageProc proc = nullptr;
    return proc;
  }
  static INT_PTR CALLBACK ThunkProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(page, DWLP_USER, lparam);
    if (TestProc() != nullptr) return TestProc()(page, message, wparam, lparam);
    return message == WM_INITDIALOG ? TRUE : FALSE;
  }

  Options options_;
  std::filesystem::path root_;
  HANDLE printer_ = nullptr;
  std::unique_ptr<SheetState> state_;
  std::unique_ptr<DriverDevModeCopy> working_;
  HWND sheet_ = nullptr;
};

}  // namespace vxtest
