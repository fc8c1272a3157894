// Media-type lists, the device option list and the device defaults over
// compiled fixtures and the sample model.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <vx/device_lists.h>

#include "../../dproc/dproc_test_support.h"

namespace {

using Rows = std::vector<std::tuple<std::string, LONG, std::string>>;

// A bare pointer carries no length, so the list must close with an entry that OptionIsRow rejects.
// A null list gives no rows, which lets a test compare a missing list without a check of its own.
Rows RowsOf(const OptionEntry* list) {
  Rows rows;
  for (const OptionEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    rows.emplace_back(row->head.szKeyword, row->head.nValue, dproctest::Narrow(row->szDisplay));
  return rows;
}

// The paper, tray and option sections feed the device model; the "MediaTypeList_" sections supply
// names for the finished lists. Weight and hole have no names section, and the model gets no
// colours, so a list can be tested with either of its two sources missing.
constexpr char kMediaSource[] = R"(vpd container
section "PaperSize" paper
  item "A4" display="A4" value=9 width=2100 length=2970
  item "Letter" display="Letter" value=1 width=2159 length=2794
section "MediaType" intray
  item "MediaPlain" display="Plain" value=1
section "MediaWeight" options
  item "W1" display="Light" value=1
section "MediaPrePunched" options
  item "PunchedOff" display="No" value=0
section "MediaTypeList_Orient" strings
  item "MediaTypeList_Landscape" display="Landscape"
  item "MediaTypeList_Orient_Unknown" display="?"
  item "MediaTypeList_Portrait"
section "MediaTypeList_Size" strings
  item "mediatypelist_size_unknown" display="Other size"
section "MediaTypeList_Type" strings
  item "MediaTypeList_Type_Unknown"
section "MediaTypeList_Color" strings
  item "MediaTypeList_Color_Unknown" display="Other colour"
)";

TEST(MediaTypeLists, RowsAndCatchAllRows) {
  dproctest::Fixture file(kMediaSource);
  // The model comes first because the lists take their ordinary rows from it, such as "A4" with
  // value 9, while the file adds the rows for orientation and the catch-alls.
  DeviceModel* model = BuildDeviceModel(file.get());
  ASSERT_NE(model, nullptr);
  vx::MediaTypeLists* lists = vx::BuildMediaTypeLists(file.get(), model);
  ASSERT_NE(lists, nullptr);
  using vx::MediaTypeList;
  // A catch-all row follows the model's rows and has value -1. Its key has a fixed spelling even
  // where the file writes it in lower case, as the size list shows. In the orientation list
  // "MediaTypeList_Portrait" has no display text and drops out, so two of the three items remain.
  const struct {
    MediaTypeList list;
    Rows rows;
  } cases[] = {
      {vx::kMediaSize,
       {{"A4", 9, "A4"}, {"Letter", 1, "Letter"}, {"MediaTypeList_Size_Unknown", -1, "Other size"}}},
      // Present rows packed in their fixed order; a row without a name is left out.
      {vx::kMediaOrientation, {{"MediaTypeList_Landscape", 2, "Landscape"},
                                      {"MediaTypeList_Orient_Unknown", -1, "?"}}},
      {vx::kMediaType, {{"MediaPlain", 1, "Plain"}}},  // catch-all without a name
      {vx::kMediaWeight, {{"W1", 1, "Light"}}},        // no names section
      {vx::kMediaColor, {{"MediaTypeList_Color_Unknown", -1, "Other colour"}}},  // no model list
      {vx::kMediaHole, {{"PunchedOff", 0, "No"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(RowsOf(lists->lists[c.list]), c.rows) << c.list;
  vx::FreeMediaTypeLists(lists);
  // Null has to be accepted, so a caller can pass on the result of a build that gave no lists.
  vx::FreeMediaTypeLists(nullptr);
  FreeDeviceModel(model);
}

TEST(MediaTypeLists, HoleCatchAllIs255) {
  dproctest::Fixture file(R"(vpd container
section "MediaTypeList_Hole" strings
  item "MediaTypeList_Hole_Unknown" display="Other"
)");
  DeviceModel* model = BuildDeviceModel(file.get());
  vx::MediaTypeLists* lists = vx::BuildMediaTypeLists(file.get(), model);
  ASSERT_NE(lists, nullptr);
  // The model has no hole list here, so the catch-all stands alone. Its value is 255, not the -1
  // that the size, orientation and colour lists use.
  EXPECT_EQ(RowsOf(lists->lists[vx::kMediaHole]), (Rows{{"MediaTypeList_Hole_Unknown", 255, "Other"}}));
  vx::FreeMediaTypeLists(lists);
  FreeDeviceModel(model);
}

// The count includes "DevUserAuthentication" as the first option, which is why the loops start at
// 1: OptionSource(70, false) ends with "Opt69". An option needs its item in "DeviceOption" and a
// section of its own with its values.
std::string OptionSource(int options, bool interim) {
  std::string s = "vpd container\n";
  if (interim) s += "section \"FeatureSetting\" records 32 32\n  record \"InterimAuthenticSetting\" \"Enable\"\n";
  s += "section \"DeviceOption\" strings\n  item \"DevUserAuthentication\" display=\"Authentication\"\n";
  for (int i = 1; i < options; ++i) s += "  item \"Opt" + std::to_string(i) + "\"\n";
  s += "section \"DevUserAuthentication\" strings\n  item \"DevUserAuthentic_Dis\" display=\"Off\"\n"
       "  item \"DevUserAuthentic_InterSV\" display=\"Server\"\n  item \"DevUserAuthentic_Engin\" display=\"Device\"\n"
       "  default \"DevUserAuthentic_Engin\"\n";
  for (int i = 1; i < options; ++i)
    s += "section \"Opt" + std::to_string(i) + "\" strings\n  item \"V0\"\n  item \"V1\"\n  default \"V1\"\n";
  return s;
}

TEST(DeviceOptionList, ServerChoiceNeedsInterimAuthentication) {
  // Without the interim setting the server row is left out and the rows behind it are renumbered:
  // "DevUserAuthentic_Engin" drops from 2 to 1.
  for (bool interim : {false, true}) {
    dproctest::Fixture file(OptionSource(1, interim));
    DeviceModel* model = BuildDeviceModel(file.get());
    DevOption defaults{};
    vx::DeviceOptionRow* list = vx::BuildDeviceOptionList(file.get(), model, &defaults);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list[0].szKeyword), "DevUserAuthentication");
    EXPECT_EQ(list[0].nSize, 152);
    EXPECT_EQ(dproctest::Narrow(list[0].szDisplay), "Authentication");
    const Rows expected = interim ? Rows{{"DevUserAuthentic_Dis", 0, "Off"}, {"DevUserAuthentic_InterSV", 1, "Server"},
                                         {"DevUserAuthentic_Engin", 2, "Device"}}
                                  : Rows{{"DevUserAuthentic_Dis", 0, "Off"}, {"DevUserAuthentic_Engin", 1, "Device"}};
    EXPECT_EQ(RowsOf(list[0].pValues), expected);
    // The stored default is the row's number in the finished list, not in the file. It has to move
    // together with the renumbered rows, or it would select the wrong value.
    EXPECT_EQ(defaults.Option[0], interim ? 2u : 1u);
    EXPECT_EQ(defaults.OptionCount, 1);
    // The end row has an empty keyword but still carries its size.
    EXPECT_EQ(list[1].nSize, 152);
    EXPECT_EQ(list[1].szKeyword[0], 0);
    vx::FreeDeviceOptionList(list);
    FreeDeviceModel(model);
  }
}

TEST(DeviceOptionList, SeventyOptionsCountSixtyFour) {
  dproctest::Fixture file(OptionSource(70, false));
  DeviceModel* model = BuildDeviceModel(file.get());
  DevOption defaults{};
  vx::DeviceOptionRow* list = vx::BuildDeviceOptionList(file.get(), model, &defaults);
  ASSERT_NE(list, nullptr);
  // The list itself is not cut: its last row is the seventieth option, at index 69. The limit of
  // 64 applies to the defaults, whose last used index is 63.
  EXPECT_EQ(std::string(list[69].szKeyword), "Opt69");
  EXPECT_EQ(list[69].nIndex, 69);
  EXPECT_EQ(defaults.OptionCount, 64);
  EXPECT_EQ(defaults.Option[63], 1u);  // each option's default "V1"
  vx::FreeDeviceOptionList(list);
  FreeDeviceModel(model);
}

TEST(DeviceOptionList, MissingSectionsGiveNoList) {
  // The first source has no "DeviceOption" section; the second lists an option whose own section
  // is missing. Both give no list.
  const char* sources[] = {"vpd container\n",
                           "vpd container\nsection \"DeviceOption\" strings\n  item \"DevMissing\"\n"};
  for (const char* source : sources) {
    dproctest::Fixture file(source);
    DeviceModel* model = BuildDeviceModel(file.get());
    DevOption defaults{};
    // Starting from non-zero values shows that the defaults are cleared even when no list comes
    // back.
    defaults.OptionCount = 5;
    defaults.Option[0] = 3;
    EXPECT_EQ(vx::BuildDeviceOptionList(file.get(), model, &defaults), nullptr);
    EXPECT_EQ(defaults.OptionCount, 0);
    EXPECT_EQ(defaults.Option[0], 0u);
    FreeDeviceModel(model);
  }
}

TEST(DeviceDefaults, TrayMediaAndSwitchesOfTheSampleModel) {
  // The lambda is called on the spot and returns the sample's source text, which the fixture
  // compiles. The empty braces stand for the end-of-stream iterator.
  dproctest::Fixture file([] {
    std::ifstream in(std::string(VX_SOURCE_DIR) + "/data/VORMEX_D.vpds");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  DevOption d{};
  // The value is set beforehand because a zeroed tray could not show whether a default of 0 was
  // skipped or written.
  d.TrayMedia[3].PaperPrePunched = 7;
  vx::ApplyDeviceDefaults(file.get(), "Letter", &d);
  // The paper size given by name, "Letter", arrives in the trays as its number 1.
  for (const TrayMediaEntry& tray : d.TrayMedia) {
    EXPECT_EQ(tray.PaperSize, 1);
    EXPECT_EQ(tray.PaperType, 1);
    EXPECT_EQ(tray.PaperWeight, 1);
    EXPECT_EQ(tray.PaperColor, 1);
  }
  EXPECT_EQ(d.TrayMedia[3].PaperPrePunched, 7);  // a default of 0 leaves the tray alone
  EXPECT_EQ(d.AutoAcquisition, 1);
  EXPECT_EQ(d.EMFSpool, 0);
  EXPECT_EQ(d.nEncryptionKey, 0);
}

}  // namespace
