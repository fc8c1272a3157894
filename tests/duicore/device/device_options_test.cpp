// Installed options and tray media asked through VORMEX_D: against the test
// VORMEX_D's scripted device, every result of an acquisition, what it writes
// into the DevOption block, and that a failure leaves the block as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include <plat/outside.h>
#include <plat/win.h>
#include <vx/bound_export.h>
#include <vx/model_lists.h>
#include <vx/vpd_file.h>

#include <vx/device_lists.h>
#include <duicore/device_options.h>
#include <duicore/module.h>

#include "printer_root.h"
#include "test_d_scenario.h"
#include "vpd_compile.h"

namespace {

using namespace duicoretest;
using namespace vx::duicore;
using vx::ModuleMediaTypeLists;

// The sample device description, with its input-tray list replaced when asked.
std::string SampleSource(const std::string& in_trays = {}) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (in_trays.empty()) return text;
  // The replacement runs from the section heading to the blank line that ends the section. That
  // blank line is kept with the tail, so callers leave the newline off their last item.
  const size_t from = text.find("section \"InTray\" intray\n");
  const size_t to = text.find("\n\n", from);
  return text.substr(0, from) + "section \"InTray\" intray\n" + in_trays + text.substr(to);
}

class DeviceOptions : public testing::Test {
 protected:
  // The order matters: the model data must be loaded before its defaults can be copied into the
  // block, and the device library before its scenario can be fetched.
  void SetUp() override {
    ASSERT_TRUE(root_.ready());
    Load(SampleSource());
    device_ = LoadLibraryW(plat::PlatformPath(VX_DUICORE_TEST_D).c_str());
    ASSERT_NE(device_, nullptr);
    // The scenario lives inside the loaded library and the test changes it through this pointer.
    // It is reset at once so that answers from an earlier test cannot linger.
    scenario_ = vx::BoundExport<StandinDeviceScenarioFn>(device_, "StandinDeviceScenario")();
    *scenario_ = DeviceScenario{};
    std::memcpy(&block_, &Module().deviceDefaults, sizeof block_);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early, in which case the library may never have been
    // loaded.
    if (device_) FreeLibrary(device_);
    FreeModelData();
  }
  // A failed assertion in here returns from Load only; the calling test carries on. The file
  // handle is closed straight after loading, so the tests work from the module's loaded data.
  void Load(const std::string& source) {
    bytes_ = vx_test::CompileVpdSource(source);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    ASSERT_TRUE(LoadModelDataFrom(file));
    VpdClose(file);
  }
  // Adds one scripted reply for the option or tray called key. The texts fill consecutive 32-byte
  // fields, so an option takes one and a tray takes six. Replies pile up until the scenario is
  // reset.
  void Answer(const char* key, std::initializer_list<const char*> texts) {
    ScriptedAnswer& a = scenario_->answers[scenario_->answer_count++];
    std::strncpy(a.key, key, 31);
    int i = 0;
    // At most 32 bytes are copied and no terminator is added: a text of 32 characters fills its
    // field completely, while a shorter one relies on the zeros already there.
    for (const char* t : texts) std::memcpy(a.answer[i++], t, std::min<size_t>(32, std::strlen(t)));
  }
  LONG Acquire(BOOL usb = FALSE, LPCWSTR name = kPrinter) {
    return AcquireDeviceOptions(usb, device_, name, &block_, &options_changed_, &trays_changed_);
  }
  static LONG Row(const char* option) { return vx::FindDeviceOption(vx::ModuleDeviceOptionList(), option); }
  // Keyword and value of row `index` of media list `list`.
  static const OptionHead& Media(int list, int index) {
    auto* row = reinterpret_cast<const OptionHead*>(ModuleMediaTypeLists()->lists[list]);
    // Rows are stepped through with OptionNext, not indexed as an array. The end of the list is
    // not checked, so index must name an existing row.
    for (int i = 0; i < index; ++i) row = OptionNext(row);
    return *row;
  }
  // Gives the printer's port a device file naming a model, which the USB cases need. The process
  // id in the file name keeps parallel test runs apart.
  void TieLocalPort() {
    const auto file = std::filesystem::temp_directory_path() / ("vx-device-" + std::to_string(getpid()) + ".ini");
    std::ofstream(file) << "[PrinterStatus]\nMODEL=sample\n";
    ASSERT_TRUE(plat::outside::SetPortDeviceFile(u"IP_192.0.2.30", file));
  }

