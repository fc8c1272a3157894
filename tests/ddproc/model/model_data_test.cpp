// VORMEX_D's model data over compiled fixtures: the colour choice tables,
// the destination tables, the column titles, the device defaults and this
// module's form of the model loader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <vx/default_settings.h>
#include <vx/device_model.h>
#include <vx/model_lists.h>

#include <ddproc/colour_tables.h>
#include <ddproc/model_data.h>
#include <ddproc/string_sets.h>

#include "dproc_test_support.h"

namespace {

using namespace vx::ddproc;
using Rows = std::vector<std::tuple<std::string, LONG, std::string>>;

// The rows up to the end row; the table must keep one.
template <size_t N>
Rows RowsOf(const OptionEntry (&table)[N]) {
  // Copies each row as keyword, value and narrowed display text, so a whole table can be compared
  // with a braced list in one expectation. Icon and mark are checked here and stay out of the
  // tuple, which means a wrong one fails in every test that reads the table.
  Rows rows;
  size_t i = 0;
  // The bound is tested before OptionIsRow reads the head, so a table filled to its last element
  // is not read past. In that case i ends equal to N and the expectation after the loop fails.
  for (; i < N && OptionIsRow(&table[i].head); ++i) {
    EXPECT_EQ(table[i].head.sIcon, kOptionDefaultIcon) << table[i].head.szKeyword;
    EXPECT_EQ(table[i].head.nMark, 0) << table[i].head.szKeyword;
    rows.emplace_back(table[i].head.szKeyword, table[i].head.nValue, dproctest::Narrow(table[i].szDisplay));
  }
  EXPECT_LT(i, N) << "no end row";
  return rows;
}

// The expectations depend on what is absent as much as on what is listed. There is no
// Graph_RGBProf, Img_RGBProf or Graph_Halftone section, several items have no display text, and
// some keywords differ from the built-in spelling in letter case only. Renaming or adding a
// section changes the result of more than one case below.
constexpr char kTables[] = R"(vpd container
section "Text_RGBProf" strings
  item "Text_DeviceRGB" display="Device"
  item "text_srgb" display="Standard"
  item "Text_AdobeRGB1998"
  item "Text_sRGBx"
  item "Text_BlueAdjust"
section "Text_RGBGray" strings
  item "Text_BlackOnly"
  item "Text_4Color"
  item "Text_BandG"
  item "Text_BandG"
  item "Text_4Color"
section "SimulationProf" strings
  item "Simu_DIC" display="DIC"
  item "Simu_None"
section "Text_Destination" strings
  item "text_destauto" display="Automatic"
  item "Text_DestAuto" display="Second"
section "Img_Destination" strings
  item "Img_DestOther" display="Other"
  item "Img_DestAuto" display="Automatic"
section "Graph_Destination" strings
  item "Graph_DestAuto"
section "Dlg_PaperSourceTraySetting" strings
  item "mediatypelist_tray" display="Paper Source"
  item "MediaTypeList_Hole" display="Punching"
  item "MediaType_Size" display="Size:"
  item "MediaTypeList_Color"
)";

