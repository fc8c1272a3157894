// The Quality pages on the stand-in sheet state and under an option-item
// host, attached to variants of the sample model beside build/dist's
// VORMEX_D: which controls the model shows and enables, the host's option
// items, constraint refusals, the watermark fit with its warning, Default
// and the setting button's dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <plat/gdi_test.h>
#include <plat/muldiv.h>
#include <plat/sheet_driver.h>
#include <plat/ui_driver.h>
#include <vx/device_model.h>
#include <vx/devmode_check.h>
#include <vx/option_item_host.h>

#include <dproc/builtin_constraints.h>
#include <dproc/constraint_engine.h>
#include <dproc/device_procedures.h>
#include <dproc/module_state.h>
#include <dproc/option_tooltips.h>
#include <dproc/page_step_trace.h>
#include <dproc/quality_pages.h>

#include "../attached_module.h"
#include "keep_picture.h"
#include "page_journey.h"
#include "option_item_host_fixture.h"
#include "printer_variant.h"
#include "sheet_state_fixture.h"
#include "vpd_compile.h"
#include "sample_rules.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using ModelEdit = std::function<void(std::string&)>;

// Sets FeatureSetting `key` to `value` in a device description source.
void SetFeature(std::string& source, const std::string& key, const std::string& value) {
  // The closing quote belongs to the search, so "EdgeType" does not match the record of
  // "EdgeType_op".
  const std::string record = "  record \"" + key + "\" ";
  const size_t at = source.find(record);
  // A key the sample lacks is added as a new record, so a test need not know whether the sample
  // already has it.
  if (at == std::string::npos) return vxtest::AddFeatureSettings(source, record + "\"" + value + "\"\n");
  // Replaces up to the newline but not the newline itself, which keeps the following record on its
  // own line.
  source.replace(at, source.find('\n', at) - at, record + "\"" + value + "\"");
}

// The list is captured by value because the edit runs later, inside Attach, when the caller's
// argument may be gone. Settings apply in order, so the last of two equal keys wins.
ModelEdit Features(std::vector<std::pair<std::string, std::string>> features) {
  return [features](std::string& source) {
    for (const auto& [key, value] : features) SetFeature(source, key, value);
  };
}

