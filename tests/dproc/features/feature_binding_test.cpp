// The binding of feature rows to the live records: for a feature, the model's
// switches and the record's state, the byte offset in OEMDEV or DevOption and
// the width code the row ends on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <vx/device_model.h>

#include <dproc/feature_table.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// A model with the named "FeatureSetting" records and five trays: the
// automatic tray, three numbered trays and the manual feed.
std::string ModelSource(const std::vector<std::pair<std::string, std::string>>& switches) {
  // The text opens the "FeatureSetting" section even when no switches are given, so kPlain yields
  // a section without records. Keys and values go between the quotes as they stand, so a quote
  // inside one would end its string early.
  std::string source = "vpd container\nsection \"FeatureSetting\" records 32 32\n";
  for (const auto& [key, value] : switches) source += "  record \"" + key + "\" \"" + value + "\"\n";
  // The place of a tray here decides which record its media settings bind to. The automatic tray
  // (7) has a record of its own, PTInfoAuto, and the others count from zero: 259 is the third, so
  // its record is PTInfoEach[2]. Adding or moving an item shifts the offsets the cases below
  // expect.
  source += R"(section "InTray" intray
  item "InTrayAuto" display="Auto" value=7 flag=1 text="AUTO"
  item "InTray1" display="Tray 1" value=257 flag=1 text="TRAY1"
  item "InTray2" display="Tray 2" value=258 flag=1 text="TRAY2"
  item "InTray3" display="Tray 3" value=259 flag=1 text="TRAY3"
  item "InTrayManual" display="Manual" value=4 flag=1 text="MANUAL"
)";
  return source;
}

using Switches = std::vector<std::pair<std::string, std::string>>;
// The cases hold pointers to these three lists, so the lists must live as long as the registered
// tests, which namespace scope gives them.
const Switches kPlain = {};
// With this switch the "MediaType" row binds to the record of the chosen tray. Without it the same
// tray 259 leaves the row on OEMDEV's single nMediaType.
const Switches kDetail = {{"MediaTypeDetail", "Enable"}};
const Switches kFourEdges = {{"BindingEdge", "4Bind"}};

// The record a case expects pValue to point into. For kUnbound the pointer must be null, and the
// case's offset and width are not looked at.
enum class Where { kOemDev, kDevOption, kUnbound };

struct BindCase {
  const char* name;
  const char16_t* feature;
  // Null takes the feature's first row. Radio features have one row per option, so a case about
  // one button names it.
  const char16_t* option;
  const Switches* switches;
  // Edits the settings after the binding-edge list is chosen and before the rows are bound, so the
  // edit reaches the binding but not the choice of the list.
  std::function<void(OEMDEV&)> record;
  LONG feature_index;  // -1 a pass over the whole dialog
  // With tray 259 selected, 1 sends the media to PTInfoAuto, while 0 and 2 leave it with the
  // selected tray.
  LONG auto_tray;      // AutoTrayMediaBinding
  Where where;
  size_t offset;
  LONG width;
};

// Stands in for "no change". An empty std::function would throw when the test calls it.
void Nothing(OEMDEV&) {}

class FeatureBinding : public ::testing::TestWithParam<BindCase> {
 protected:
  // All of this is module-wide state that the next case would inherit; an AutoTrayMediaBinding
  // left at 1, for instance, would redirect its tray media. The rows go before the model because
  // their choice lists point into it. gtest runs this even when an ASSERT has ended the test body
  // early.
  void TearDown() override {
    AutoTrayMediaBinding() = 0;
    FreeFeatureRecords();
    FreeDeviceModel();
    ResetFeatureDescriptions();
    ResetFeatureRowNumbers();
  }
};

