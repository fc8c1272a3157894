// The Consumables dialog against a real snmpd serving the sample printer's
// supplies: each item shown by what the device answered, Refresh after the
// values change, a device that stops answering, no address, and "Order
// on-line".
#include <memory>

#include <plat/commctrl.h>
#include <plat/snmp_setup.h>
#include <plat/store.h>

#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/printer_pages.h>

#include "printer_sheet_fixture.h"
#include "snmp_agent.h"

namespace printertest {
namespace {

using namespace vx::dproc;

LONG Label(int n) { return 1780 + 4 * n; }
LONG Status(int n) { return 1781 + 4 * n; }
LONG Bar(int n) { return 1782 + 4 * n; }
LONG Percent(int n) { return 1783 + 4 * n; }

const char* const kSystem = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\n";

// Capacity and level of the sample's supply rows: cyan 200/50, magenta 100/0,
// yellow no answer, black 100/100, waste toner box a status.
std::vector<vx_test::SampleValue> Supplies(const char* cyan_level, const char* waste_level) {
  return {{".1.3.6.1.2.1.43.11.1.1.8.1.1", "integer", "200"}, {".1.3.6.1.2.1.43.11.1.1.9.1.1", "integer", cyan_level},
          {".1.3.6.1.2.1.43.11.1.1.8.1.2", "integer", "100"}, {".1.3.6.1.2.1.43.11.1.1.9.1.2", "integer", "0"},
          {".1.3.6.1.2.1.43.11.1.1.8.1.4", "integer", "100"}, {".1.3.6.1.2.1.43.11.1.1.9.1.4", "integer", "100"},
          {".1.3.6.1.2.1.43.11.1.1.8.1.8", "integer", "-2"},  {".1.3.6.1.2.1.43.11.1.1.9.1.8", "integer", waste_level}};
}

class Consumables : public PrinterSheetTest {
 protected:
  void StartWithAgent(const std::string& address = "127.0.0.1", bool xmart = true) {
    Setup setup;
    setup.before_attach = [this] {
      ASSERT_TRUE(plat::net::InstallSnmpManager());
      StartAgent("50", "1", 0);
    };
    if (!xmart)
      setup.edit_description = [](std::string& text) {
        const size_t at = text.find("record \"Xmart\" \"\\x01\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 21, "record \"Xmart\" \"\"");
      };
    ASSERT_TRUE(Start(setup));
    page_ = OpenSettings(107);
    ASSERT_NE(page_, nullptr);
    address.copy(State()->Work.szDeviceAddress, address.size());
  }
  void StartAgent(const char* cyan, const char* waste, std::uint16_t port) {
    agent_.reset();
    vx_test::Snmpd::Options options;
    options.system_config = kSystem;
    options.port = port;
    options.values = Supplies(cyan, waste);
    options.value_roots = {".1.3.6.1.2.1.43"};
    agent_ = std::make_unique<vx_test::Snmpd>(sheet_->root() / ("agent" + std::to_string(++agents_)), options);
    ASSERT_TRUE(agent_->running()) << agent_->Log();
    ASSERT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent_->port())));
  }
  void Run(std::vector<plat::ui::Step> steps) {
    plat::ui::OnDialog(152, std::move(steps));
    EXPECT_EQ(MyDialogBox(Module().hDialogResources, page_, 152, ConsumablesDlgProc,
                          reinterpret_cast<LPARAM>(Context(page_))),
              IDCANCEL);
  }
  static bool Shown(HWND d, LONG id) { return IsWindowVisible(GetDlgItem(d, id)) && IsWindowEnabled(GetDlgItem(d, id)); }
  static bool Hidden(HWND d, LONG id) { return !IsWindowVisible(GetDlgItem(d, id)) && !IsWindowEnabled(GetDlgItem(d, id)); }
  static LRESULT Position(HWND d, int n) { return SendDlgItemMessageW(d, Bar(n), PBM_GETPOS, 0, 0); }

  HWND page_ = nullptr;
  std::unique_ptr<vx_test::Snmpd> agent_;
  int agents_ = 0;
};