// The sample rules and two of the test's: "Photographs" is prohibited with
// lossless compression, and "Presentation" with JPEG proposes lossless.
std::vector<uint8_t> TestRules() {
  // The tokens name the conditions by position with the operator behind them: "0 1 and" needs both
  // of the first rule's conditions, while the second rule has only condition 0. Both rules turn on
  // the compression, so a test picks the one that applies by the nCompressMode it starts from: 4
  // for JPEG, 3 for lossless.
  return vxtest::CompiledSampleRules({
      {vxtest::kAutomaticChanges, R"(rule 1022
  target "ImageCompression" ""
  result "ImageCompression" "Comp_DeltaRow"
  condition "ColorSetting" "Color_Presen" 1005
  condition "ImageCompression" "Comp_JPEG" 1005
  tokens 0 1 and end
  action 1029 2
)"},
      {vxtest::kProhibitions, R"(rule 1023
  target "ColorSetting" "Color_Photo"
  result "ColorSetting" "Color_Photo"
  condition "ImageCompression" "Comp_DeltaRow" 1005
  tokens 0 end
  action 1030 2
)"}});
}

// A test calls Attach first, then OnSheet or UnderHost, which take the page's dialog resources
// from the attached module. Only one module is attached at a time, so a test that goes through
// several models calls Detach before the next Attach.
class QualityPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ui::Reset();
    // Turns a complaint of the ui driver into a test failure, which would otherwise not reach the
    // test's result.
    plat::ui::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << "ui driver: " << m; });
  }
  // Detach comes before the handler is removed, so trouble while the windows close still fails the
  // test.
  void TearDown() override {
    Detach();
    plat::ui::Reset();
    plat::ui::SetFailureHandler(nullptr);
  }

  // The module code attached to a driver folder with the model after `edit`.
  void Attach(const ModelEdit& edit = {}, bool test_rules = false) {
    // The folder gets its files before the module is attached to it. With test_rules the compiled
    // rules go in as well; without them the test writes no rule file of its own.
    dir_ = std::make_unique<dproctest::DriverDir>();
    dproctest::AddDistFiles(*dir_);
    std::string model = vxtest::SampleDeviceSource();
    if (edit) edit(model);
    dir_->Write("VORMEX_D.VPD", vx_test::CompileVpdSource(model));
    if (test_rules) dir_->Write("VORMEX_C.VPD", TestRules());
    // A fatal failure ends Attach only, not the test that called it, so the tests also check the
    // page window they get afterwards.
    ASSERT_NO_FATAL_FAILURE(dproctest::AttachModule(*dir_, &instance_));
  }
  // The order matters: the pages run the module's procedures and resources, so both fixtures go
  // before the module, and the folder goes after the module attached to it. A second call returns
  // early on the null instance, which lets TearDown follow a test that has already detached.
  void Detach() {
    sheet_.reset();
    host_.reset();
    plat::ui::Reset();
    if (instance_ == nullptr) return;
    dproctest::DetachModule(instance_);
    instance_ = nullptr;
    dir_.reset();
  }

  // Page `id` in a document sheet of the stand-in sheet state; `prepare` may
  // change the settings first.
  HWND OnSheet(int id, const std::function<void(vxtest::SheetStateFixture&)>& prepare = {},
               std::u16string driver = u"VORMEX Sheet Test") {
    vxtest::SheetStateFixture::Options options;
    options.mode = SHEET_MODE_DOCUMENT;
    options.driver = std::move(driver);
    // The new state is built before the assignment destroys an old one. A test that opens a second
    // page therefore resets sheet_ itself first, so that the two never exist together.
    sheet_ = std::make_unique<vxtest::SheetStateFixture>(options);
    EXPECT_TRUE(sheet_->ok());
    // Runs before the page exists, so the page initialises its controls from the changed settings.
    if (prepare) prepare(*sheet_);
    if (!sheet_->OpenPages(Module().hDialogResources, {id}, Proc(id))) return nullptr;
    // Handles the messages still queued after opening, so that a test looks at a settled page.
    plat::ui::PumpMessages();
    return plat::ui::PageWindow(sheet_->sheet(), 0);
  }
  // Page `id` under an option-item host; `prepare` may change it first.
  HWND UnderHost(int id, const std::function<void(vxtest::OptionItemHostFixture&)>& prepare = {}) {
    host_ = std::make_unique<vxtest::OptionItemHostFixture>();
    if (prepare) prepare(*host_);
    // As on the sheet, a page that does not open gives null, which the tests assert on before they
    // touch a control.
    if (!host_->OpenPages(Module().hDialogResources, {id}, Proc(id))) return nullptr;
    plat::ui::PumpMessages();
    return plat::ui::PageWindow(host_->sheet(), 0);
  }
  // Every id other than the colour page's gets the mono page's procedure, so a third page would
  // need its own case here.
  static vxtest::SheetStateFixture::PageProc Proc(int id) {
    return id == kQualityPageId ? QualityPageProc : MonoQualityPageProc;
  }
  // Valid only after OnSheet; tests under a host use host_->settings() instead. It refers to the
  // live record, so a reference taken once shows later changes by the page, and writing through it
  // changes what the page works on.
  OEMDEV& SheetSettings() { return sheet_->working()->devmode.oem; }
  HWND Sheet() { return sheet_ != nullptr ? sheet_->sheet() : host_->sheet(); }

  // Members are destroyed from the last to the first, so the fixtures with their windows go before
  // the driver folder even without a Detach.
  std::unique_ptr<dproctest::DriverDir> dir_;
  HMODULE instance_ = nullptr;
  std::unique_ptr<vxtest::SheetStateFixture> sheet_;
  std::unique_ptr<vxtest::OptionItemHostFixture> host_;
};

// A control the page does not have gives a null window and counts as not visible, as does one
// whose parent is hidden. A false answer alone does not prove that the control exists.
bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }
// Independent of visibility: a hidden control may still be enabled, so the tests ask for each
// state separately.
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
int Count(HWND page, int id) { return int(plat::ui::Items(GetDlgItem(page, id)).size()); }

// ---- Model variants ---------------------------------------------------------------------

struct VariantCase {
  const char* name;
  ModelEdit edit;
  // Opens the sheet under the driver name ending in "Mono"; the model itself is the same kind of
  // edit as in the other cases.
  bool mono_driver;
  // Gets the sheet's live settings, so a check can act on a control and then read the field it
  // changed.
  std::function<void(HWND page, OEMDEV& settings)> check;
};

