// The authentication before printing, decided from the model's switches, the
// printer's authentication choices, the verify and dialog switches and what
// the device and the user answer, against the test VORMEX_U's scripted
// device-access exports; message boxes as the UI driver records them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/ui_driver.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/access_messages.h>
#include <vx/device_model.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>
#include <duicore/module.h>
#include <duicore/print_authentication.h>

#include "printer_root.h"
#include "test_u_auth_scenario.h"

namespace {

using namespace duicoretest;
using namespace vx::duicore;

// A number without a text yields an empty string, because building a u16string from a null pointer
// is undefined. The expected box text then simply lacks that part and the comparison in
// DecisionTable fails.
std::u16string Msg(LONG number) {
  LPCWSTR text = vx::AccessMessageText(number);
  return text ? text : u"";
}

// The tests share model data loaded from VORMEX_D.VPD, the loaded VORMEX_U, the scenario record
// obtained from it and one printer handle. The scenario has two directions: a test writes the
// scripted answers into it, and reads the counters back after the call.
class PrintAuthentication : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.ready());
    const std::u16string data = root_.folder().Wide("VORMEX_D.VPD");
    VpdFile* file = VpdOpen(data.c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(LoadModelDataFrom(file));
    // The model data is used long after this point, so it has to be complete once
    // LoadModelDataFrom returns; the file is needed only for the load.
    VpdClose(file);
    ui_ = LoadLibraryW(root_.folder().Wide("VORMEX_U.DLL").c_str());
    ASSERT_NE(ui_, nullptr);
    // The record is reached through the module's own export, so scenario_ is used only while ui_
    // is loaded.
    scenario_ = vx::BoundExport<StandinAuthScenarioFn>(ui_, "StandinAuthScenario")();
    *scenario_ = AuthScenario{};
    printer_ = root_.Open(false);
    ASSERT_NE(printer_, nullptr);
    plat::ui::Reset();
    // Problems the UI driver reports become failures of the running test instead of passing
    // unnoticed.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  void TearDown() override {
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
    // gtest runs TearDown even after a fatal assertion in SetUp, so the printer and the module may
    // still be null here.
    if (printer_) ClosePrinter(printer_);
    if (ui_) FreeLibrary(ui_);
    FreeModelData();
  }
  // Selects `choice` of device option `option` in `block`.
  static void Choose(DevOption* block, const char* option, const char* choice) {
    // A failed ASSERT returns from Choose only. The caller goes on with the option unchanged, so
    // look at this failure first when later checks fail too.
    ASSERT_TRUE(vx::SelectDeviceOptionValue(block, option, choice)) << option << " " << choice;
  }

  PrinterRoot root_{true, UiModule::Test};
  HMODULE ui_ = nullptr;
  AuthScenario* scenario_ = nullptr;
  HANDLE printer_ = nullptr;
};

// The defaults describe a plain job: authentication by the device on, tracking off, no verify, no
// dialog, and result 1, which lets the job go on. A row of the table names only what differs from
// that.
struct Case {
  const char* what;
  // Model switches.
  bool user_auth = true, account_track = true, interim = false;
  const char* user_choice = "DevUserAuthentic_Engin";
  const char* account_choice = "DevAccountTrack_Dis";
  bool verify = false, popup = false, host = true;
  // The device and the user.
  BOOL session = TRUE;
  // The rows use two values: with 4 the device confirms the middle server, with 3 it does not and
  // the user dialog is shown instead.
  WORD auth_type = 3;
  std::vector<DWORD> logins;  // results of the silent logins in turn
  const char* login_error = "";
  std::vector<LONG> popups;  // results of the user dialog in turn
  std::vector<int> box_answers;
  // What happens.
  LONG result = 1;
  int user_popups = 0, middle_popups = 0, hidden_logins = 0;
  std::vector<std::u16string> box_texts;
  UINT box_style = 0;
};