// Both loaders work on one ColourTables after a single reset, the choice tables first and the
// destinations second. The short and the full profile table come from the same section: of the
// five Text_RGBProf items the short one keeps the first two and the full one keeps them all.
TEST(ColourTables, LoadedFromTheirSectionsWithTheirCapacities) {
  dproctest::Fixture file(kTables);
  ColourTables tables;
  ResetColourTables(&tables);
  LoadColourChoiceTables(file.get(), &tables);
  LoadDestinationTables(file.get(), &tables);
  // In profShort, profLong and colourDestination index 0 is text, 1 is image and 2 is graphics. A
  // keyword outside the known ones still gets a row with value 0, as Text_sRGBx does, while an
  // unknown first keyword leaves a destination table empty.
  const struct {
    const char* name;
    Rows got;
    Rows expected;
  } cases[] = {
      // Map values by the text column: case ignored, length equal.
      {"Text_RGBProf short", RowsOf(tables.profShort[0]), {{"Text_DeviceRGB", 0, "Device"}, {"text_srgb", 1, "Standard"}}},
      {"Text_RGBProf full", RowsOf(tables.profLong[0]),
       {{"Text_DeviceRGB", 0, "Device"}, {"text_srgb", 1, "Standard"}, {"Text_AdobeRGB1998", 128, ""},
        {"Text_sRGBx", 0, ""}, {"Text_BlueAdjust", 141, ""}}},
      // Three choices: the fourth and fifth items are cut.
      {"Text_RGBGray", RowsOf(tables.gray[0]), {{"Text_BlackOnly", 2, ""}, {"Text_4Color", 0, ""}, {"Text_BandG", 1, ""}}},
      {"SimulationProf (positions)", RowsOf(tables.simulation), {{"Simu_DIC", 0, "DIC"}, {"Simu_None", 1, ""}}},
      // No "Graph_RGBProf": both graphics tables are empty.
      {"Graph_RGBProf short", RowsOf(tables.profShort[2]), {}},
      {"Graph_RGBProf full", RowsOf(tables.profLong[2]), {}},
      // Built-in where the section is missing.
      {"Graph_Halftone", RowsOf(tables.graphHalftone),
       {{"Graph_HalftoneText", 3, "Same as Text Setting"}, {"Graph_HalftoneImage", 4, "Same as Image Setting"},
        {"Graph_UltraDetail", 0, "UltraDetail"}, {"Graph_Detail", 1, "Detail"}, {"Graph_Smooth", 2, "Smooth"}}},
      {"Img_RGBProf short", RowsOf(tables.profShort[1]), {{"Img_DeviceRGB", 0, ""}, {"Img_sRGB", 1, ""}}},
      // Destinations: the built-in row's keyword and value, one choice.
      {"Text_Destination", RowsOf(tables.colourDestination[0]), {{"Text_DestAuto", 0, "Automatic"}}},
      {"Img_Destination (unknown first keyword)", RowsOf(tables.colourDestination[1]), {}},
      {"Graph_Destination", RowsOf(tables.colourDestination[2]), {{"Graph_DestAuto", 0, ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  // The built-in full table holds every profile keyword of its column.
  const Rows image = RowsOf(tables.profLong[1]);
  // The size is asserted, not just expected, because rows 2 and 15 are read next and row 15 exists
  // only when all 16 are there.
  ASSERT_EQ(image.size(), 16u);
  EXPECT_EQ(image[2], (std::make_tuple(std::string("Img_AdobeRGB1998"), LONG(128), std::string())));
  EXPECT_EQ(image[15], (std::make_tuple(std::string("Img_BlueAdjust"), LONG(141), std::string())));
  // RowsOf stops at the end row without looking at its value, so the value of the empty graphics
  // table's end row is checked directly.
  EXPECT_EQ(tables.profLong[2][0].head.nValue, 0);
}

// The keyword has 5 + 40 = 45 characters and keeps 31; the display name has 60 and keeps 47.
// RowsOf reads the keyword as a zero-terminated string, so the cut must leave a terminator in the
// field. The made-up keyword matches no known one and gets the value 0.
TEST(ColourTables, AKeywordAndDisplayNameAreCutToTheirFields) {
  const std::string keyword = "Text_" + std::string(40, 'k');
  const std::string display(60, 'd');
  dproctest::Fixture file("vpd container\nsection \"Text_Halftone\" strings\n  item \"" + keyword + "\" display=\"" +
                          display + "\"\n");
  ColourTables tables;
  ResetColourTables(&tables);
  LoadColourChoiceTables(file.get(), &tables);
  EXPECT_EQ(RowsOf(tables.textHalftone), (Rows{{keyword.substr(0, 31), 0, display.substr(0, 47)}}));
}

// An entry renames a column only when its keyword equals the column's key with case ignored and it
// has a display text. So mediatypelist_tray turns "Tray" into "Paper Source" under the key's own
// spelling, and MediaTypeList_Color without a display keeps "Color". MediaType_Size is no column
// key: the column stays "Size", and "Size:" is found in the string set instead.
TEST(ColumnTitles, RenamedByTheEntriesWithoutAControl) {
  dproctest::Fixture file(kTables);
  // Titles and string sets are shared by the whole module, so the test resets them before loading
  // and again at the end, where the first title must be back to "Tray".
  ResetStringSets();
  LoadPaperSourceTrayStrings(file.get());
  std::vector<std::string> titles;
  for (const MediaTypeColumnTitle* row = MediaTypeColumnTitles(); row->szKey[0] != 0; ++row) {
    // The buffer starts as zeros and only the field's own bytes are copied into it, so Narrow
    // finds a terminator even when a title fills szTitle completely. It must stay longer than
    // szTitle.
    WCHAR title[49] = {};
    std::memcpy(title, row->szTitle, sizeof(row->szTitle));
    titles.push_back(std::string(row->szKey) + "=" + dproctest::Narrow(title));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"MediaTypeList_Tray=Paper Source", "MediaTypeList_Size=Size",
                                              "MediaTypeList_Orient=Orientation", "MediaTypeList_Type=Type",
                                              "MediaTypeList_Weight=Weight", "MediaTypeList_Color=Color",
                                              "MediaTypeList_Hole=Punching"}));
  EXPECT_EQ(dproctest::Narrow(vx::FindDispString(PaperSourceTrayStrings(), "MediaType_Size")->szText), "Size:");
  ResetStringSets();
  EXPECT_EQ(dproctest::Narrow(MediaTypeColumnTitles()[0].szTitle), "Tray");
}

// Trays already holding paper 9, type 2, weight 3, colour 4, punching 1.
void FillTrays(DevOption* d) {
  *d = DevOption{};
  // Every tray gets the same non-zero values, so a field that was left alone can be told from one
  // that was overwritten with 0.
  for (TrayMediaEntry& tray : d->TrayMedia) {
    tray.PaperSize = 9, tray.PaperType = 2, tray.PaperWeight = 3, tray.PaperColor = 4, tray.PaperPrePunched = 1;
    tray.PaperDir = 2;
  }
}

// A tray field changes only when its section's default is not 0. PaperSize names "Custom", value
// 0, so 9 stays; MediaWeight names "Heavy", so 3 becomes 5; colour has no section and stays 4.
// AutoAcquisition names no default and takes its only item, 1. EncryptionKey follows another rule:
// its 0 is stored over the 3.
TEST(DeviceDefaults, ZeroDefaultsLeaveTheTrays) {
  dproctest::Fixture file(R"(vpd container
section "PaperSize" paper
  default "Custom"
  item "A3" value=8 width=2970 length=4200
  item "Custom" value=0 width=1000 length=1000
section "MediaType" options
  item "MediaUnknown" value=0
section "MediaWeight" options
  default "Heavy"
  item "Light" value=1
  item "Heavy" value=5
section "MediaPrePunched" options
  item "Off" value=0
section "AutoAcquisition" options
  item "On" value=1
section "EncryptionKey" options
  item "Off" value=0
)");
  // LoadDeviceDefaults takes only the file and writes into the module's shared defaults, so d has
  // to be a reference to them; a copy would never see the result.
  DevOption& d = vx::ModuleDefaults().devoption;
  FillTrays(&d);
  // These two are set after FillTrays, which clears the whole block first.
  d.EMFSpool = 7;
  d.nEncryptionKey = 3;
  LoadDeviceDefaults(file.get());
  for (const TrayMediaEntry& tray : d.TrayMedia) {
    EXPECT_EQ(std::make_tuple(tray.PaperSize, tray.PaperType, tray.PaperWeight, tray.PaperColor, tray.PaperPrePunched,
                              tray.PaperDir),
              std::make_tuple(SHORT(9), SHORT(2), SHORT(5), SHORT(4), BYTE(1), SHORT(2)));
  }
  EXPECT_EQ(d.AutoAcquisition, 1);
  EXPECT_EQ(d.EMFSpool, 7);        // no section: as it was
  EXPECT_EQ(d.nEncryptionKey, 0);  // the section's default, 0 included
}

// The keyword alone gives the number, not the horizontal or vertical value. "Reso_x1200" skips the
// x and gives 1200, "Reso_-300" loses its sign and gives 300, "Reso_ 150dpi" stops at the d.
// "Reso_abc" has no digits and "Reso" has no sixth character, so both give 0.
TEST(ModelLoader, ResolutionAndBindingEdgeFollowEachModulesRule) {
  dproctest::Fixture file(R"(vpd container
section "Resolution" resolution
  item "Reso_600" horizontal=600 vertical=600 third=1
  item "Reso_x1200" horizontal=1200 vertical=1200 third=2
  item "Reso_-300" horizontal=300 vertical=300 third=3
  item "Reso_ 150dpi" horizontal=150 vertical=150 third=4
  item "Reso_abc" horizontal=75 vertical=75 third=5
  item "Reso" horizontal=75 vertical=75 third=6
section "BindingEdge_MFP" strings
  item "AutoBinding"
  item "LeftBinding"
  item "TopBinding"
  item "Unknown"
)");
  // The hosts differ in the binding edge only: one maps the three known keywords to 14, 15 and 17
  // and the unknown one to 0, the other gives 0 for all four.
  const struct {
    const char* module;
    DeviceModelHost host;
    std::vector<SHORT> numbers;
    std::vector<LONG> edges;
  } cases[] = {
      // The Resolution number is the same in both: the first run of digits at
      // or after the sixth character.
      {"VORMEX_U", CurrentModelHost(), {600, 1200, 300, 150, 0, 0}, {14, 15, 17, 0}},
      {"VORMEX_D", ModelHost(), {600, 1200, 300, 150, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The in-tray table lives outside the model, so it is reset for each host and the second build
    // does not start from what the first one left.
    ResetInTrayTable();
    DeviceModel* model = BuildDeviceModel(file.get(), c.host);
    ASSERT_NE(model, nullptr);
    std::vector<SHORT> numbers;
    // The model's lists carry no count; a row for which OptionIsRow is false ends them.
    for (const ResolutionEntry* row = model->pResolution; OptionIsRow(&row->head); ++row) numbers.push_back(row->sKeywordNumber);
    std::vector<LONG> edges;
    for (const OptionEntry* row = model->pBindingEdgeMFP; OptionIsRow(&row->head); ++row) edges.push_back(row->head.nValue);
    EXPECT_EQ(numbers, c.numbers) << c.module;
    EXPECT_EQ(edges, c.edges) << c.module;
    // The caller owns the model. It can be freed here because the numbers and edges were copied
    // into vectors before.
    FreeDeviceModel(model);
  }
}

}  // namespace