TEST_F(QualityPageTest, ModelVariantsShapeTheColourPage) {
  const auto one_resolution = [](std::string& source) {
    // Erases the item's whole line with its newline: a newline 40 characters after the start
    // removes 41 characters. The item has to be in the source, as erasing from a failed search
    // throws.
    const size_t at = source.find("  item \"Reso_1200\"");
    source.erase(at, source.find('\n', at) + 1 - at);
  };
  const VariantCase cases[] = {
      {"sample", {}, false,
       [](HWND page, OEMDEV&) {
         for (int id : {1292, 1060, 1061, 1028, 1013, 1300, 1298, 1310, 1009, 1295, 1301}) EXPECT_TRUE(Visible(page, id)) << id;
         for (int id : {1832, 1833, 1834, 1835, 1307, 2347, 2348, 2256, 2258}) EXPECT_FALSE(Visible(page, id)) << id;
         EXPECT_EQ(Count(page, 1028), 9);
         EXPECT_EQ(plat::ui::Items(GetDlgItem(page, 1300)), (std::vector<std::u16string>{u"Lossless", u"JPEG"}));
         EXPECT_TRUE(Enabled(page, 1013));
       }},
      {"two_colors", Features({{"2Color", "Enable"}}), false,
       [](HWND page, OEMDEV& s) {
         // With the 2Color switch, the controls 1832 to 1835 take the place of the two radio
         // buttons and their frame control 1292; the sample case above expects exactly the
         // reverse.
         for (int id : {1832, 1833, 1834, 1835}) EXPECT_TRUE(Visible(page, id)) << id;
         for (int id : {1292, 1060, 1061}) EXPECT_FALSE(Visible(page, id)) << id;
         EXPECT_EQ(Count(page, 1833), 3);
         EXPECT_EQ(Count(page, 1835), 6);
         EXPECT_FALSE(Enabled(page, 1835)) << "grayscale";
         // The selection notifies the page as a user's choice would, so the field and the
         // dependent controls have changed by the next line.
         ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1833), u"Two Colors"));
         EXPECT_EQ(s.nColorMode, 2);
         EXPECT_TRUE(Enabled(page, 1835));
         EXPECT_TRUE(Enabled(page, 1310)) << "separation for two colours";
       }},
      {"edge_with_choices", Features({{"EdgeType", "Enable"}, {"EdgeType_op", "Enable"}}), false,
       [](HWND page, OEMDEV& s) {
         EXPECT_TRUE(Visible(page, 2347));
         EXPECT_TRUE(Visible(page, 2348));
         EXPECT_EQ(plat::ui::Items(GetDlgItem(page, 2348)), (std::vector<std::u16string>{u"Thin", u"Normal", u"Thick"}));
         // The strength list follows the tick of 2347: grey while it is off, and enabled by the
         // click below.
         EXPECT_FALSE(Enabled(page, 2348)) << "edge strength off";
         ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2347)));
         EXPECT_EQ(s.bEdgeType, 1);
         EXPECT_TRUE(Enabled(page, 2348));
       }},
      {"edge_one_choice",
       [](std::string& source) {
         SetFeature(source, "EdgeType", "Enable");
         const size_t at = source.find("section \"EdgeType_op\" strings");
         // Replaces the section up to the blank line that ends it with a single item, so the list
         // has one entry.
         source.replace(at, source.find("\n\n", at) - at, "section \"EdgeType_op\" strings\n  item \"EdgeC\" display=\"Normal\"");
       },
       false,
       [](HWND page, OEMDEV&) {
         ASSERT_EQ(Count(page, 2348), 1);
         ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 2347)));
         // Ticking the box is not enough here: a list with one entry stays grey, where the three
         // entries of the case before became selectable.
         EXPECT_FALSE(Enabled(page, 2348)) << "one choice";
       }},
      {"edge_without_choices", Features({{"EdgeType", "Enable"}, {"EdgeType_op", "Disable"}}), false,
       [](HWND page, OEMDEV&) {
         EXPECT_TRUE(Visible(page, 2347));
         EXPECT_FALSE(Visible(page, 2348));
       }},
      {"pattern", Features({{"PatternQuality", "Enable"}}), false,
       [](HWND page, OEMDEV& s) {
         EXPECT_TRUE(Visible(page, 1307));
         // Shown only with the PatternQuality feature, as the sample case expects this list
         // hidden. "Coarse" is stored as 1.
         ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1307), u"Coarse"));
         EXPECT_EQ(s.nColorPattern, 1);
       }},
      {"one_resolution", one_resolution, false,
       [](HWND page, OEMDEV&) {
         EXPECT_EQ(Count(page, 1013), 1);
         EXPECT_FALSE(Enabled(page, 1013));
         // The control 1165 is greyed along with the resolution list when there is nothing to
         // choose.
         EXPECT_FALSE(Enabled(page, 1165));
       }},
      {"no_colour_adjustment", Features({{"Dlg_ColorAdjust", "Disable"}}), false,
       [](HWND page, OEMDEV&) { EXPECT_FALSE(Visible(page, 1295)); }},
      {"mono_driver", Features({{"2Color", "Enable"}}), true,
       [](HWND page, OEMDEV&) {
         // The model enables 2Color here too, yet under the mono driver its controls are grey,
         // while the matching list 1028 stays usable.
         for (int id : {1832, 1833, 1834, 1835}) EXPECT_FALSE(Enabled(page, id)) << id;
         EXPECT_FALSE(Visible(page, 2220));
         EXPECT_TRUE(Enabled(page, 1028));
       }},
  };
  for (const VariantCase& c : cases) {
    // Names the case in each failure reported from its check function, which otherwise gives only
    // a line shared by no case name.
    SCOPED_TRACE(c.name);
    Attach(c.edit);
    HWND page = OnSheet(kQualityPageId, {}, c.mono_driver ? u"VORMEX Sheet Test Mono" : u"VORMEX Sheet Test");
    ASSERT_NE(page, nullptr);
    c.check(page, SheetSettings());
    vxtest::KeepPicture(page, c.name);
    // The next Attach puts a new folder and instance into the members, so the current module must
    // be detached first.
    Detach();
  }
}