TEST_F(PrintAuthentication, DecisionTable) {
  // Both texts start with message 427 and differ in the second line: 442 goes with the box that
  // has only OK, 350 with the Yes/No box that offers another try.
  const std::u16string refused = Msg(427) + u"\n" + Msg(442), retry = Msg(427) + u"\n" + Msg(350);
  // Designated initializers must follow the member order of Case. In the row "tried again", dialog
  // 1, login 4, box IDYES, dialog 1 and login 0 give two dialogs, two logins, one box and result
  // 1. Rows that script a refused login but expect no hidden_logins show that the login is not
  // attempted at all.
  const Case cases[] = {
      {.what = "authentication and tracking off", .user_choice = "DevUserAuthentic_Dis", .popup = true},
      {.what = "switch off in the model", .user_auth = false, .account_track = false, .popup = true},
      {.what = "middle server on a model without it, tracking off", .user_choice = "DevUserAuthentic_InterSV",
       .popup = true},
      {.what = "middle server on a model without it, tracking on", .user_choice = "DevUserAuthentic_InterSV",
       .account_choice = "DevAccountTrack_Ena", .popup = true, .popups = {1}, .user_popups = 1},
      {.what = "dialog confirmed", .popup = true, .popups = {1}, .user_popups = 1},
      {.what = "dialog cancelled", .popup = true, .popups = {2}, .result = 2, .user_popups = 1},
      {.what = "verify without a dialog, login refused", .verify = true, .logins = {4},
       .login_error = "authillegalpassword", .box_answers = {IDOK}, .result = 2, .hidden_logins = 1, .box_texts = {refused},
       .box_style = MB_OK | MB_ICONINFORMATION},
      {.what = "verify without a dialog, logged in", .verify = true, .logins = {0}, .hidden_logins = 1},
      {.what = "verify, device does not answer", .verify = true, .session = FALSE, .logins = {4}},
      {.what = "verify without an address", .verify = true, .host = false, .logins = {4}},
      {.what = "dialog and verify, refused, tried again, logged in", .verify = true, .popup = true, .logins = {4, 0},
       .login_error = "AuthIllegalPassword", .popups = {1, 1}, .box_answers = {IDYES}, .user_popups = 2,
       .hidden_logins = 2, .box_texts = {retry}, .box_style = MB_YESNO | MB_ICONINFORMATION},
      {.what = "dialog and verify, refused, given up", .verify = true, .popup = true, .logins = {4},
       .login_error = "AuthIllegalPassword", .popups = {1}, .box_answers = {IDNO}, .result = 2, .user_popups = 1,
       .hidden_logins = 1, .box_texts = {retry}, .box_style = MB_YESNO | MB_ICONINFORMATION},
      {.what = "middle server the device confirms", .interim = true, .user_choice = "DevUserAuthentic_InterSV",
       .verify = true, .popup = true, .auth_type = 4, .logins = {4}, .middle_popups = 1},
      {.what = "middle server the device does not use", .interim = true,
       .user_choice = "DevUserAuthentic_InterSV", .popup = true, .auth_type = 3, .popups = {1}, .user_popups = 1},
      {.what = "middle server, no address to ask", .interim = true, .user_choice = "DevUserAuthentic_InterSV",
       .popup = true, .host = false, .middle_popups = 1},
  };
  // The model is shared by all rows, so each row sets all three switches again and does not depend
  // on the one before.
  DeviceModel* model = ModuleDeviceModel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous row's boxes, so that the count below covers this row alone.
    plat::ui::Reset();
    *scenario_ = AuthScenario{};
    scenario_->session = c.session;
    scenario_->auth_type = c.auth_type;
    for (size_t i = 0; i < c.logins.size(); ++i) scenario_->login_results[i] = c.logins[i];
    // Repeats the last scripted login in the remaining slots: {4, 0} becomes 4, 0, 0, 0. The test
    // for i > 0 keeps back() from being called on an empty list.
    for (size_t i = c.logins.size(); i > 0 && i < 4; ++i) scenario_->login_results[i] = c.logins.back();
    std::strncpy(scenario_->login_error, c.login_error, sizeof scenario_->login_error - 1);
    // Slots the row does not script answer 99, which is neither the 1 of a confirmed dialog nor
    // the 2 of a cancelled one.
    for (size_t i = 0; i < 4; ++i) scenario_->popup_results[i] = i < c.popups.size() ? c.popups[i] : 99;
    for (int answer : c.box_answers) plat::ui::AnswerMessageBox(answer);
    model->nUserAuthentication = c.user_auth;
    model->nAccountTrackSetting = c.account_track;
    model->nInterimAuthenticSetting = c.interim;
    DevOption block = Module().deviceDefaults;
    Choose(&block, "DevUserAuthentication", c.user_choice);
    Choose(&block, "DevAccountTrack", c.account_choice);
    block.nVerifyAuthBeforePrint = c.verify;
    block.nAuthDialogOnPrint = c.popup;
    // With 2 the address in the block counts. With 0 it does not, although the text is still
    // copied in below, so the rows without a host depend on this switch and not on an empty
    // string.
    block.CustomAcquisition = c.host ? 2 : 0;
    // Nine characters and the terminator, two bytes each, make 20.
    std::memcpy(block.IPAddress, u"192.0.2.9", 20);
    auto oem = std::make_unique<OEMDEV>();

    EXPECT_EQ(AuthenticateBeforePrint(&block, ui_, printer_, oem.get()), c.result);
    EXPECT_EQ(scenario_->user_popups, c.user_popups);
    EXPECT_EQ(scenario_->middle_popups, c.middle_popups);
    EXPECT_EQ(scenario_->hidden_logins, c.hidden_logins);
    if (c.hidden_logins > 0) {
      EXPECT_STREQ(scenario_->last_host, "192.0.2.9");
    }
    // A refused login needs its cleanup as much as a successful one, so the sum holds whatever the
    // row's result is.
    EXPECT_EQ(scenario_->cleanups, scenario_->sessions + scenario_->hidden_logins) << "every session is ended";
    const auto& boxes = plat::ui::MessageBoxes();
    // Fatal because the loop indexes box_texts by the number of boxes shown; a mismatch also ends
    // the remaining rows.
    ASSERT_EQ(boxes.size(), c.box_texts.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].text, c.box_texts[i]);
      EXPECT_EQ(boxes[i].caption, u"Device Login");
      EXPECT_EQ(boxes[i].style, c.box_style);
    }
  }
}

