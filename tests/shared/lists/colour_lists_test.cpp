// Colour lists, watermark faces and defaults, device settings and finisher
// positions over compiled fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <vx/colour_lists.h>
#include <vx/vpd_file.h>

#include "../../dproc/dproc_test_support.h"

namespace {

using vx::ColourLists;
using Rows = std::vector<std::tuple<std::string, LONG, std::string>>;

// Taking the array by reference makes its length N part of the type, so the walk also stops in a
// list filled to its last element without an end row.
template <size_t N>
Rows RowsOf(const OptionEntry (&list)[N]) {
  Rows rows;
  for (size_t i = 0; i < N && OptionIsRow(&list[i].head); ++i)
    rows.emplace_back(list[i].head.szKeyword, list[i].head.nValue, dproctest::Narrow(list[i].szDisplay));
  return rows;
}

// The source mixes known and unknown keys, keys in another order than their values, and sections
// that are left out on purpose. Items without a display text come out with an empty one.
constexpr char kColour[] = R"(vpd container
section "ColorSetting" strings
  item "Color_Photo" display="Photo"
  item "Color_Auto" display="Auto"
  item "Color_Disable"
  item "Color_Unknown"
section "RGBProf" strings
  item "sRGB"
  item "DeviceRGB"
section "Text_RGBProf" strings
  item "Text_sRGB" display="sRGB"
  item "Text_AdobeRGB1998"
  item "Text_BlueAdjust"
  item "Text_DeviceRGB"
section "Img_RGBProf" strings
  item "img_ProPhotoRGB"
section "Graph_RGBColorMatch" strings
  item "Graph_Match"
  item "Text_Vivid"
section "Graph_Halftone" strings
  item "Graph_Smooth"
  item "Graph_HalftoneImage"
  item "Graph_HalftoneText"
section "Img_Halftone" strings
  item "Img_HalftoneImage"
  item "Img_Detail"
section "SimulationProf" strings
  item "Simu_TOYO"
  item "Simu_None"
)";

TEST(ColourLists, BuiltListsTakeTheirValuesFromTheirColumn) {
  dproctest::Fixture file(kColour);
  ColourLists lists;
  // The built-in lists have to be in place first: the two build calls overwrite those whose
  // section exists and keep certain others, which the last cases rely on.
  vx::ResetColourLists(&lists);
  vx::BuildColorSettingList(file.get(), &lists);
  vx::BuildColourProfileLists(file.get(), &lists);
  // Values are looked up by key and do not follow the file's order: "Color_Photo" comes first but
  // has value 2. A key without a match gets 0, as "Color_Unknown" does. The same choice can differ
  // between lists, as "Graph_HalftoneImage" is 4 and "Img_HalftoneImage" is 0. In the indexed
  // lists 0 is text, 1 images and 2 graphics. The short text profile list leaves out two keys that
  // the long one has.
  const struct {
    const char* name;
    Rows got;
    Rows expected;
  } cases[] = {
      {"ColorSetting", RowsOf(lists.colorSetting),
       {{"Color_Photo", 2, "Photo"}, {"Color_Auto", 0, "Auto"}, {"Color_Disable", 9, ""}, {"Color_Unknown", 0, ""}}},
      {"RGBProf (positions)", RowsOf(lists.rgbProf), {{"sRGB", 0, ""}, {"DeviceRGB", 1, ""}}},
      {"Text_RGBProf short", RowsOf(lists.profShort[0]), {{"Text_sRGB", 1, "sRGB"}, {"Text_AdobeRGB1998", 128, ""}}},
      {"Text_RGBProf long", RowsOf(lists.profLong[0]),
       {{"Text_sRGB", 1, "sRGB"}, {"Text_AdobeRGB1998", 128, ""}, {"Text_BlueAdjust", 141, ""},
        {"Text_DeviceRGB", 0, ""}}},
      {"Img_RGBProf", RowsOf(lists.profLong[1]), {{"img_ProPhotoRGB", 140, ""}}},
      // No "Graph_RGBProf": both graphics profile lists are emptied.
      {"Graph_RGBProf short", RowsOf(lists.profShort[2]), {}},
      {"Graph_RGBProf long", RowsOf(lists.profLong[2]), {}},
      // A text key in the graphics list matches no row of its column.
      {"Graph_RGBColorMatch", RowsOf(lists.colorMatch[2]), {{"Graph_Match", 3, ""}, {"Text_Vivid", 0, ""}}},
      {"Graph_Halftone", RowsOf(lists.graphHalftone),
       {{"Graph_Smooth", 2, ""}, {"Graph_HalftoneImage", 4, ""}, {"Graph_HalftoneText", 3, ""}}},
      {"Img_Halftone", RowsOf(lists.imgHalftone), {{"Img_HalftoneImage", 0, ""}, {"Img_Detail", 1, ""}}},
      {"SimulationProf", RowsOf(lists.simulation), {{"Simu_TOYO", 0, ""}, {"Simu_None", 1, ""}}},
      // Absent sections keep the built-in lists.
      {"Text_RGBColorMatch", RowsOf(lists.colorMatch[0]),
       {{"Text_Vivid", 0, ""}, {"Text_Photographic", 1, ""}, {"Text_Proof", 2, ""}, {"Text_Match", 3, ""}}},
      {"Img_RGBProf short (built-in)", RowsOf(lists.profShort[1]), {{"img_ProPhotoRGB", 140, ""}}},
  };
  // EXPECT keeps the loop going after a mismatch, so one run reports the differing lists together,
  // by name.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(ColourLists, ListsStopAtTheirRoom) {
  std::string source = "vpd container\nsection \"Text_RGBGray\" strings\n";
  // Six items are offered to a list with room for four. The first four are kept in order, so index
  // 3 holds the item numbered 3 and the last two are dropped.
  for (int i = 0; i < 6; ++i) source += "  item \"Text_BlackOnly" + std::to_string(i) + "\"\n";
  dproctest::Fixture file(source);
  ColourLists lists;
  vx::ResetColourLists(&lists);
  vx::BuildColourProfileLists(file.get(), &lists);
  EXPECT_EQ(RowsOf(lists.gray[0]).size(), 4u);
  EXPECT_EQ(std::string(lists.gray[0][3].head.szKeyword), "Text_BlackOnly3");
}

