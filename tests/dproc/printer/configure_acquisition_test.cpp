// The Configure page asking a real snmpd on loopback (the typed address
// 127.0.0.1): automatic acquisition when the page becomes active, none on the
// activation after an apply, Refresh with a different machine answered, and
// the failure message of a device that does not answer.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <plat/prsht.h>
#include <plat/snmp_setup.h>
#include <plat/store.h>
#include <vx/default_settings.h>
#include <vx/device_lists.h>

#include <dproc/configure_page.h>
#include <dproc/media_type_list.h>
#include <dproc/module_state.h>

#include "printer_sheet_fixture.h"
#include "snmp_agent.h"

namespace printertest {
namespace {

using namespace vx;
using namespace vx::dproc;

class ConfigureAcquisition : public PrinterSheetTest {
 protected:
  // The agent answers the first engine, 512 MB of memory and a hard disk.
  HWND Open(bool automatic, bool agent = true) {
    Setup setup;
    setup.before_attach = [this, agent] {
      ASSERT_TRUE(plat::net::InstallSnmpManager());
      if (agent) StartAgent();
    };
    if (!Start(setup)) return nullptr;
    DevOption& options = Options();
    options.AutoAcquisition = automatic ? 1 : 0;
    options.CustomAcquisition = 2;
    std::memset(options.IPAddress, 0, sizeof options.IPAddress);
    std::memcpy(options.IPAddress, u"127.0.0.1", 20);
    options.Option[Row("OpMemory")] = 0;
    options.Option[Row("OpHDD")] = 1;
    return OpenConfigure(102);
  }
  void StartAgent() {
    vx_test::Snmpd::Options options;
    options.system_config = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\n";
    options.values = {{".1.3.6.1.2.1.25.2.3.1.5.1", "integer", "512"},
                      {".1.3.6.1.2.1.25.2.3.1.2.2", "objectid", ".1.3.6.1.2.1.25.2.1.4"}};
    options.value_roots = {".1.3.6.1.2.1.25.2", ".1.3.6.1.2.1.43", ".1.3.6.1.4.1.51862.1"};
    agent_ = std::make_unique<vx_test::Snmpd>(sheet_->root() / "agent", options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));
  }
  static LONG Row(const char* keyword) { return FindDeviceOption(ModuleDeviceOptionList(), keyword); }
  static void Notify(HWND page, int code) {
    NMHDR header{};
    header.hwndFrom = GetParent(page);
    header.code = UINT(code);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  DWORD Memory() const { return Options().Option[Row("OpMemory")]; }

  std::unique_ptr<vx_test::Snmpd> agent_;
};

TEST_F(ConfigureAcquisition, ActivationAsksTheDeviceButNotRightAfterAnApply) {
  HWND page = Open(true);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Memory(), 4u) << "512MB";
  EXPECT_EQ(Options().Option[Row("OpHDD")], 0u) << "EnaOpHDD";
  EXPECT_EQ(LONG{State()->Work.bDeviceReady}, 1);
  // The wait cursor while the device is asked, the arrow again after.
  EXPECT_EQ(plat::ui::CursorChanges(),
            (std::vector<HCURSOR>{LoadCursorW(nullptr, IDC_WAIT), LoadCursorW(nullptr, IDC_ARROW)}));
  vxtest::KeepPicture(page, "configure_102_acquired");
  EXPECT_FALSE(plat::ui::ChangedPages(sheet_->sheet()).empty());
  // The device's answer rules the choices.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kChoiceCombo)));

  ASSERT_TRUE(plat::ui::PressApply(sheet_->sheet()));
  Options().Option[Row("OpMemory")] = 0;
  Notify(page, PSN_SETACTIVE);
  EXPECT_EQ(Memory(), 0u) << "no query after the apply";
  Notify(page, PSN_KILLACTIVE);
  Notify(page, PSN_SETACTIVE);
  EXPECT_EQ(Memory(), 4u) << "leaving and coming back asks again";
}

TEST_F(ConfigureAcquisition, RefreshAsksBeforeTakingAnotherMachinesAnswers) {
  HWND page = Open(false);
  ASSERT_NE(page, nullptr);
  Options().Option[Row("OpMachine")] = 1;  // the second engine is stored
  TakeTrayKeys(&Options());                // the tray keys always follow the model
  const DevOption before = Options();
  vxtest::KeepPicture(page, "configure_102_before_acquisition");
  // Refresh? Yes; another machine, reset? No.
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kRefreshButton)));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_NE(plat::ui::MessageBoxes()[1].text.find(u"different machine"), std::u16string::npos);
  EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);

  // Yes: the defaults first, then the device's answers.
  Options().nEncryptionKey = SHORT(1 - ModuleDefaults().devoption.nEncryptionKey);
  Options().nEncryptionPassLen = 5;
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDYES);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kRefreshButton)));
  EXPECT_EQ(Options().Option[Row("OpMachine")], 0u);
  EXPECT_EQ(Memory(), 4u);
  EXPECT_EQ(Options().nEncryptionKey, ModuleDefaults().devoption.nEncryptionKey);
  EXPECT_EQ(Options().nEncryptionPassLen, ModuleDefaults().devoption.nEncryptionPassLen);
}

TEST_F(ConfigureAcquisition, RefreshOfADeviceThatDoesNotAnswerShowsItsMessage) {
  HWND page = Open(false, false);
  ASSERT_NE(page, nullptr);
  TakeTrayKeys(&Options());
  const DevOption before = Options();
  plat::ui::AnswerMessageBox(IDYES);
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, kRefreshButton)));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::ui::MessageBoxes()[1].caption, u"Warning");
  EXPECT_NE(plat::ui::MessageBoxes()[1].text.find(u"did not answer"), std::u16string::npos);
  EXPECT_EQ(std::memcmp(&before, &Options(), sizeof before), 0);
}

}  // namespace
}  // namespace printertest
