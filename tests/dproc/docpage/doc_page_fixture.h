// Two test pages built only from the document page frame, on templates 100
// and 105 of VORMEX_S, in one stand-in sheet (tests/support): page 100 fills
// its tray combo 1006 and changes the tray by the change-handler pattern;
// both refresh the web button. The module code is attached beside build/
// dist's VORMEX_D and the sample data, with the sample rules and two of the
// test's own about the trays.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <plat/gdi_test.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/sheet_state.h>

#include <dproc/doc_page.h>
#include <dproc/page_step_trace.h>
#include <vx/option_item_host.h>
#include <vx/page_context.h>

#include "../dproc_test_support.h"
#include "page_test_support.h"
#include "sheet_state_fixture.h"

namespace docpagetest {

inline constexpr int kTrayCombo = 1006;
inline constexpr SHORT kTray1 = 257, kTray2 = 258, kTray3 = 259;

// The answer of the last tray change.
LONG& LastChangeResult();
// Page 100's tray combo shows `value`.
void SelectTray(HWND page, SHORT value);

class DocPageTest : public pagetest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the two pages in one sheet; `prepare` may change the state first.
  // The first page (100) is shown.
  bool Open(void (*prepare)(vxtest::SheetStateFixture&) = nullptr);
  // The same with pages on `templates` run by the test's own procedure.
  bool OpenWith(const std::vector<int>& templates, vxtest::SheetStateFixture::PageProc proc,
                void (*prepare)(vxtest::SheetStateFixture&) = nullptr);
  HWND Page(int index) const { return plat::ui::PageWindow(sheet_->sheet(), index); }
  HWND Sheet() const { return sheet_->sheet(); }
  SheetState* State() const { return sheet_->state(); }
  PageWork& Work() const { return sheet_->state()->Work; }
  OEMDEV& Settings() const { return sheet_->working()->devmode.oem; }
  DevOption& Options() const { return sheet_->working()->DevDMode.DevOption; }
  // Sets the device option `option` to its choice `keyword`.
  static void Choose(DevOption& options, const char* option, const char* keyword);
  // Writes `file` of dir_ and attaches the module again: it reads its files
  // when it attaches.
  void ReattachWith(const std::string& file, const std::vector<uint8_t>& bytes);

  dproctest::DriverDir dir_;
  // Run by SetUp once build/dist's files are in dir_ and before the module
  // loads (a variant's VORMEX_D.VPD written over the sample's); set it
  // before SetUp.
  std::function<void()> before_load_;
  std::u16string port_;  // the printer's port when not the fixture's default
  // The sheet's printer, driver and folder; OpenWith sets the mode.
  vxtest::SheetStateFixture::Options sheet_options_;
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
};

// An option-item host with a settings record of its own, put in place of
// the page's context while it lives.
class OptionHostScope {
 public:
  OptionHostScope(HWND page, const OEMDEV& settings) : page_(page), settings_(std::make_unique<OEMDEV>(settings)) {
    host_->byKind = 2;
    host_->pOwnSettings = settings_.get();
    context_.lParam = reinterpret_cast<LPARAM>(host_.get());
    kept_ = SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(&context_));
  }
  OptionHostScope(const OptionHostScope&) = delete;
  ~OptionHostScope() { SetWindowLongPtrW(page_, DWLP_USER, kept_); }
  OEMDEV& settings() { return *settings_; }

 private:
  HWND page_;
  std::unique_ptr<OEMDEV> settings_;
  std::unique_ptr<vx::OptionItemHost> host_ = std::make_unique<vx::OptionItemHost>();
  vx::PageContext context_{};
  LONG_PTR kept_ = 0;
};

// The steps of the trace as "message:step" texts, from `first` on.
std::vector<std::string> StepNames(DWORD first = 0);

}  // namespace docpagetest
