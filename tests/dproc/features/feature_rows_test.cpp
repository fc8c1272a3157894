// Feature rows built from the description table and the sample model's
// device options: one row per description row with "OptionSetting" replaced
// by the options, their choice lists, anchors and remembered row numbers;
// finding rows by name; and the binding-edge list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <vx/device_model.h>

#include <vx/default_settings.h>
#include <dproc/feature_table.h>
#include <vx/static_choice_lists.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;

// A pointer of a packed record, by value (a reference to it would be
// misaligned).
const void* Value(const void* pointer) { return pointer; }

// Loads the sample model and its device options into the module state, where the row builder and
// the lookups find them. The rows are not built here, because some tests change the model or the
// descriptions first.
class FeatureRows : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_D.VPD");
    VpdFile* file = VpdOpen(path.c_str());
    ASSERT_NE(file, nullptr);
    ModuleDeviceModel() = BuildDeviceModel(file);
    ASSERT_NE(ModuleDeviceModel(), nullptr);
    // The list builder needs a DevOption to work with; the tests have no use for its contents
    // afterwards.
    DevOption defaults{};
    ModuleDeviceOptionList() = BuildDeviceOptionList(file, ModuleDeviceModel(), &defaults);
    // The model and the option list are used long after this, so neither depends on the open file.
    // Closing before the check below also closes it when building the list failed.
    VpdClose(file);
    ASSERT_NE(ModuleDeviceOptionList(), nullptr);
  }
  void TearDown() override {
    // The rows go first: their choice lists point into the option list and the model freed below.
    FreeFeatureRecords();
    FreeDeviceOptionList(ModuleDeviceOptionList());
    ModuleDeviceOptionList() = nullptr;
    FreeDeviceModel();
    // SetBindingEdgeList writes the list name into the description table, so without this reset a
    // later test would build its edge row under the name left behind here.
    ResetFeatureDescriptions();
    ResetFeatureRowNumbers();
  }
  // Counts up to the entry with an empty keyword that ends the list.
  static int OptionCount() {
    int n = 0;
    while (ModuleDeviceOptionList()[n].szKeyword[0] != 0) ++n;
    return n;
  }
  // Without an option this gives the first row of the feature. The model is passed along because
  // its four-edge switch changes which names the edge row answers to.
  static LONG Find(const char16_t* feature, const char16_t* option = nullptr) {
    return FindFeatureRow(ModuleFeatureRecords(), feature, option, ModuleDeviceModel());
  }
};