TEST(ColourLists, DestinationListsKeepOnlyKnownEntries) {
  dproctest::Fixture file(R"(vpd container
section "Text_Destination" strings
  item "Text_DestOther" display="Other"
  item "text_destauto" display="Automatic"
section "Img_Destination" strings
  item "Img_DestAuto"
)");
  ColourLists lists;
  vx::ResetColourLists(&lists);
  // 18 bytes are the eight characters of the text and its terminator. The display text is changed
  // by hand to show later that an item without a name leaves it alone.
  std::memcpy(lists.colourDestination[1][0].szDisplay, u"Built-in", 18);
  EXPECT_TRUE(vx::LoadColorDestinationList(file.get(), 1, &lists));
  EXPECT_TRUE(vx::LoadColorDestinationList(file.get(), 2, &lists));
  // The source has no "Graph_Destination" section, and the graphics list checked at the end still
  // has its built-in entry.
  EXPECT_FALSE(vx::LoadColorDestinationList(file.get(), 4, &lists));
  EXPECT_FALSE(vx::LoadColorDestinationList(file.get(), 3, &lists));
  EXPECT_EQ(lists.colourDestination[0][0].head.szKeyword[0], 0);  // no built-in entry: left empty
  // The item stays in the second place, matching its position in the section, although the first
  // place is empty. Its keyword has the built-in spelling and not the lower case of the file; the
  // display text is the file's.
  EXPECT_EQ(std::string(lists.colourDestination[0][1].head.szKeyword), "Text_DestAuto");
  EXPECT_EQ(dproctest::Narrow(lists.colourDestination[0][1].szDisplay), "Automatic");
  EXPECT_EQ(dproctest::Narrow(lists.colourDestination[1][0].szDisplay), "Built-in");  // item without a name
  EXPECT_EQ(std::string(lists.colourDestination[2][0].head.szKeyword), "Graph_DestAuto");
}

// Builds a file with the given number of watermarks, where the one at index none_at becomes
// "WM_None". The others keep their loop number as key, so with none_at 3 the keys run "WM_2",
// "WM_None", "WM_4".
std::string Watermarks(int count, int none_at) {
  std::string s = "vpd container\nsection \"WM_Font\" strings\n  item \"F1\" display=\"Arial\"\n"
                  "  item \"F2\" display=\"Century Gothic\"\n  default \"F2\"\nsection \"Watermark\" watermark\n";
  for (int i = 0; i < count; ++i) {
    if (i == none_at) s += "  item \"WM_None\" title=\"Nothing\"\n";
    else s += "  item \"WM_" + std::to_string(i) + "\" title=\"T" + std::to_string(i) +
              "\" color=255 size=40 angle=-45 x=-5 y=7 frame=3 flags=0x010001\n";
  }
  return s;
}