  PrinterRoot root_{true, UiModule::None};
  std::vector<uint8_t> bytes_;
  HMODULE device_ = nullptr;
  DeviceScenario* scenario_ = nullptr;
  DevOption block_{};
  // 2 is neither TRUE nor FALSE, so a test can tell a flag that was never written from one that
  // was set to FALSE.
  BOOL options_changed_ = 2, trays_changed_ = 2;
};

TEST_F(DeviceOptions, AnswersSelectChoicesAndTrayMedia) {
  const LONG memory = Row("OpMemory"), hdd = Row("OpHDD"), finisher = Row("DevFinisher");
  ASSERT_GE(memory, 0);
  // Kept because an unknown choice and an empty answer must both leave the earlier selection
  // standing.
  const DWORD hdd_before = block_.Option[hdd], finisher_before = block_.Option[finisher];
  Answer("OpMemory", {"1024mb"});  // case ignored: row 8 of its choices
  Answer("OpHDD", {"NoSuchChoice"});
  Answer("DevFinisher", {""});
  // Keywords and expected values both come from the loaded lists, so the test does not depend on
  // the numbers in the sample description.
  const OptionHead &size = Media(vx::kMediaSize, 1), &orient = Media(vx::kMediaOrientation, 1),
                   &type = Media(vx::kMediaType, 1), &weight = Media(vx::kMediaWeight, 1),
                   &colour = Media(vx::kMediaColor, 1), &hole = Media(vx::kMediaHole, 1);
  // The six answers go by position: size, orientation, type, weight, colour, hole.
  Answer("InTray1", {size.szKeyword, orient.szKeyword, type.szKeyword, weight.szKeyword, colour.szKeyword,
                     hole.szKeyword});
  // A 32-byte answer without a terminator is read within its field only.
  Answer("InTray2", {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "", "", "", "", ""});
  const TrayMediaEntry tray2_before = block_.TrayMedia[1];

  ASSERT_EQ(Acquire(), kAcquireDone);
  EXPECT_TRUE(options_changed_);
  EXPECT_TRUE(trays_changed_);
  EXPECT_EQ(block_.Option[memory], 8u);
  EXPECT_EQ(block_.Option[hdd], hdd_before);
  EXPECT_EQ(block_.Option[finisher], finisher_before);
  // The count includes the options without a scripted answer; only three of the 13 have one.
  EXPECT_EQ(scenario_->options_asked, 13u);
  // Every tray but the automatic one, in list order.
  EXPECT_EQ(scenario_->trays_asked, 5u);
  EXPECT_STREQ(scenario_->first_tray_asked, "InTray1");
  EXPECT_STREQ(scenario_->last_tray_asked, "InTrayManual");
  const TrayMediaEntry& t = block_.TrayMedia[0];
  EXPECT_STREQ(t.szTrayKey, "InTray1");
  EXPECT_EQ(t.nTrayValue, 257);
  EXPECT_EQ(t.PaperSize, size.nValue);
  EXPECT_EQ(t.PaperDir, orient.nValue);
  EXPECT_EQ(t.PaperType, type.nValue);
  EXPECT_EQ(t.PaperWeight, weight.nValue);
  EXPECT_EQ(t.PaperColor, colour.nValue);
  EXPECT_EQ(t.PaperPrePunched, hole.nValue);
  EXPECT_EQ(block_.TrayMedia[1].PaperSize, tray2_before.PaperSize);
  EXPECT_STREQ(block_.TrayMedia[4].szTrayKey, "InTrayManual");
  EXPECT_EQ(block_.TrayMedia[4].nTrayValue, 4);
  // The scenario has a network address, so the USB route is never taken.
  EXPECT_FALSE(scenario_->usb_queries);
}

// Both flags start at 2, so passing means they were actually written as FALSE and not merely left
// alone.
TEST_F(DeviceOptions, AnswersThatChangeNothingSayNothingChanged) {
  ASSERT_EQ(Acquire(), kAcquireDone);
  EXPECT_FALSE(options_changed_);
  EXPECT_FALSE(trays_changed_);
}