TEST_F(QualityPageTest, AStoredTwoColorModeWithoutTheSwitchTicksNoRadioAndLeavingStoresGrayscale) {
  Attach();
  // Mode 2 is what "Two Colors" stores, but this model has no 2Color switch, so the page has no
  // control for it. Neither radio is ticked, and on leaving, a page with neither ticked stores 1,
  // grayscale.
  HWND page = OnSheet(kQualityPageId, [](vxtest::SheetStateFixture& f) { f.working()->devmode.oem.nColorMode = 2; });
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(page, 1060)));
  EXPECT_FALSE(plat::ui::IsChecked(GetDlgItem(page, 1061)));
  // The notification a sheet sends before a page loses the focus, on which the page takes its
  // controls into the settings. It is sent by hand because this sheet has no second page to switch
  // to.
  PSHNOTIFY leave{{GetParent(page), 0, UINT(PSN_KILLACTIVE)}, 0};
  SendMessageW(page, WM_NOTIFY, 0, LPARAM(&leave));
  EXPECT_EQ(SheetSettings().nColorMode, 1);
}

// Colour separation ticked on a colour document, then Grayscale clicked: the
// page greys the box, which keeps its tick, and the job printed on the
// sample printer asks for no separation; Color clicked again asks for it.
TEST_F(QualityPageTest, ColourSeparationTickedThenGrayscalePrintsOff) {
  Attach();
  HWND page = OnSheet(kQualityPageId, [](vxtest::SheetStateFixture& f) {
    f.working()->devmode.oem.nColorMode = 0;
    f.working()->devmode.oem.bColorSeparation = 0;
  });
  ASSERT_NE(page, nullptr);
  vxtest::InstallSamplePrinter(vxtest::PageJourney::kSamplePrinter);
  // Leaves the page so that its controls are stored, prints with the result and returns the two
  // PJL values as one line of text. A failure then shows both values together.
  const auto printed = [&](const char* what) {
    PSHNOTIFY leave{{GetParent(page), 0, UINT(PSN_KILLACTIVE)}, 0};
    SendMessageW(page, WM_NOTIFY, 0, LPARAM(&leave));
    std::vector<BYTE> devmode = vxtest::PageJourney::Defaults();
    OEMDEV& oem = vxtest::PageJourney::Record(devmode).oem;
    // Only these two fields move into the printer's default DEVMODE, so the rest of the sheet's
    // settings cannot influence the job.
    oem.nColorMode = SheetSettings().nColorMode, oem.bColorSeparation = SheetSettings().bColorSeparation;
    const std::string job = vxtest::PageJourney::PrintJob(vxtest::PageJourney::kSamplePrinter, devmode);
    const auto sent = [&](const char* name) {
      const std::string line = std::string("@PJL SET ") + name + "=";
      const size_t at = job.find(line);
      return at == std::string::npos ? std::string("<none>")
                                     : job.substr(at + line.size(), job.find('\r', at) - at - line.size());
    };
    return std::string(what) + ": RENDERMODE=" + sent("RENDERMODE") + " COLORSEPARATION=" + sent("COLORSEPARATION");
  };
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1310)));
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1061)));
  EXPECT_FALSE(Enabled(page, 1310)) << "greyed under grayscale";
  EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 1310)));
  // The field is still 1 under grayscale although the job below says OFF. That is why clicking
  // Color brings separation back without ticking the box again.
  EXPECT_EQ(SheetSettings().bColorSeparation, 1);
  EXPECT_EQ(printed("grayscale"), "grayscale: RENDERMODE=GRAYSCALE COLORSEPARATION=OFF");
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1060)));
  EXPECT_TRUE(Enabled(page, 1310));
  EXPECT_EQ(printed("colour"), "colour: RENDERMODE=COLOR COLORSEPARATION=ON");
}