// The description rows the feature table is specified by, and its shape:
// radio rows name their option, other rows none, and no feature twice but
// the department password of the department dialog.
TEST(FeatureDescriptionTable, TellingRowsAndShape) {
  struct Telling {
    const char* feature;
    const char* option;
    std::vector<LONG> dialogs;
    LONG control;
    LONG kind;
    std::vector<LONG> labels;
    LONG anchor;
  };
  const Telling telling[] = {
      {"Orientation", "Portrait", {100}, 1020, kFeatureRadio, {1063}, 0},
      {"Copies", "", {100}, 1011, kFeatureEdit, {1012, 1064, 1126, 2260}, 0},
      {"MediaType", "", {100, 130, 164}, 1003, kFeatureCombo, {1005}, 1108},
      {"MediaType_Tray1", "", {130, 164}, 1003, kFeatureCombo, {1005}, 0},
      {"PaperOption1", "", {100}, 1193, kFeatureCheck, {}, 1195},
      {"Nup_op", "", {101, 116}, 1025, kFeatureCombo, {1022}, 1112},
      {"BindingEdge", "", {101}, 1046, kFeatureCombo, {1049}, 2224},
      {"Staple", "", {110}, 1026, kFeatureCheck, {1047}, 2197},
      {"Watermark_op", "", {104}, 1280, kFeatureList, {}, 0},
      {"OptionSetting", "", {102}, 1081, kFeatureCombo, {1079}, 2502},
      {"ColAdj_Brightness", "", {146, 147, 197}, 1453, kFeatureEdit, {1454, 1455, 1452, 1733, 1456, 1457}, 2231},
      {"EMFSpool", "", {107, 157}, 2266, kFeatureCheck, {}, 2503},
  };
  // Taking the array by reference keeps its length, so the loop can run over the slots and a
  // completely filled array needs no closing zero. Slots 100, 0, 0 give {100}.
  auto ids = [](const LONG (&slots)[kFeatureIdSlots]) {
    std::vector<LONG> out;
    for (LONG id : slots) {
      if (id == 0) break;
      out.push_back(id);
    }
    return out;
  };
  const FeatureDescription* table = FeatureDescriptions();
  for (const Telling& t : telling) {
    const FeatureDescription* row = table;
    // Both names have to match exactly, since radio features share the feature name. The search
    // stops at the empty end row, which the check after it reports as a missing row.
    while (row->szFeature[0] != 0 && (std::string(row->szFeature) != t.feature || std::string(row->szOption) != t.option))
      ++row;
    ASSERT_NE(row->szFeature[0], 0) << t.feature;
    EXPECT_EQ(ids(row->nDialogs), t.dialogs) << t.feature;
    EXPECT_EQ(row->nControl, t.control) << t.feature;
    EXPECT_EQ(row->nKind, t.kind) << t.feature;
    EXPECT_EQ(ids(row->nLabels), t.labels) << t.feature;
    EXPECT_EQ(row->nAnchor, t.anchor) << t.feature;
  }
  std::set<std::string> seen;
  int rows = 0;
  for (const FeatureDescription* row = table; row->szFeature[0] != 0; ++row, ++rows) {
    // Compares two truth values, so it fails both for a radio row without an option and for any
    // other row that names one.
    EXPECT_EQ(row->nKind == kFeatureRadio, row->szOption[0] != 0) << row->szFeature;
    EXPECT_EQ(row->bDynamic, 0) << row->szFeature;
    // The key joins both names, as in "Orientation/Portrait", so the buttons of one radio feature
    // do not count as repeats. The insert reports false for a key seen before.
    const bool first = seen.insert(std::string(row->szFeature) + "/" + row->szOption).second;
    EXPECT_TRUE(first || std::string(row->szFeature) == "DepartmentPassword") << row->szFeature;
  }
  // The closing empty row is not part of the count.
  EXPECT_EQ(rows, kFeatureDescriptionCount);
}

TEST_F(FeatureRows, OptionSettingBecomesOneRowPerDeviceOption) {
  BuildModuleFeatureRecords();
  const FeatureRecord* rows = ModuleFeatureRecords();
  ASSERT_NE(rows, nullptr);
  const int options = OptionCount();
  ASSERT_GT(options, 0);
  EXPECT_EQ(FeatureRowCount(rows), kFeatureDescriptionCount - 1 + options);

  // The option rows stand where "OptionSetting" stood, between the rows
  // around it, with the description's control and each option's values.
  const LONG before = Find(u"RefreshOption") - options;
  // "RefreshOption" is the row right after the options, so stepping back by their number finds the
  // first one: with 3 options and "RefreshOption" at row 50, they are rows 47 to 49.
  for (int i = 0; i < options; ++i) {
    const FeatureRecord& row = rows[before + i];
    EXPECT_EQ(row.bDeviceOption, 1);
    EXPECT_EQ(row.nControl, 1081);
    EXPECT_EQ(row.nAnchor, 2502);
    EXPECT_EQ(row.nDialogs[0], 102);
    // The row shares the option's value list instead of copying it, so the option list must
    // outlive the rows.
    EXPECT_EQ(row.pChoices, ModuleDeviceOptionList()[i].pValues);
    EXPECT_EQ(dproctest::Narrow(row.szFeature), std::string(ModuleDeviceOptionList()[i].szKeyword));
  }
  // The placeholder itself must be gone, or the dialog control would have a row that stands for no
  // option.
  EXPECT_EQ(Find(u"OptionSetting"), -1);
  // Freshly built rows have no pending choice and no value; the value pointer is set later by
  // BindFeaturesToDMode.
  for (const FeatureRecord* row = rows; row->szFeature[0] != 0; ++row) {
    EXPECT_EQ(row->nPending, -1);
    EXPECT_EQ(row->pValue, nullptr);
  }
}