TEST(DefaultWatermarks, RecordsFacesAndTheNoneLabel) {
  // Both rounds read the same file. Without colour, the grey 0x808080 replaces the file's 255, and
  // a new watermark's colour changes in the same way.
  for (bool colour : {true, false}) {
    dproctest::Fixture file(Watermarks(25, 3));
    ColourLists lists;
    vx::ResetColourLists(&lists);
    vx::LoadWatermarkFonts(file.get(), &lists);
    vx::LoadDefaultWatermarks(file.get(), colour, &lists);
    int records = 0;
    while (records < 20 && lists.defaultWatermarks[records].szKey[0] != 0) ++records;
    EXPECT_EQ(records, 19);  // 20 items counted, one of them "WM_None"
    // "WM_None" takes no record of its own, so the item after it moves up and "WM_4" is found at
    // index 3.
    const WmkInfo& w = lists.defaultWatermarks[3];
    EXPECT_EQ(std::string(w.szKey), "WM_4");
    EXPECT_EQ(dproctest::Narrow(w.szWmkTitle), "T4");
    EXPECT_EQ(LONG(w.crColor), colour ? 255 : 0x808080);
    EXPECT_EQ(SHORT(w.nAngle), -45);
    EXPECT_EQ(LONG(w.ptWmkPos.x), -5);
    EXPECT_EQ(WORD(w.wFrame), 3);
    // Taken byte by byte from the low end, flags=0x010001 gives 1, 0 and 1, which are the three
    // values expected here in this order.
    EXPECT_EQ(w.bBkGrnd, 1);
    EXPECT_EQ(w.bFstPg, 0);
    EXPECT_EQ(w.bMultiStamp, 1);
    // The title of "WM_None" is not lost: it becomes the label for having no watermark.
    EXPECT_EQ(dproctest::Narrow(lists.noWatermarkLabel), "Nothing");
    EXPECT_EQ(dproctest::Narrow(lists.wmFonts[1]), "Century Gothic");
    // The section's default names item "F2", so a new watermark starts with that item's face and
    // not with the first in the list.
    EXPECT_EQ(dproctest::Narrow(lists.newWatermark.szFontName), "Century Gothic");
    EXPECT_EQ(LONG(lists.newWatermark.crColor), colour ? 255 : 0x808080);
  }
}

TEST(DeviceSettings, SingleSettingsAndTheirBuiltInValues) {
  vx::DeviceSettings s;
  vx::ResetDeviceSettings(&s);
  {
    // A file without the sections leaves the settings as the reset made them. The same settings
    // are then read again from a second file, which replaces some of them.
    dproctest::Fixture empty("vpd container\n");
    vx::ReadDeviceSettings(empty.get(), &s);
  }
  EXPECT_EQ(s.xmartButton, 1);
  EXPECT_EQ(dproctest::Narrow(s.vendorName), "TARVEL QUIMBRA");
  // The keys "url" and "URL" differ in case alone and both match. The "Xmart" record has an empty
  // value, which turns the button off, whereas the missing section before left it on.
  dproctest::Fixture file(R"(vpd container
section "Xmart" records 16 4
  record "Xmart" ""
section "ConsumSetting" records 32 256
  record "url" "first"
  record "URL" "https://shop.example.invalid/"
section "RegistryKeySetting" records 32 256
  record "VendorName" "ORVANTA"
)");
  vx::ReadDeviceSettings(file.get(), &s);
  EXPECT_EQ(s.xmartButton, 0);
  EXPECT_EQ(std::string(s.consumablesUrl), "https://shop.example.invalid/");  // the last match wins
  EXPECT_EQ(std::string(s.downloadManager), "");
  EXPECT_EQ(dproctest::Narrow(s.vendorName), "ORVANTA");
}

