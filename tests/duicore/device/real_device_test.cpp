// The acquisition through the shipped VORMEX_D: installed options from a real
// snmpd on loopback, and options and tray media of a printer on a local port
// through the status job the platform's status responder answers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <plat/outside.h>
#include <plat/snmp_setup.h>
#include <plat/spool_setup.h>
#include <plat/store.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>
#include <duicore/device_options.h>
#include <duicore/module.h>

#include "printer_root.h"
#include "snmp_agent.h"

namespace {

using namespace duicoretest;
using namespace vx::duicore;

// Runs the acquisition against the shipped module with the model data of the same folder. Each
// test starts from a copy of the module's defaults in block_, which the acquisition changes in
// place.
class RealDevice : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.ready());
    // The module is copied into the printer's driver folder first, because it is loaded from
    // there, beside its data file.
    std::filesystem::copy_file(Dist("VORMEX_D.DLL"), root_.folder().path() / "VORMEX_D.DLL");
    VpdFile* file = VpdOpen(root_.folder().Wide("VORMEX_D.VPD").c_str(), VPD_OPEN_WHOLE_FILE);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(LoadModelDataFrom(file));
    VpdClose(file);
    device_ = LoadLibraryW(root_.folder().Wide("VORMEX_D.DLL").c_str());
    ASSERT_NE(device_, nullptr);
    block_ = Module().deviceDefaults;
    // Choices the device will change.
    block_.Option[Row("OpMemory")] = 0;
    // Both rows start at choices other than those the devices report, 0 against 4 for the memory
    // and 1 against 0 for the disk. Otherwise options_changed could stay false after a correct
    // acquisition.
    block_.Option[Row("OpHDD")] = 1;
  }
  void TearDown() override {
    // Outstanding status replies are finished while the module and the model data still exist.
    plat::outside::FinishStatusReplies();
    if (device_) FreeLibrary(device_);
    FreeModelData();
  }
  // Gives the index of an option in DevOption::Option, so the tests do not depend on the order of
  // the model's option list.
  static LONG Row(const char* option) { return vx::FindDeviceOption(vx::ModuleDeviceOptionList(), option); }
  static LONG MediaValue(int list, const char* keyword) {
    // Gives the result a defined value even if the lookup sets none.
    LONG value = -1;
    FindOptionValue(vx::ModuleMediaTypeLists()->lists[list], keyword, &value);
    return value;
  }

  PrinterRoot root_{true, UiModule::Dist};
  HMODULE device_ = nullptr;
  DevOption block_{};
};

// An snmpd on loopback that answers 512 MB of memory and a hard disk, the
// root's SNMP manager sent to it.
std::unique_ptr<vx_test::Snmpd> StartAgent(const std::filesystem::path& folder) {
  vx_test::Snmpd::Options options;
  options.system_config = "sysDescr TARVEL QUIMBRA Vistrel 9Q58\nsysObjectID .1.3.6.1.4.1.51862.1.1\nsysName vx\n";
  // In the Host Resources MIB these are the size of storage entry 1 and the types of entries 2 and
  // 3, a fixed disk and a removable disk.
  options.values = {{".1.3.6.1.2.1.25.2.3.1.5.1", "integer", "512"},
                    {".1.3.6.1.2.1.25.2.3.1.2.2", "objectid", ".1.3.6.1.2.1.25.2.1.4"},
                    {".1.3.6.1.2.1.25.2.3.1.2.3", "objectid", ".1.3.6.1.2.1.25.2.1.5"}};
  options.value_roots = {".1.3.6.1.2.1.25.2", ".1.3.6.1.2.1.43", ".1.3.6.1.4.1.51862.1"};
  auto agent = std::make_unique<vx_test::Snmpd>(folder, options);
  // An ASSERT cannot be used in a function that returns a value, so the tests check running()
  // again before they go on.
  EXPECT_TRUE(agent->running()) << agent->Log();
  // The port is known only from the started agent, so the setting is written after the start and
  // before any acquisition.
  EXPECT_TRUE(plat::store::SetRootSetting(plat::net::kSnmpAgentPortSetting, std::to_string(agent->port())));
  return agent;
}