// Each case goes through the same steps: build a model from its switches, build the rows, choose
// the binding-edge list, edit the settings, bind, then look the row up and turn its pointer into
// an offset. The order matters, because binding works on the rows and on the list name the edge
// row carries at that moment.
TEST_P(FeatureBinding, EndsOnItsField) {
  const BindCase& c = GetParam();
  dproctest::Fixture file(ModelSource(*c.switches));
  ModuleDeviceModel() = BuildDeviceModel(file.get());
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  BuildModuleFeatureRecords();
  FeatureRecord* rows = ModuleFeatureRecords();
  ASSERT_NE(rows, nullptr);
  OEMDEV settings{};
  settings.nOrientation = 1;
  SelectBindingEdgeFeatureList(&settings);  // as the start-up does with the default record
  DevOption options{};
  // Running this after the list was chosen lets the edge row and the settings disagree. The six-up
  // case needs that: its row still carries the list picked for a plain sheet when the binding
  // runs.
  c.record(settings);
  AutoTrayMediaBinding() = c.auto_tray;
  BindFeaturesToDMode(nullptr, 0, c.feature_index, rows, &settings, &options, nullptr);

  const LONG row = FindFeatureRow(rows, c.feature, c.option, ModuleDeviceModel());
  // A missing row comes back as -1, so the test has to stop here before it is used as an index.
  ASSERT_GE(row, 0) << c.name;
  const auto* value = static_cast<const BYTE*>(rows[row].pValue);
  switch (c.where) {
    case Where::kUnbound:
      EXPECT_EQ(value, nullptr) << c.name;
      // Leaves before the width check, because a row without a value has no width to promise.
      return;
    case Where::kOemDev:
      ASSERT_NE(value, nullptr) << c.name;
      // The difference is taken between byte pointers, so it is in bytes and can be compared
      // directly with offsetof.
      EXPECT_EQ(size_t(value - reinterpret_cast<const BYTE*>(&settings)), c.offset) << c.name;
      break;
    case Where::kDevOption:
      ASSERT_NE(value, nullptr) << c.name;
      EXPECT_EQ(size_t(value - reinterpret_cast<const BYTE*>(&options)), c.offset) << c.name;
      // Rows bound to DevOption are also marked as device settings; the device-only filter of
      // GetRuleTargetRow relies on that mark.
      EXPECT_EQ(rows[row].bDeviceSetting, 1) << c.name;
      break;
  }
  EXPECT_EQ(rows[row].nWidth, c.width) << c.name;
}

// 259 is the value of "InTray3" in the model text, the third tray after the automatic one.
void ThirdTray(OEMDEV& s) { s.nDefaultSource = 259; }
void Booklet6Up(OEMDEV& s) {
  s.bNup = 1;
  s.nNup = 6;
}