TEST_F(DeviceOptions, EveryFailureLeavesTheBlockAsItWas) {
  // A real library that lacks the device query functions, used below for the missing-export
  // result.
  HMODULE templates = LoadLibraryW(plat::PlatformPath(Dist("VORMEX_S.DLL")).c_str());
  ASSERT_NE(templates, nullptr);
  TieLocalPort();
  // Each script spoils one step of an otherwise working device. The USB rows also blank the
  // address, since with an address the network route would be used.
  const struct Case {
    const char* what;
    void (*script)(DeviceScenario*);
    BOOL usb;
    LONG expected;
  } cases[] = {
      {"no address, USB test off", [](DeviceScenario* s) { s->address[0] = 0; }, FALSE, kAcquireNoAddress},
      {"queries disabled", [](DeviceScenario* s) { s->enable_bdc = FALSE; }, FALSE, kAcquireDisabled},
      {"no answer", [](DeviceScenario* s) { s->communicate = FALSE; }, FALSE, kAcquireNoAnswer},
      {"another model", [](DeviceScenario* s) { s->model_ok = 0; }, FALSE, kAcquireUnsupported},
      {"option query fails", [](DeviceScenario* s) { s->option_ok = FALSE; }, FALSE, kAcquireOptionsFailed},
      {"tray query fails", [](DeviceScenario* s) { s->tray_ok = FALSE; }, FALSE, kAcquireTraysFailed},
      {"USB, no status", [](DeviceScenario* s) { s->address[0] = 0; s->usb_status = FALSE; }, TRUE, kAcquireNoAnswer},
      {"USB, another model", [](DeviceScenario* s) { s->address[0] = 0; s->support_model = FALSE; }, TRUE,
       kAcquireUnsupported},
      {"USB, tray query fails", [](DeviceScenario* s) { s->address[0] = 0; s->tray_ok = FALSE; }, TRUE,
       kAcquireTraysFailed},
  };
  // The pattern makes a write to the block visible in the byte comparison. CustomAcquisition goes
  // back to 0 so that the pattern is not taken for a setting.
  std::memset(&block_, 0x5A, sizeof block_);
  block_.CustomAcquisition = 0;
  const DevOption before = block_;
  for (const Case& c : cases) {
    *scenario_ = DeviceScenario{};
    // These answers would change the block if they were stored. When the tray query fails, the
    // options have already been answered, so this catches results written before the whole
    // acquisition has succeeded.
    Answer("OpMemory", {"128MB"});
    Answer("InTray1", {Media(vx::kMediaSize, 0).szKeyword, "", "", "", "", ""});
    // Runs after the reset and the answers, because the reset would wipe out its changes.
    c.script(scenario_);
    options_changed_ = trays_changed_ = 2;
    EXPECT_EQ(Acquire(c.usb), c.expected) << c.what;
    EXPECT_EQ(std::memcmp(&block_, &before, sizeof block_), 0) << c.what;
    // On failure the changed flags are left alone too, so a caller must look at the result before
    // reading them.
    EXPECT_EQ(options_changed_, 2) << c.what;
    EXPECT_EQ(scenario_->status_blocks, 0) << c.what << ": the status block is released";
  }
  EXPECT_EQ(AcquireDeviceOptions(FALSE, templates, kPrinter, &block_, nullptr, nullptr), kAcquireMissingExport);
  EXPECT_EQ(Acquire(FALSE, u"No Such Printer"), kAcquireNotOpened);
  EXPECT_EQ(AcquireDeviceOptions(FALSE, nullptr, kPrinter, &block_, nullptr, nullptr), kAcquireMissingArgument);
  EXPECT_EQ(std::memcmp(&block_, &before, sizeof block_), 0);
  FreeLibrary(templates);
}

// Without a network address and with the USB test allowed, the same options are asked over USB.
// The status block fetched for this must be released on success as well, hence the final count of
// 0.
TEST_F(DeviceOptions, UsbPrinterIsAskedThroughItsStatusBlock) {
  TieLocalPort();
  scenario_->address[0] = 0;
  Answer("OpMemory", {"256MB"});
  ASSERT_EQ(Acquire(TRUE), kAcquireDone);
  EXPECT_TRUE(scenario_->usb_queries);
  EXPECT_EQ(block_.Option[Row("OpMemory")], 2u);
  EXPECT_EQ(scenario_->status_blocks, 0);
}