TEST_F(QualityPageTest, WithoutTonerSaveOrPatternTheMonoPageLeavesTheirFieldsToDefault) {
  Attach(Features({{"Dnst_TonerSave", "Disable"}}));
  HWND page = OnSheet(kMonoQualityPageId, [](vxtest::SheetStateFixture& f) {
    f.working()->devmode.oem.bTonerSave = 1;
    f.working()->devmode.oem.nColorPattern = 1;
    // The printer's stored default differs from the sheet only in toner save, 0 against 1. The
    // checksum is taken after that change, because it has to match the record as stored.
    OEMDEV stored = f.working()->devmode.oem;
    stored.bTonerSave = 0;
    OemDev_StoreChecksum(&stored);
    SetPrinterDataW(f.printer(), const_cast<LPWSTR>(u"DefaultOEMDEV"), REG_BINARY, reinterpret_cast<BYTE*>(&stored),
                    sizeof(OEMDEV));
  });
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Visible(page, 1009));
  EXPECT_FALSE(Visible(page, 1167));
  EXPECT_EQ(Count(page, 1307), 0);
  vxtest::KeepPicture(page, "mono_without_toner_save");
  PSHNOTIFY leave{{GetParent(page), 0, UINT(PSN_KILLACTIVE)}, 0};
  SendMessageW(page, WM_NOTIFY, 0, LPARAM(&leave));
  // Leaving the page does not read the hidden box: an unticked 1009 would have turned the 1 into
  // 0.
  EXPECT_EQ(SheetSettings().bTonerSave, 1) << "not read";
  EXPECT_EQ(SheetSettings().nColorPattern, 1);
  // Default works on the fields and not on the visible controls, so it resets toner save from the
  // stored record even though this page does not show it.
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1032)));
  EXPECT_EQ(SheetSettings().bTonerSave, 0) << "Default resets it";
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()), std::vector<int>{0});
}

// ---- The option-item host ---------------------------------------------------------------

TEST_F(QualityPageTest, UnderAnOptionItemHostTheHostsItemsFollowThePage) {
  Attach();
  // Starts at method 1 so that both directions show below: ICM raises it to 2 and sets the host's
  // item 10 to 1, and Documents takes them back to 1 and 0.
  HWND page = UnderHost(kQualityPageId, [](vxtest::OptionItemHostFixture& h) { h.settings().ColorICM.nMethod = 1; });
  ASSERT_NE(page, nullptr);
  vxtest::OptionItemHostFixture& host = *host_;
  for (int id : {1304, 1307, 1299, 1300}) EXPECT_FALSE(Visible(page, id)) << id;
  // bWmk off: every size is the watermark's, and nothing is marked.
  for (WORD size : host.work().wWmkFitSize) EXPECT_EQ(size, host.settings().WmkInfo.wSize);

  ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"ICM"));
  EXPECT_EQ(host.settings().nColorMatch, 7);
  EXPECT_EQ(host.settings().ColorICM.nMethod, 2);
  EXPECT_EQ(host.Item(10)->Sel, 1);
  ASSERT_TRUE(plat::ui::SelectListText(GetDlgItem(page, 1028), u"Documents"));
  EXPECT_EQ(host.settings().ColorICM.nMethod, 1);
  EXPECT_EQ(host.Item(10)->Sel, 0);

  // One choice has to reach three places: the private settings, both resolution fields of the
  // public DEVMODE, and the host's item 5, whose Sel holds the byResolution value.
  ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1013), u"1200 dpi"));
  EXPECT_EQ(host.settings().nResoV, 1200);
  EXPECT_EQ(host.public_devmode().dmPrintQuality, 1200);
  EXPECT_EQ(host.public_devmode().dmYResolution, 1200);
  EXPECT_EQ(host.Item(5)->Sel, host.settings().byResolution);
  EXPECT_TRUE(plat::ui::MessageBoxes().empty()) << "no watermark, no warning";
}

TEST_F(QualityPageTest, UnderAnOptionItemHostTheMonoPageNeverFillsOrReadsPatternAndCompression) {
  // The feature is switched on so that an empty pattern list is due to the host and not to the
  // model.
  Attach(Features({{"PatternQuality", "Enable"}}));
  HWND page = UnderHost(kMonoQualityPageId, [](vxtest::OptionItemHostFixture& h) {
    // A page that read its two empty lists on leaving could overwrite this 1 and 3, which the last
    // checks would show.
    h.settings().nColorPattern = 1, h.settings().nCompressMode = 3;
  });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Count(page, 1307), 0);
  EXPECT_EQ(Count(page, 1300), 0);
  PSHNOTIFY leave{{GetParent(page), 0, UINT(PSN_KILLACTIVE)}, 0};
  SendMessageW(page, WM_NOTIFY, 0, LPARAM(&leave));
  EXPECT_EQ(host_->settings().nColorPattern, 1);
  EXPECT_EQ(host_->settings().nCompressMode, 3);
}

// ---- Constraint refusals ---------------------------------------------------------------