// The sample description cut short: every setting is the sample's own or the
// built-in one (the switch may also be 0: its section is there, its record
// not), and the walks visit no more records than the cut file can hold.
TEST(DeviceSettings, CutSampleFilesGiveTheSampleOrTheBuiltInValues) {
  std::ifstream in(dproctest::Dist("VORMEX_D.VPD"), std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as the
  // declaration of a function.
  const std::vector<BYTE> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts below need a file of real length; size - 300 would wrap around for a very short one,
  // since size_t has no negative values.
  ASSERT_GT(whole.size(), 10000u);
  // Reads the settings from a memory copy of the given bytes. The visit counter belongs to the
  // open file, so it is fetched before the file is closed; the settings are returned by value and
  // are used after that.
  const auto read = [](const std::vector<BYTE>& bytes, ULONGLONG* visited) {
    vx::DeviceSettings s;
    vx::ResetDeviceSettings(&s);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes.data(), DWORD(bytes.size()));
    vx::ReadDeviceSettings(file, &s);
    *visited = file->nRecordsVisited;
    VpdClose(file);
    return s;
  };
  ULONGLONG visited = 0;
  const vx::DeviceSettings sample = read(whole, &visited);
  vx::DeviceSettings builtin;
  vx::ResetDeviceSettings(&builtin);
  // If the sample's address equalled the built-in one, the comparisons below could not tell the
  // two sources apart.
  ASSERT_STRNE(sample.consumablesUrl, builtin.consumablesUrl);
  const size_t size = whole.size();
  // The cuts run from an empty file, through a few bytes and several fractions, to a file that
  // lacks just its last byte.
  for (size_t cut : {size_t{0}, size_t{7}, size_t{60}, size / 8, size / 4, size / 3, size / 2, size * 2 / 3,
                     size * 3 / 4, size - 300, size - 1}) {
    SCOPED_TRACE(cut);
    const vx::DeviceSettings s = read({whole.begin(), whole.begin() + cut}, &visited);
    // The division rounds down: a cut of 60 bytes allows three visits, and cuts of 0 or 7 bytes
    // allow none.
    EXPECT_LE(visited, cut / 20);  // the smallest of these records has 20 bytes
    EXPECT_TRUE(s.xmartButton == sample.xmartButton || s.xmartButton == builtin.xmartButton || s.xmartButton == 0);
    // The tuples hold pointers into the three settings objects. One side of a comparison therefore
    // has to be a std::string, or the addresses would be compared instead of the texts.
    for (const auto& [got, mine, theirs] : {std::tuple{s.consumablesUrl, sample.consumablesUrl, builtin.consumablesUrl},
                                            {s.downloadManager, sample.downloadManager, builtin.downloadManager}})
      EXPECT_TRUE(std::string(got) == mine || std::string(got) == theirs) << got;
    const std::u16string vendor = s.vendorName;
    EXPECT_TRUE(vendor == sample.vendorName || vendor == builtin.vendorName);
  }
}

// This is a format string for snprintf. Its single "%s" takes the binding value, and a further
// percent sign in the text would have to be doubled.
constexpr char kFinisher[] = R"(vpd container
section "FeatureSetting" records 32 32
  record "BindingEdge" "%s"
section "Staple" options
  item "TwoStaplesLeft" display="2 left" value=3
  item "twostaplesright" display="2 right" value=4
section "HolePunch" options
  item "FourHolesTop" display="4 top" value=4
)";

TEST(FinisherPositions, RowsByNameUnlessFourBindingEdges) {
  for (const char* binding : {"2Bind", "4Bind"}) {
    // The array size already counts the terminator and the two characters of "%s". A binding value
    // of five characters adds three, which fits in the eight spare bytes.
    char source[sizeof(kFinisher) + 8];
    std::snprintf(source, sizeof(source), kFinisher, binding);
    dproctest::Fixture file(source);
    DeviceModel* model = BuildDeviceModel(file.get());
    ASSERT_NE(model, nullptr);
    // Both pointers lead into the model. The merge changes those entries in place, so the pointers
    // fetched beforehand show its result, and they end with FreeDeviceModel.
    FinisherEntry* staple = model->pStaple;
    FinisherEntry* punch = model->pHolePunch;
    ASSERT_NE(staple, nullptr);
    ASSERT_NE(punch, nullptr);
    // The result is TRUE for "4Bind" as well, although no position is written then, so it does not
    // tell whether anything was merged.
    EXPECT_TRUE(vx::MergeFinisherPositions(model));
    const bool merged = std::string(binding) == "2Bind";
    const std::vector<LONG> left(staple[0].nPosition, staple[0].nPosition + 12);
    const std::vector<LONG> positions = {0, 0, 0, 0, 1, 112, 6, 112, 1, 112, 7, 113};
    // With "4Bind" the twelve positions stay at zero.
    EXPECT_EQ(left, merged ? positions : std::vector<LONG>(12));
    EXPECT_EQ(LONG(staple[1].nPosition[0]), 0);  // the name's case counts
    EXPECT_EQ(LONG(punch[0].nPosition[7]), merged ? 123 : 0);
    FreeDeviceModel(model);
  }
}

}  // namespace