TEST_F(RealDevice, OptionsFromSnmpdAndNoAnswerOnceItStops) {
  // The process id keeps test processes running side by side out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("vx-snmpd-" + std::to_string(getpid()));
  auto agent = StartAgent(folder);
  ASSERT_TRUE(agent->running());
  // Takes the address from the block, not from the printer's port.
  block_.CustomAcquisition = 2;
  std::memcpy(block_.IPAddress, u"127.0.0.1", 20);

  BOOL options_changed = FALSE, trays_changed = FALSE;
  ASSERT_EQ(AcquireDeviceOptions(TRUE, device_, kPrinter, &block_, &options_changed, &trays_changed), kAcquireDone);
  EXPECT_TRUE(options_changed);
  // The option holds the index of the choice, not the size: the agent's 512 selects choice 4.
  EXPECT_EQ(block_.Option[Row("OpMemory")], 4u) << "512MB";
  EXPECT_EQ(block_.Option[Row("OpHDD")], 0u) << "EnaOpHDD";
  EXPECT_STREQ(block_.TrayMedia[0].szTrayKey, "InTray1");

  agent.reset();
  // Memory goes back to a choice the agent would have changed, so a leftover answer would show.
  // The whole block is then compared, since an acquisition without an answer must leave all of it
  // alone.
  block_.Option[Row("OpMemory")] = 0;
  const DevOption before = block_;
  EXPECT_EQ(AcquireDeviceOptions(TRUE, device_, kPrinter, &block_, nullptr, nullptr), kAcquireNoAnswer);
  EXPECT_EQ(std::memcmp(&block_, &before, sizeof block_), 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The address from the printer's port: a Standard TCP/IP port whose host is
// 127.0.0.1, found by the printer interface and VORMEX_D alike.
TEST_F(RealDevice, OptionsFromSnmpdAtTheAddressOfTheStandardTcpIpPort) {
  const auto folder = std::filesystem::temp_directory_path() / ("vx-snmpd-port-" + std::to_string(getpid()));
  auto agent = StartAgent(folder);
  ASSERT_TRUE(agent->running());
  block_.CustomAcquisition = 0;
  ASSERT_EQ(AcquireDeviceOptions(TRUE, device_, kPrinter, &block_, nullptr, nullptr), kAcquireNoAddress)
      << "the port names no device yet";
  ASSERT_EQ(plat::spool::InstallPort({u"IP_192.0.2.30", u"Standard TCP/IP Port", u"127.0.0.1"}),
            DWORD(ERROR_SUCCESS));
  BOOL options_changed = FALSE;
  ASSERT_EQ(AcquireDeviceOptions(TRUE, device_, kPrinter, &block_, &options_changed, nullptr), kAcquireDone);
  EXPECT_TRUE(options_changed);
  EXPECT_EQ(block_.Option[Row("OpMemory")], 4u) << "512MB";

  using GetAddressFn = BOOL (*)(LPCWSTR printer, const DevOption* block, LPSTR out, DWORD capacity, DWORD* needed);
  const auto get_address = vx::BoundExport<GetAddressFn>(device_, "DDProc_GetPrinterIPAddress");
  ASSERT_NE(get_address, nullptr);
  CHAR address[64] = {};
  DWORD needed = 0;
  // Asks the module directly for the address, with the same block, to show that it resolves the
  // port as the acquisition did.
  ASSERT_TRUE(get_address(kPrinter, &block_, address, sizeof address, &needed));
  EXPECT_STREQ(address, "127.0.0.1");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

TEST_F(RealDevice, LocalPortPrinterThroughTheStatusJob) {
  const auto file = std::filesystem::temp_directory_path() / ("vx-usb-device-" + std::to_string(getpid()) + ".ini");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // port is pointed at it.
  std::ofstream(file, std::ios::binary) << "[PrinterStatus]\nMODEL=rk3918\nRAMSIZE=512\nHDD=ENABLE\n"
                                           "TRAY1PAPERSIZE=A4\nTRAY1PAPERDIRECTION=SEF\n";
  // The status job sent to this port is answered from the file, without any network address.
  ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"IP_192.0.2.30", file));
  BOOL options_changed = FALSE, trays_changed = FALSE;
  ASSERT_EQ(AcquireDeviceOptions(TRUE, device_, kPrinter, &block_, &options_changed, &trays_changed), kAcquireDone);
  EXPECT_TRUE(options_changed);
  EXPECT_TRUE(trays_changed);
  EXPECT_EQ(block_.Option[Row("OpHDD")], 0u) << "EnaOpHDD";
  EXPECT_STREQ(block_.TrayMedia[0].szTrayKey, "InTray1");
  EXPECT_EQ(block_.TrayMedia[0].PaperSize, MediaValue(vx::kMediaSize, "A4"));
  // The file's SEF corresponds to the landscape entry of the orientation list. Looking the value
  // up by keyword keeps the check independent of the list's numbers.
  EXPECT_EQ(block_.TrayMedia[0].PaperDir, MediaValue(vx::kMediaOrientation, "MediaTypeList_Landscape"));
  // At print time the USB test is off.
  EXPECT_EQ(AcquireDeviceOptions(FALSE, device_, kPrinter, &block_, nullptr, nullptr), kAcquireNoAddress);
  std::filesystem::remove(file);
}

}  // namespace