TEST_F(QualityPageTest, ARefusedOrDeclinedChangePutsFieldAndControlBack) {
  Attach({}, true);
  // Closes the previous page before opening a new one, so each part starts from matching 1 and its
  // own compression.
  const auto open = [this](BYTE compression) {
    sheet_.reset();
    return OnSheet(kMonoQualityPageId, [compression](vxtest::SheetStateFixture& f) {
      f.working()->DevDMode.DevOption.DisplayConstMsg = 1;
      f.working()->devmode.oem.nColorMatch = 1;
      f.working()->devmode.oem.nCompressMode = compression;
    });
  };
  // "Presentation" with JPEG proposes lossless compression: No keeps both.
  HWND page = open(4);
  ASSERT_NE(page, nullptr);
  HWND match = GetDlgItem(page, 1028);
  const int documents = plat::ui::Selection(match);
  // The answer is set before the selection, since the message box opens and has to be answered
  // inside that call.
  plat::ui::AnswerMessageBox(IDNO);
  ASSERT_TRUE(plat::ui::SelectListText(match, u"Presentation"));
  EXPECT_EQ(SheetSettings().nColorMatch, 1);
  EXPECT_EQ(SheetSettings().nCompressMode, 4);
  EXPECT_EQ(plat::ui::Selection(match), documents);
  // A change that was put back is not reported, so the sheet has no reason to offer Apply for it.
  EXPECT_TRUE(plat::ui::ChangedPages(Sheet()).empty());
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);

  // With lossless compression "Photographs" is prohibited.
  page = open(3);
  ASSERT_NE(page, nullptr);
  match = GetDlgItem(page, 1028);
  // A prohibition offers no choice: even with OK the selection goes back, whereas the proposal
  // above was turned down by answering No.
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectListText(match, u"Photographs"));
  EXPECT_EQ(SheetSettings().nColorMatch, 1);
  // Comparing with the index from the first page works because both pages list the same model's
  // choices.
  EXPECT_EQ(plat::ui::Selection(match), documents);
  EXPECT_TRUE(plat::ui::ChangedPages(Sheet()).empty());
  EXPECT_EQ(plat::ui::MessageBoxes().size(), 1u) << "the warning of the prohibition";

  // An allowed choice stays and the sheet hears of it.
  ASSERT_TRUE(plat::ui::SelectListText(match, u"Web"));
  // Neither of the two added rules names this choice. It also shows that the refusal before it
  // leaves the page working normally.
  EXPECT_EQ(SheetSettings().nColorMatch, 5);
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()), std::vector<int>{0});
}

// ---- The watermark fit ------------------------------------------------------------------

class WatermarkFitTest : public QualityPageTest {
 protected:
  // 72 points make the arithmetic plain: the height in pixels equals the resolution, 600 on the
  // 600-dpi row and 1200 on the other.
  static void Watermark(OEMDEV& s) {
    s.bWmk = 1;
    s.WmkInfo.wSize = 72;
    s.WmkInfo.nStyle = 1;
    s.WmkInfo.nAngle = 0;
    const std::u16string text = u"CONFIDENTIAL", face = u"Liberation Sans";
    std::copy(text.begin(), text.end(), s.WmkInfo.szWmkStr);
    std::copy(face.begin(), face.end(), s.WmkInfo.szFontName);
  }
  // Measuring fails from the height the 1200-dpi row gives the watermark's size.
  static void FailFrom1200() { plat::SetTextMeasureFailure(true, MulDiv(72, 1200, 72) - 1); }
  // The failure setting belongs to the platform and not to the fixture, so left on it would carry
  // over into later tests.
  void TearDown() override {
    plat::SetTextMeasureFailure(false);
    QualityPageTest::TearDown();
  }
};

