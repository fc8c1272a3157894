// The Initialize page's own procedure on the document page fixture (template
// 161 of VORMEX_S) beside a second page that only lets the sheet switch,
// with the module attached to a data file whose model switches e-mail
// notification on (the sample keeps it off); and the dialogs run from the
// page as its buttons run them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/credential_text.h>

#include <dproc/builtin_constraints.h>
#include <dproc/initialize_page.h>
#include <dproc/module_state.h>
#include <dproc/sub_dialog.h>
#include <dproc/user_setting.h>

#include "dialog_steps.h"
#include "doc_page_fixture.h"
#include "keep_picture.h"
#include "printer_variant.h"
#include "vpd_compile.h"
#include "stored_secret.h"

namespace inittest {

using vxtest::KeepPicture;

inline void EmailNotifyOn(std::string& source) {
  vxtest::AddFeatureSettings(source, "  record \"EmailNotify\" \"Enable\"\n");
}

class InitializeTest : public docpagetest::DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    std::string source = vxtest::SampleDeviceSource();
    EmailNotifyOn(source);
    ReattachWith("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
  }
  static INT_PTR Pages(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    if (GetDlgCtrlID(page) == vx::dproc::kInitializePageId)
      return vx::dproc::InitializePageProc(page, message, wparam, lparam);
    if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
    return FALSE;
  }
  bool OpenInitialize(void (*prepare)(vxtest::SheetStateFixture&) = nullptr) {
    return OpenWith({161, 105}, Pages, prepare);
  }
  HWND Initialize() const { return Page(0); }
  HWND Item(int control) const { return GetDlgItem(Initialize(), control); }
  const vx::PageContext* Context() const { return vx::GetPageContext(Initialize()); }
  // Leaves the page for the second one: TRUE when the sheet switched.
  bool Leave() const {
    plat::ui::SwitchPage(Sheet(), 1);
    return plat::ui::CurrentPage(Sheet()) == Page(1);
  }
  // PSM_CHANGED of the page so far.
  size_t Changes() const {
    const std::vector<int> pages = plat::ui::ChangedPages(Sheet());
    return size_t(std::count(pages.begin(), pages.end(), 0));
  }
  // A dialog run from the page as its buttons run them, with the mode bits.
  INT_PTR Run(WORD template_id, DLGPROC procedure, std::vector<plat::ui::Step> steps, LONG bits = 0) {
    plat::ui::OnDialog(template_id, std::move(steps));
    return vx::dproc::RunSubDialog(Initialize(), Context(), template_id, procedure, bits);
  }
  // The stored secret as the product deciphers it.
  std::string Decipher(const BYTE* stored, SHORT length, int block) const {
    return vxtest::DecipheredSecret(sheet_->printer(), stored, length, block);
  }
  void Encipher(const char* text, BYTE* stored, SHORT* length, int block) const {
    vxtest::EncipherSecret(sheet_->printer(), text, stored, length, block);
  }
};

using vxtest::ClickItem;
using vxtest::EditText;
using vxtest::TypeStep;

}  // namespace inittest