// The tray cases show how a record is picked: source 7 gives PTInfoAuto, 259 gives PTInfoEach[2],
// and 1000, which is not in the list, gives PTInfoEach[4], just past the four listed trays.
// "MediaType_Tray2" goes by szKey instead, so a key placed in entry 4 binds there; the 8 bytes
// copied are "InTray2" and its terminator. The case names become test names and must stay unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureBinding,
    ::testing::Values(
        // The last match wins: the mono brightness after the colour group's.
        BindCase{"BrightnessEndsOnMono", u"ColAdj_Brightness", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, nMonoBrightness), 9},
        BindCase{"SaturationOfThePhotoGroup", u"ColAdj_Saturation", nullptr, &kPlain,
                 [](OEMDEV& s) { s.ColorAdjustMFP.nMatchSettings = 1, s.ColorAdjustMFP.nMatchType = 1; }, -1, 0,
                 Where::kOemDev, offsetof(OEMDEV, ColorAdjustMFP.EachPhoto.Match.nSaturation), 9},
        BindCase{"SmoothingOfAllObjects", u"ColAdj_Smoothing", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, ColorAdjustMFP.OthersAll.nSmoothing), 4},
        BindCase{"MediaOfTheThirdTray", u"MediaType", nullptr, &kDetail, ThirdTray, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, PTInfoEach[2].nPaperType2), 5},
        BindCase{"MediaWhileTheAutoTrayDialogIsOpen", u"MediaType", nullptr, &kDetail, ThirdTray, -1, 1,
                 Where::kOemDev, offsetof(OEMDEV, PTInfoAuto.nPaperType2), 5},
        BindCase{"MediaWhileThePaperSettingDialogIsOpen", u"MediaType", nullptr, &kDetail, ThirdTray, -1, 2,
                 Where::kOemDev, offsetof(OEMDEV, PTInfoEach[2].nPaperType2), 5},
        BindCase{"MediaOfTheAutoTray", u"MediaType", nullptr, &kDetail, [](OEMDEV& s) { s.nDefaultSource = 7; }, -1,
                 0, Where::kOemDev, offsetof(OEMDEV, PTInfoAuto.nPaperType2), 5},
        BindCase{"MediaOfATrayNotInTheList", u"MediaType", nullptr, &kDetail,
                 [](OEMDEV& s) { s.nDefaultSource = 1000; }, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, PTInfoEach[4].nPaperType2), 5},
        BindCase{"MediaWithoutDetails", u"MediaType", nullptr, &kPlain, ThirdTray, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, nMediaType), 5},
        BindCase{"WeightWithoutItsSwitch", u"MediaWeight", nullptr, &kDetail, ThirdTray, -1, 0, Where::kUnbound, 0,
                 0},
        BindCase{"TrayMediaByItsKey", u"MediaType_Tray2", nullptr, &kPlain,
                 [](OEMDEV& s) { std::memcpy(s.PTInfoEach[4].szKey, "InTray2", 8); }, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, PTInfoEach[4].nPaperType2), 5},
        BindCase{"OnePassLeavesOemDevUnbound", u"Orientation", u"Portrait", &kPlain, Nothing, 0, 0,
                 Where::kUnbound, 0, 0},
        BindCase{"FourEdgesPortraitSheet", u"BindingEdge_PRN_Portrait", nullptr, &kFourEdges, Nothing, -1, 0,
                 Where::kOemDev, offsetof(OEMDEV, nBinding), 4},
        BindCase{"FourEdgesLandscapeSheet", u"BindingEdge_PRN_Landscape", nullptr, &kFourEdges,
                 [](OEMDEV& s) { s.nOrientation = 2; }, -1, 0, Where::kOemDev, offsetof(OEMDEV, nBinding), 4},
        // N-up kind 6: the binding looks for the MFP list the row is not named after.
        BindCase{"FourEdgesSixUpLeavesTheEdgeUnbound", u"BindingEdge_PRN_Portrait", nullptr, &kFourEdges, Booklet6Up,
                 -1, 0, Where::kUnbound, 0, 0},
        BindCase{"MfpEdges", u"BindingEdge_MFP", nullptr, &kPlain, Booklet6Up, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, nBinding), 4},
        BindCase{"BindingShiftInInches", u"BindShift_Front", nullptr, &kPlain,
                 [](OEMDEV& s) { s.byBindingUnit = 1; }, -1, 0, Where::kOemDev, offsetof(OEMDEV, nBindingUp_Inch), 5},
        BindCase{"SpineWidthInMillimetres", u"PBSpinWidth", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, nPBSpinWidth), 5},
        BindCase{"TreeDomainWithoutItsSwitch", u"TreeDomainName", nullptr, &kPlain, Nothing, -1, 0, Where::kUnbound,
                 0, 0},
        BindCase{"SelectColorWithoutTwoColours", u"SelectColor_RB", u"Grayscale", &kPlain, Nothing, -1, 0,
                 Where::kOemDev, offsetof(OEMDEV, nColorMode), 4},
        BindCase{"SelectColorNeedsTwoColours", u"SelectColor", nullptr, &kPlain, Nothing, -1, 0, Where::kUnbound, 0,
                 0},
        BindCase{"WatermarkColour", u"WM_Color", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, WmkInfo.crColor), 10},
        BindCase{"PresentationOverlay", u"OverlayForPPT", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, bPPTRmvWhiteBkg), 3},
        BindCase{"SeparatorTray", u"SeparatePageTray", nullptr, &kPlain, Nothing, -1, 0, Where::kOemDev,
                 offsetof(OEMDEV, CoverPrinter.nSeparatorTray), 5},
        BindCase{"EmfSpoolingInDevOption", u"EMFSpool", nullptr, &kPlain, Nothing, 0, 0, Where::kDevOption,
                 offsetof(DevOption, EMFSpool), 5},
        BindCase{"AddressChoiceInDevOption", u"DestCustomize", nullptr, &kPlain, Nothing, -1, 0,
                 Where::kDevOption, offsetof(DevOption, CustomAcquisition), 4},
        BindCase{"CustomPaperWidthOutsideItsDialog", u"Paper_Width", nullptr, &kPlain, Nothing, -1, 0,
                 Where::kUnbound, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A pass for one device option binds nothing of OEMDEV, whatever the row.
TEST(FeatureBindingPass, OneOptionPassBindsOnlyDevOption) {
  dproctest::Fixture file(ModelSource(kDetail));
  ModuleDeviceModel() = BuildDeviceModel(file.get());
  ASSERT_NE(ModuleDeviceModel(), nullptr);
  // These rows belong to the test and not to the module, and they are built without a device
  // option list, so the bound rows counted below come from the description table alone.
  FeatureRecord* rows = BuildFeatureRecords(FeatureDescriptions(), nullptr);
  ASSERT_NE(rows, nullptr);
  OEMDEV settings{};
  DevOption options{};
  // Any index other than -1 makes this a single pass. The media switch is on in the model, yet no
  // row may end up in the settings.
  BindFeaturesToDMode(nullptr, 0, 3, rows, &settings, &options, nullptr);
  const auto* begin = reinterpret_cast<const BYTE*>(&options);
  int bound = 0;
  // The row array ends at a row with an empty feature name.
  for (const FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (row->pValue == nullptr) continue;
    const auto* value = static_cast<const BYTE*>(row->pValue);
    EXPECT_TRUE(value >= begin && value < begin + sizeof(DevOption)) << dproctest::Narrow(row->szFeature);
    ++bound;
  }
  EXPECT_EQ(bound, 9);  // the Settings page switches; "DestCustomize" has two radio rows
  delete[] rows;
  FreeDeviceModel();
}

// Each device option binds to its choice in DevOption; DevOption has 64, so
// a model with 70 options binds only the first 64.
TEST(FeatureBindingPass, DeviceOptionsBeyondTheSixtyFourthStayUnbound) {
  dproctest::Fixture file(ModelSource(kPlain));
  ModuleDeviceModel() = BuildDeviceModel(file.get());
  // The last of the 71 entries stays zeroed, and its empty keyword ends the list after the 70
  // options.
  std::vector<DeviceOptionRow> list(71);
  for (int i = 0; i < 70; ++i) {
    list[i].nSize = sizeof(DeviceOptionRow);
    std::snprintf(list[i].szKeyword, sizeof(list[i].szKeyword), "DevOption%02d", i);
    list[i].nIndex = i;
  }
  // The module only borrows the vector's storage, so the pointer is cleared again before the
  // vector goes out of scope.
  ModuleDeviceOptionList() = list.data();
  FeatureRecord* rows = BuildFeatureRecords(FeatureDescriptions(), list.data());
  ASSERT_NE(rows, nullptr);
  // The "OptionSetting" row is replaced by the 70 option rows, hence one less and 70 more.
  EXPECT_EQ(FeatureRowCount(rows), kFeatureDescriptionCount - 1 + 70);
  OEMDEV settings{};
  DevOption options{};
  BindFeaturesToDMode(nullptr, 0, -1, rows, &settings, &options, nullptr);
  int option_rows = 0;
  for (const FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    if (!row->bDeviceOption) continue;
    // Option rows keep the order of the list, so the running count is also the index into Option:
    // rows 0 to 63 bind to their own entry, and rows 64 to 69 must have no value.
    if (option_rows < DEVOPTION_MAX_OPTIONS) {
      EXPECT_EQ(row->pValue, &options.Option[option_rows]) << option_rows;
      EXPECT_EQ(row->nWidth, 8);
      EXPECT_EQ(row->bDeviceSetting, 1);
    } else {
      EXPECT_EQ(row->pValue, nullptr) << option_rows;
    }
    ++option_rows;
  }
  // Shows that the loop really met all 70 rows, including the six beyond the limit.
  EXPECT_EQ(option_rows, 70);
  ModuleDeviceOptionList() = nullptr;
  delete[] rows;
  FreeDeviceModel();
}

}  // namespace
