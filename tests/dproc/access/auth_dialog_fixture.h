// The document page fixture attached to a data file whose model switches on
// the server button, Verify and the server dialog's three pairs, with the
// authentication dialogs run as the Basic page runs them (page mode) or as
// the printer interface's popup export runs them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <vx/credential_text.h>

#include <dproc/auth_dialogs.h>
#include <dproc/builtin_constraints.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>

#include "dialog_steps.h"
#include "doc_page_fixture.h"
#include "keep_picture.h"
#include "printer_variant.h"
#include "vpd_compile.h"
#include "stored_secret.h"

namespace authtest {

using vxtest::KeepPicture;

class AuthDialogTest : public docpagetest::DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    std::string source = vxtest::SampleDeviceSource();
    vxtest::AddFeatureSettings(source, vxtest::kAuthenticationFeatureRecords);
    ReattachWith("VORMEX_D.VPD", vx_test::CompileVpdSource(source));
  }
  const vx::PageContext* Context() const { return vx::GetPageContext(Page(0)); }
  // 2171 from the first page, as its button runs it.
  INT_PTR RunPage(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(vx::dproc::kUserAuthenticDialogId, std::move(steps));
    return vx::dproc::MyDialogBox(vx::dproc::Module().hDialogResources, Page(0), vx::dproc::kUserAuthenticDialogId,
                                  vx::dproc::UserAuthenticDlgProc, reinterpret_cast<LPARAM>(Context()));
  }
  // 2171 through the popup export's code, on the sheet's settings.
  LONG RunPopup(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(vx::dproc::kUserAuthenticDialogId, std::move(steps));
    printer_ = sheet_->printer();
    vx::AuthPopupRecord record{&Settings(), &Options(), &printer_};
    return vx::dproc::PopupUserAuthenticDlg(&record);
  }
  std::string Decipher(const BYTE* stored, SHORT length, int block) const {
    return vxtest::DecipheredSecret(sheet_->printer(), stored, length, block);
  }
  void Encipher(const char* text, BYTE* stored, SHORT* length, int block) const {
    vxtest::EncipherSecret(sheet_->printer(), text, stored, length, block);
  }

  HANDLE printer_ = nullptr;
};

using vxtest::ClickItem;
using vxtest::EditText;
using vxtest::TypeStep;

}  // namespace authtest