// Covers both ends of the list length. A model with only the automatic tray succeeds without a
// single tray query, and one with twelve trays exceeds the ten entries of the block.
TEST_F(DeviceOptions, TrayListsOfOtherModels) {
  // The old model data is dropped before the new is loaded, and the block is then filled from the
  // new defaults.
  FreeModelData();
  Load(SampleSource("  item \"InTrayAuto\" display=\"Auto select\" value=7 flag=1 text=\"AUTO\""));
  std::memcpy(&block_, &Module().deviceDefaults, sizeof block_);
  EXPECT_EQ(Acquire(), kAcquireDone);
  EXPECT_EQ(scenario_->trays_asked, 0u);

  std::string trays;
  // Tray i gets the value 300 + i, so the tenth and last recorded entry must hold 310.
  for (int i = 1; i <= 12; ++i)
    trays += "  item \"InTray" + std::to_string(i) + "\" display=\"T\" value=" + std::to_string(300 + i) +
             " flag=1 text=\"T\"\n";
  trays += "  item \"InTrayAuto\" display=\"Auto select\" value=7 flag=1 text=\"AUTO\"";
  FreeModelData();
  Load(SampleSource(trays));
  *scenario_ = DeviceScenario{};
  // The only scripted answer belongs to the eleventh tray, which is asked but has no entry in the
  // block. That is why the trays count as unchanged at the end.
  Answer("InTray11", {Media(vx::kMediaSize, 0).szKeyword, "", "", "", "", ""});
  std::memset(&block_, 0, sizeof block_);
  ASSERT_EQ(Acquire(), kAcquireDone);
  // All twelve are asked; the first ten are recorded.
  EXPECT_EQ(scenario_->trays_asked, 12u);
  EXPECT_STREQ(scenario_->last_tray_asked, "InTray12");
  EXPECT_STREQ(block_.TrayMedia[9].szTrayKey, "InTray10");
  EXPECT_EQ(block_.TrayMedia[9].nTrayValue, 310);
  EXPECT_FALSE(trays_changed_);
}

// The block starts with two LONGs, a 1 and the choice count, followed by 64 choices of 4 bytes.
// The trays therefore begin at 8 + 64 * 4 = 264, each 48 bytes long with its value at offset 32.
// The tenth tray's value lies at 264 + 9 * 48 + 32 = 728.
TEST(AcquisitionBlock, HoldsAtMost64Choices) {
  auto state = std::make_unique<SheetState>();
  DevOption refreshed{};
  // One more than fits, so the stored count must be cut to 64.
  refreshed.OptionCount = 65;
  for (DWORD i = 0; i < 64; ++i) refreshed.Option[i] = i + 1;
  refreshed.TrayMedia[9].nTrayValue = 99;
  // Filled with a non-zero pattern so that fields left unwritten do not pass as zeros.
  std::memset(state->AcquiredDeviceInfo, 0xEE, sizeof state->AcquiredDeviceInfo);
  FillAcquisitionBlock(state.get(), refreshed);
  LONG head[2];
  std::memcpy(head, state->AcquiredDeviceInfo, sizeof head);
  EXPECT_EQ(head[0], 1);
  EXPECT_EQ(head[1], 64);
  DWORD last = 0;
  std::memcpy(&last, state->AcquiredDeviceInfo + 8 + 63 * 4, 4);
  EXPECT_EQ(last, 64u);
  LONG tray_value = 0;
  std::memcpy(&tray_value, state->AcquiredDeviceInfo + 264 + 9 * 48 + 32, 4);
  EXPECT_EQ(tray_value, 99);
  // A negative count is stored as 0.
  refreshed.OptionCount = -3;
  FillAcquisitionBlock(state.get(), refreshed);
  std::memcpy(head, state->AcquiredDeviceInfo, sizeof head);
  EXPECT_EQ(head[1], 0);
}

TEST(FindOptionValue, MatchesKeywordsWithoutCase) {
  OptionEntry rows[3] = {};
  // Every row has to carry its own size, since a list is walked by it. The third row keeps an
  // empty keyword.
  for (auto& r : rows) r.head.nSize = sizeof(OptionEntry);
  std::strcpy(rows[0].head.szKeyword, "Plain");
  rows[0].head.nValue = 11;
  std::strcpy(rows[1].head.szKeyword, "Heavy");
  rows[1].head.nValue = 12;
  LONG value = 0;
  EXPECT_TRUE(FindOptionValue(rows, "HEAVY", &value));
  EXPECT_EQ(value, 12);
  value = 0;
  // An empty keyword finds nothing although the third row's keyword is empty too. A mere beginning
  // of a keyword does not match either, and a failed search leaves value untouched.
  EXPECT_FALSE(FindOptionValue(rows, "", &value));
  EXPECT_FALSE(FindOptionValue(rows, "Heav", &value));
  EXPECT_FALSE(FindOptionValue(nullptr, "Plain", &value));
  EXPECT_EQ(value, 0);
}

}  // namespace