TEST_F(WatermarkFitTest, AWatermarkThatDoesNotFitMarksItsResolutionAndWarns) {
  Attach();
  // Has to be set before the page opens, because the sizes are measured while it opens.
  FailFrom1200();
  HWND page = UnderHost(kMonoQualityPageId, [](vxtest::OptionItemHostFixture& h) {
    Watermark(h.settings());
    // Starts on the 600-dpi row, which the watermark fits, so that choosing 1200 dpi below is a
    // real change.
    h.settings().byResolution = BYTE(ModuleDeviceModel()->pResolution[0].head.nValue);
  });
  ASSERT_NE(page, nullptr);
  const PageWork& work = host_->work();
  // At 600 dpi, 72 points are 600 pixels high and measure. At 1200 dpi they are 1200 pixels, where
  // measuring fails; 71 points give MulDiv(71, 1200, 72) = 1183, which measures, so row 1 gets 71.
  EXPECT_EQ(work.wWmkFitSize[0], 72);
  EXPECT_EQ(work.wWmkFitSize[1], 71) << "the largest size whose height measures";
  const ResolutionEntry* rows = ModuleDeviceModel()->pResolution;
  // The mark is kept on the module's model row and not on the page: 0 where the full size fits, 1
  // where it had to shrink.
  EXPECT_EQ(rows[0].nWmkMark, 0);
  EXPECT_EQ(rows[1].nWmkMark, 1);

  // The 1200-dpi row carries its icon in the open list.
  HWND combo = GetDlgItem(page, 1013);
  // The open list is a window of its own, so it is looked up by class and painted explicitly to
  // have its icon drawing recorded.
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  plat::ui::PumpMessages();
  std::vector<WORD> icons;
  for (HWND list : plat::ui::FindWindows(nullptr, u"ComboLBox")) {
    plat::ui::Paint(list);
    for (const plat::DrawRecord& r : plat::WindowDrawingLog(list))
      if (r.op == "DrawIconEx") icons.push_back(r.resourceId);
  }
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // Exactly one icon, although the list has two rows: the 600-dpi row draws none.
  EXPECT_EQ(icons, std::vector<WORD>{32515});

  // Choosing it warns with every marked row's size and puts 600 dpi back.
  const BYTE kept = host_->settings().byResolution;
  plat::ui::AnswerMessageBox(IDOK);
  ASSERT_TRUE(plat::ui::SelectComboText(combo, u"1200 dpi"));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 1u);
  // Kept as a copy because the text of the second warning is compared with it below.
  const plat::ui::MessageBoxCall box = plat::ui::MessageBoxes()[0];
  EXPECT_EQ(box.caption, u"Warning");
  EXPECT_EQ(box.text, u"The watermark text cannot be set at its size for every resolution. The largest sizes it can "
                      u"be set at: \n71 points");
  EXPECT_EQ(box.style & MB_ICONWARNING, UINT(MB_ICONWARNING));
  EXPECT_EQ(host_->settings().byResolution, kept);
  EXPECT_EQ(plat::ui::Selection(combo), 0);

  // An unmarked row gets the same warning and stays chosen.
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  host_->settings().byResolution = BYTE(rows[1].head.nValue);
  plat::ui::AnswerMessageBox(IDOK);
  // The warning comes because some row is marked, not because the chosen one is. Only a marked
  // choice is put back.
  ASSERT_TRUE(plat::ui::SelectComboText(combo, u"600 dpi"));
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::ui::MessageBoxes()[1].text, box.text);
  EXPECT_EQ(host_->settings().byResolution, BYTE(rows[0].head.nValue));
  vxtest::KeepPicture(page, "marked_resolution");
}

TEST_F(WatermarkFitTest, UnderThePrinterSheetNoFitIsMeasuredAndNoResolutionWarns) {
  Attach();
  FailFrom1200();
  HWND page = OnSheet(kMonoQualityPageId, [](vxtest::SheetStateFixture& f) { Watermark(f.working()->devmode.oem); });
  ASSERT_NE(page, nullptr);
  // Taken after the page has opened, so the last check covers just the resolution change: it must
  // not leave a font or device context behind.
  const size_t objects = plat::LiveGdiObjects();
  // The watermark and the measuring failure are the same as in the host test, so the zero sizes
  // and the unmarked row come from the sheet alone.
  for (WORD size : sheet_->state()->Work.wWmkFitSize) EXPECT_EQ(size, 0) << "never measured";
  EXPECT_EQ(ModuleDeviceModel()->pResolution[1].nWmkMark, 0);
  ASSERT_TRUE(plat::ui::SelectComboText(GetDlgItem(page, 1013), u"1200 dpi"));
  EXPECT_TRUE(plat::ui::MessageBoxes().empty());
  EXPECT_EQ(SheetSettings().nResoV, 1200);
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
}

// ---- Default and the setting button ------------------------------------------------------