TEST_F(FeatureRows, ChoiceListsComeFromTheModelOrTheStaticLists) {
  BuildModuleFeatureRecords();
  const FeatureRecord* rows = ModuleFeatureRecords();
  const DeviceModel* model = ModuleDeviceModel();
  EXPECT_EQ(rows[Find(u"PaperSize")].pChoices, Value(model->pPaperSize));
  EXPECT_EQ(rows[Find(u"Staple_op")].pChoices, Value(model->pStaple));
  // The rows for single trays share the one media list of the model.
  EXPECT_EQ(rows[Find(u"MediaType_Tray3")].pChoices, Value(model->pMediaType));
  EXPECT_EQ(rows[Find(u"Nup_op")].pChoices, FindStaticChoiceList(u"Nup_op"));
  EXPECT_EQ(rows[Find(u"Staple")].pChoices, FindStaticChoiceList(u"Staple"));
  EXPECT_EQ(rows[Find(u"JobRetention")].pChoices, FindStaticChoiceList(u"JobRetention"));
  // A feature found in neither source gets a null list, so code that reads pChoices has to allow
  // for that.
  EXPECT_EQ(rows[Find(u"SetNupStyle")].pChoices, nullptr);

  // The remembered row numbers name their features.
  const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
  const std::pair<LONG, const char*> remembered[] = {
      {numbers.nPaperSize, "PaperSize"},         {numbers.nOutPaperSize, "OutPaperSize"},
      {numbers.nResolution, "Resolution"},       {numbers.nStapleOp, "Staple_op"},
      {numbers.nHolePunchOp, "HolePunch_op"},    {numbers.nUserPaperWidth, "UserPaper_Width"},
      {numbers.nUserPaperLength, "UserPaper_Length"}, {numbers.nOutUserPaperWidth, "OutUserPaper_Width"},
      {numbers.nOutUserPaperLength, "OutUserPaper_Length"}, {numbers.nColAdjSmoothing, "ColAdj_Smoothing"},
      {numbers.nHeaderFooter, "HeaderFooter"},
  };
  for (const auto& [row, name] : remembered) {
    // A number that was never set must stop the test here and not index the rows.
    ASSERT_GE(row, 0) << name;
    EXPECT_EQ(dproctest::Narrow(rows[row].szFeature), name);
  }
  // This row is checked by its control because its name changes with the binding-edge list hung on
  // it.
  ASSERT_GE(numbers.nBindingEdge, 0);
  EXPECT_EQ(rows[numbers.nBindingEdge].nControl, kBindingEdgeControl);
}

// Anchors stay only when the model has the feature's switch.
TEST_F(FeatureRows, AnchorsFollowTheModelSwitches) {
  FeatureDescription paper_option{};
  std::strcpy(paper_option.szFeature, "PaperOption1");
  paper_option.nAnchor = 1195;
  // The copies differ from the first description only in name, so any difference in the result
  // comes from the name and the model's switch.
  FeatureDescription ohp = paper_option;
  std::strcpy(ohp.szFeature, "OHPIntTray");
  FeatureDescription staple = paper_option;
  std::strcpy(staple.szFeature, "Staple");
  // The two switches are set opposite to each other and swapped below, so reading the wrong one
  // would fail in both halves.
  ModuleDeviceModel()->nPaperOption1 = 0;
  ModuleDeviceModel()->nOHPInterleave = 1;
  EXPECT_EQ(GetFeatureAnchor(paper_option), 0);
  EXPECT_EQ(GetFeatureAnchor(ohp), 1195);
  ModuleDeviceModel()->nPaperOption1 = 1;
  ModuleDeviceModel()->nOHPInterleave = 0;
  EXPECT_EQ(GetFeatureAnchor(paper_option), 1195);
  EXPECT_EQ(GetFeatureAnchor(ohp), 0);
  EXPECT_EQ(GetFeatureAnchor(staple), 1195);  // no switch decides it
}