TEST_F(Consumables, EachItemShowsWhatTheDeviceAnsweredAndRefreshAsksAgain) {
  StartWithAgent();
  Run({[](HWND d) {
         EXPECT_EQ(plat::ui::Text(d), u"Consumables");
         // Item 1 (no answer): the label alone.
         EXPECT_TRUE(Shown(d, Label(1)));
         for (LONG id : {Status(1), Bar(1), Percent(1)}) EXPECT_TRUE(Hidden(d, id)) << id;
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Label(2))), u"    Cyan");
         // Levels: 25 %, 0 %, 100 %, each bar in its supply's colour.
         const struct {
           int n;
           LRESULT position;
           const char16_t* percent;
           COLORREF colour;
         } levels[] = {{2, 25, u"25%", RGB(0, 255, 255)}, {3, 0, u"0%", RGB(255, 0, 255)}, {5, 100, u"100%", RGB(0, 0, 0)}};
         for (const auto& level : levels) {
           EXPECT_TRUE(Shown(d, Bar(level.n)) && Shown(d, Percent(level.n)) && Hidden(d, Status(level.n))) << level.n;
           EXPECT_EQ(Position(d, level.n), level.position) << level.n;
           EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Percent(level.n))), level.percent);
           EXPECT_EQ(COLORREF(SendDlgItemMessageW(d, Bar(level.n), PBM_GETBARCOLOR, 0, 0)), level.colour);
           PBRANGE range{};
           SendDlgItemMessageW(d, Bar(level.n), PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
           EXPECT_TRUE(range.iLow == 0 && range.iHigh == 100);
         }
         // Yellow gave no answer: its label only.
         EXPECT_TRUE(Shown(d, Label(4)) && Hidden(d, Bar(4)) && Hidden(d, Percent(4)));
         // Print units are not available: none of their rows, labels included.
         for (int n = 6; n <= 10; ++n)
           for (LONG id : {Label(n), Status(n), Bar(n), Percent(n)}) EXPECT_TRUE(Hidden(d, id)) << n;
         // The waste toner box by status: 1 "near empty" of the level 1.
         EXPECT_TRUE(Shown(d, Status(11)) && Hidden(d, Bar(11)));
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Status(11))), u"Nearly full") << dproctest::Narrow(plat::ui::Text(GetDlgItem(d, Status(11))).c_str());
         vxtest::KeepPicture(d, "consumables_levels");
       },
       // A status outside the five keys (here 0, of a level the device does
       // not know; the queries give no other) shows its row with no text.
       [this](HWND) { StartAgent("50", "-2", agent_->port()); },
       plat::ui::ClickStep(1782),
       [](HWND d) {
         EXPECT_TRUE(Shown(d, Status(11)) && Hidden(d, Bar(11)));
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Status(11))), u"");
       },
       [this](HWND) { StartAgent("150", "7", agent_->port()); },
       plat::ui::ClickStep(1782),
       [](HWND d) {
         EXPECT_EQ(Position(d, 2), 75);
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Percent(2))), u"75%");
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Status(11))), u"Ready");
       },
       // A device that stopped answering: the query fails and the display
       // keeps what it showed, without a message.
       [this](HWND) { agent_->Stop(); },
       plat::ui::ClickStep(1782),
       [](HWND d) {
         EXPECT_TRUE(Shown(d, Label(2)) && Shown(d, Bar(2)) && Shown(d, Percent(2)));
         EXPECT_EQ(Position(d, 2), 75);
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Percent(2))), u"75%");
         EXPECT_TRUE(Shown(d, Status(11)));
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Status(11))), u"Ready");
       },
       plat::ui::ClickStep(IDCANCEL)});
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(Consumables, WithoutAnAddressNothingIsAskedOrChanged) {
  StartWithAgent("");
  Run({[](HWND d) {
         EXPECT_EQ(plat::ui::Text(GetDlgItem(d, Percent(2))), u"100%");  // the template's text
         EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, Label(6))));
       },
       plat::ui::ClickStep(IDCANCEL)});
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
}

TEST_F(Consumables, OrderOnlineOpensTheDescriptionsAddressUnlessTheSwitchIsOff) {
  StartWithAgent();
  Run({plat::ui::ClickStep(1783), plat::ui::ClickStep(IDCANCEL)});
  bool opened = false;
  for (const plat::ui::RecordedCall& call : plat::ui::RecordedCalls())
    if (call.function == "ShellExecuteW") {
      opened = true;
      EXPECT_EQ(call.target, u"https://supplies.example.invalid/order");
    }
  EXPECT_TRUE(opened);
}

TEST_F(Consumables, WithTheOrderingSwitchOffTheButtonHasNoSizeAndIsDisabled) {
  StartWithAgent("127.0.0.1", false);
  Run({[](HWND d) {
         HWND order = GetDlgItem(d, 1783);
         RECT r{};
         GetWindowRect(order, &r);
         EXPECT_EQ(r.right - r.left, 0);
         EXPECT_EQ(r.bottom - r.top, 0);
         EXPECT_FALSE(IsWindowEnabled(order));
       },
       plat::ui::ClickStep(IDCANCEL)});
}

}  // namespace
}  // namespace printertest