TEST_F(PrintAuthentication, WithoutTheSettingsModuleTheDialogCannotRunAndTheJobIsCancelled) {
  DevOption block = Module().deviceDefaults;
  Choose(&block, "DevUserAuthentication", "DevUserAuthentic_Engin");
  block.nAuthDialogOnPrint = 1;
  auto oem = std::make_unique<OEMDEV>();
  // The dialog is switched on but there is no module to show it, so the answer is 2, as for a
  // dialog the user cancels.
  EXPECT_EQ(AuthenticateBeforePrint(&block, nullptr, printer_, oem.get()), 2);
  WORD type = 0;
  EXPECT_FALSE(GetDeviceAuthType(nullptr, printer_, "192.0.2.9", &type));
}

TEST_F(PrintAuthentication, DeviceAuthTypeCountsOnlyASessionThatStarted) {
  WORD type = 0;
  scenario_->auth_type = 4;
  EXPECT_TRUE(GetDeviceAuthType(ui_, printer_, "192.0.2.9", &type));
  EXPECT_EQ(type, 4);
  // The session is still opened and counted, but its result is not 0, so no type is reported.
  scenario_->session_result = 7;
  EXPECT_FALSE(GetDeviceAuthType(ui_, printer_, "192.0.2.9", &type));
  EXPECT_FALSE(GetDeviceAuthType(ui_, printer_, "", &type));
  // The first two calls each opened a session and the empty address opened none; the failed
  // session was cleaned up as well.
  EXPECT_EQ(scenario_->sessions, 2);
  EXPECT_EQ(scenario_->cleanups, 2);
}

}  // namespace