TEST_F(FeatureRows, FindingRowsByNameAndOption) {
  BuildModuleFeatureRecords();
  const FeatureRecord* rows = ModuleFeatureRecords();
  const LONG portrait = Find(u"Orientation");
  ASSERT_GE(portrait, 0);
  EXPECT_EQ(dproctest::Narrow(rows[portrait].szOption), "Portrait");
  // Case is ignored in both names, and the Landscape row directly follows the Portrait row.
  EXPECT_EQ(Find(u"orientation", u"LANDSCAPE"), portrait + 1);
  // An empty option works like null and takes the first row.
  EXPECT_EQ(Find(u"Orientation", u""), portrait);
  EXPECT_EQ(Find(u"Orientation", u"Sideways"), -1);
  EXPECT_EQ(Find(u"Staple", u"StapleON"), Find(u"Staple"));  // a row without option fits every option
  // The whole name has to match: "Staple" is also the beginning of "Staple_op".
  EXPECT_NE(Find(u"Staple_op"), Find(u"Staple"));
  EXPECT_EQ(Find(u"NoSuchFeature"), -1);
  EXPECT_EQ(FindFeatureRow(nullptr, u"Staple", nullptr, ModuleDeviceModel()), -1);

  // On a model with four binding edges the edge row answers to its lists'
  // names; elsewhere only to the name it carries.
  ModuleDeviceModel()->nBindingEdge4 = 1;
  const LONG edge = ModuleFeatureRowNumbers().nBindingEdge;
  EXPECT_EQ(Find(u"BindingEdge_PRN_Landscape"), edge);
  EXPECT_EQ(Find(u"BindingEdge_PS"), edge);
  ModuleDeviceModel()->nBindingEdge4 = 0;
  EXPECT_EQ(Find(u"BindingEdge_PRN_Landscape"), -1);
}

TEST_F(FeatureRows, BindingEdgeListNamesTheRowAndHangsItsList) {
  // Before the rows exist only the description takes the name.
  EXPECT_TRUE(SetBindingEdgeList("bindingedge_prn_landscape"));
  // The rows copy the name from the description, so the edge row starts out in the lower case
  // given above.
  BuildModuleFeatureRecords();
  const LONG edge = ModuleFeatureRowNumbers().nBindingEdge;
  // The reference stays good through the calls below because they change this row in place and do
  // not rebuild the rows.
  FeatureRecord& row = ModuleFeatureRecords()[edge];
  EXPECT_EQ(dproctest::Narrow(row.szFeature), "bindingedge_prn_landscape");

  // "BindingEdge_PS" is a name the row can be found by on a four-edge model, but not a list that
  // can be set.
  EXPECT_FALSE(SetBindingEdgeList("BindingEdge_PS"));
  EXPECT_FALSE(SetBindingEdgeList(nullptr));
  EXPECT_TRUE(SetBindingEdgeList(kBindingEdgeMFP));
  // The row takes the spelling of the name passed in, replacing the lower-case one.
  EXPECT_EQ(dproctest::Narrow(row.szFeature), "BindingEdge_MFP");
  EXPECT_EQ(row.pChoices, Value(ModuleDeviceModel()->pBindingEdgeMFP));

  // The sample model has four edges: the sheet class picks the list.
  ASSERT_NE(ModuleDeviceModel()->nBindingEdge4, 0);
  OEMDEV settings{};
  // Orientation 2 is landscape, and with N-up off the sheet lies the same way as the page.
  settings.nOrientation = 2;
  EXPECT_TRUE(SelectBindingEdgeFeatureList(&settings));
  EXPECT_EQ(dproctest::Narrow(row.szFeature), "BindingEdge_PRN_Landscape");
  const auto* first = static_cast<const OptionHead*>(row.pChoices);
  EXPECT_EQ(std::string(first->szKeyword), "LongEdgeTop");
  // nNup is a kind and not a page count: 1 means two pages a sheet. Two landscape pages fit on a
  // portrait sheet, so the list changes although nOrientation stays 2.
  settings.bNup = 1, settings.nNup = 1;  // two pages a sheet turn the sheet
  EXPECT_TRUE(SelectBindingEdgeFeatureList(&settings));
  EXPECT_EQ(dproctest::Narrow(row.szFeature), "BindingEdge_PRN_Portrait");
  EXPECT_EQ(OptionRowCount(row.pChoices), 4);
  EXPECT_FALSE(SelectBindingEdgeFeatureList(nullptr));
}

}  // namespace