TEST_F(QualityPageTest, DefaultCopiesTheQualityFieldsAndLeavesTheRest) {
  Attach();
  OEMDEV stored{};
  OEMDEV live_before{};
  HWND page = OnSheet(kQualityPageId, [&](vxtest::SheetStateFixture& f) {
    OEMDEV& live = f.working()->devmode.oem;
    // The default starts as a copy, then differs in each field tested below, so a copied field and
    // an untouched one cannot look alike.
    stored = live;
    const ResolutionEntry* rows = ModuleDeviceModel()->pResolution;
    live.byResolution = BYTE(rows[0].head.nValue), live.nResoV = rows[0].sVertical;
    stored.byResolution = BYTE(rows[1].head.nValue), stored.nResoH = stored.nResoV = 1200, stored.nResoBit = 2;
    live.nColorMode = 1, stored.nColorMode = 0;
    live.nColorMatch = 1, stored.nColorMatch = 3;
    live.bTonerSave = 1, stored.bTonerSave = 0;
    live.nCompressMode = 4, stored.nCompressMode = 3, stored.nJpegCompressRatio = 50, stored.nJpegSamplingRate = 2;
    live.nEdgeType = 0, stored.nEdgeType = 2;
    live.bPoint4Char = 0, stored.bPoint4Char = 1;
    stored.ColorImage.nScreen = 9, stored.ColorICM.nMethod = 4, stored.nSimCMYKGray = 7;
    stored.CharRGBSc.dwSrcType = 5;
    // Stay as they are.
    live.ColorAdjustMFP.nMatchType = 2, stored.ColorAdjustMFP.nMatchType = 1;
    live.nMonoDensity = 3, stored.nMonoDensity = -3;
    live.nTTFont = 1, stored.nTTFont = 0;
    // The checksum goes in after the last change to the record, since any later edit would make it
    // stale.
    OemDev_StoreChecksum(&stored);
    ASSERT_EQ(SetPrinterDataW(f.printer(), const_cast<LPWSTR>(u"DefaultOEMDEV"), REG_BINARY,
                              reinterpret_cast<BYTE*>(&stored), sizeof(OEMDEV)),
              DWORD(ERROR_SUCCESS));
    live_before = live;
  });
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1032)));
  const OEMDEV& live = SheetSettings();
  EXPECT_EQ(live.byResolution, stored.byResolution);
  EXPECT_EQ(live.nResoV, 1200);
  EXPECT_EQ(live.nColorMode, 0);
  EXPECT_EQ(live.nColorMatch, 3);
  EXPECT_EQ(live.bTonerSave, 0);
  EXPECT_EQ(live.nCompressMode, 3);
  EXPECT_EQ(live.nJpegCompressRatio, 50);
  EXPECT_EQ(live.nEdgeType, 2);
  EXPECT_EQ(live.bPoint4Char, 1);
  EXPECT_EQ(live.ColorImage.nScreen, 9);
  EXPECT_EQ(live.ColorICM.nMethod, 4);
  EXPECT_EQ(live.nSimCMYKGray, 7);
  EXPECT_EQ(live.CharRGBSc.dwSrcType, 5);
  // These three keep the sheet's values 2, 3 and 1 although the stored record has 1, -3 and 0:
  // Default copies a chosen set of fields and not the whole record.
  EXPECT_EQ(live.ColorAdjustMFP.nMatchType, 2);
  EXPECT_EQ(live.nMonoDensity, 3);
  EXPECT_EQ(live.nTTFont, 1);
  // The controls are refreshed too: mode 0 from the default ticks the Color radio.
  EXPECT_TRUE(plat::ui::IsChecked(GetDlgItem(page, 1060)));
  EXPECT_EQ(plat::ui::ChangedPages(Sheet()), std::vector<int>{0});
}

TEST_F(QualityPageTest, DefaultOfSilentFieldsOnlyTellsTheSheetNothing) {
  Attach();
  HWND page = OnSheet(kMonoQualityPageId, [](vxtest::SheetStateFixture& f) {
    OEMDEV stored = f.working()->devmode.oem;
    // Both fields are copied by Default, but a difference in them alone does not count as a
    // change, so the sheet is told nothing. The test before this one shows the opposite for fields
    // such as nColorMode.
    stored.ColorImage.nScreen = 9, stored.ColorGraphics.nMkBlack = 3;
    OemDev_StoreChecksum(&stored);
    SetPrinterDataW(f.printer(), const_cast<LPWSTR>(u"DefaultOEMDEV"), REG_BINARY, reinterpret_cast<BYTE*>(&stored),
                    sizeof(OEMDEV));
  });
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(plat::ui::Click(GetDlgItem(page, 1032)));
  EXPECT_EQ(SheetSettings().ColorImage.nScreen, 9);
  EXPECT_EQ(SheetSettings().ColorGraphics.nMkBlack, 3);
  EXPECT_TRUE(plat::ui::ChangedPages(Sheet()).empty());
}

TEST_F(QualityPageTest, TheSettingButtonOpensTheDialogOfTheColourMatching) {
  Attach();
  HWND page = OnSheet(kMonoQualityPageId);
  ASSERT_NE(page, nullptr);
  std::vector<int> opened;
  const auto script = [&opened](int id) {
    // Records the dialog and ends it at once; a modal dialog left open would keep the button's
    // message from returning. The id is captured by value because the script runs after this
    // function has returned.
    plat::ui::OnDialog(id, {[&opened, id](HWND dialog) {
                              opened.push_back(id);
                              EndDialog(dialog, IDCANCEL);
                            }});
  };
  const struct {
    BYTE match;
    // Matching 7 opens dialog 129 and 8 opens 123; with 2 the button opens none, so the expected
    // list is empty.
    std::vector<int> dialogs;
  } cases[] = {{7, {129}}, {8, {123}}, {2, {}}};
  for (const auto& c : cases) {
    opened.clear();
    for (int id : c.dialogs) script(id);
    // Written straight into the settings, so the page must look at the field when the button is
    // pressed and not at the list's selection.
    SheetSettings().nColorMatch = c.match;
    // Sent to the page and not clicked, so it arrives even where the page has greyed the button.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), 0);
    EXPECT_EQ(opened, c.dialogs) << int(c.match);
  }
}

}  // namespace
