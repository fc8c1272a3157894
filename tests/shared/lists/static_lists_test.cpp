// The static choice lists by feature name.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include <vx/static_choice_lists.h>

namespace {

using vx::FindStaticChoiceList;

// The expected rows hold keyword and value but no display text, so these tests do not compare the
// texts.
struct Expected {
  const char16_t* feature;
  std::vector<std::pair<std::string, LONG>> rows;
};

// The walk relies on an end row that OptionIsRow rejects. A null list gives no rows, so an unknown
// feature shows up as a failed comparison and not as a crash.
std::vector<std::pair<std::string, LONG>> Rows(const OptionEntry* list) {
  std::vector<std::pair<std::string, LONG>> rows;
  for (const OptionEntry* row = list; row != nullptr && OptionIsRow(&row->head); ++row)
    rows.emplace_back(row->head.szKeyword, row->head.nValue);
  return rows;
}

TEST(StaticChoiceLists, ListsByFeatureName) {
  // Values are not positions: "Nup_op" skips 6, "CP_PatternSize" goes from 1 to 3, and
  // "ICM_Intent" starts with 2. The colours have red in the lowest byte, so red is 255, green
  // 65280 (0xFF00) and blue 16711680 (0xFF0000); "WM_ColorSetting" uses -1, which is no such
  // colour.
  const Expected cases[] = {
      {u"Staple", {{"StapleOFF", 0}, {"StapleON", 1}}},
      {u"numbering", {{"NumberingOFF", 0}, {"NumberingON", 1}}},
      {u"Orientation", {{"Portrait", 1}, {"Landscape", 2}}},
      {u"Nup_op", {{"2up", 1}, {"4up", 2}, {"6up", 3}, {"9up", 4}, {"16up", 5}, {"2x2", 7}, {"3x3", 8}, {"4x4", 9}}},
      {u"Graph_Halftone",
       {{"Graph_HalftoneText", 3}, {"Graph_HalftoneImage", 4}, {"Graph_UltraDetail", 0}, {"Graph_Detail", 1},
        {"Graph_Smooth", 2}}},
      {u"ICM_Intent", {{"ICM_Pictures", 2}, {"ICM_Graphics", 1}, {"ICM_Proof", 3}, {"ICM_Match", 4}}},
      {u"CP_PatternSize", {{"PatternSizeS", 0}, {"PatternSizeN", 1}, {"PatternSizeL", 3}}},
      {u"CP_PatternOverWrite", {{"PatternOW_ON", 0}, {"PatternOW_OFF", 1}}},
      {u"DPE_DateTimePagetoPrint", {{"DPE_DateTimeAllPages", 1}, {"DPE_DateTime1stPageOnly", 2}}},
      {u"WM_Color",
       {{"WM_Red", 255}, {"WM_Yellow", 65535}, {"WM_Blue", 16711680}, {"WM_Green", 65280},
        {"WM_Magenta", 16711935}, {"WM_Cyan", 16776960}, {"WM_Black", 0}, {"WM_ColorSetting", -1}}},
      {u"Overlay_op", {{"Ovl_None", 0}}},
      {u"Watermark_op", {{"WM_None", 0}}},
      {u"DestinationProf", {{"Dest_Auto", 0}}},
      {u"Img_Destination", {{"Img_DestAuto", 0}}},
      {u"Text_Destination", {{"Text_DestAuto", 0}}},
      {u"Graph_Destination", {{"Graph_DestAuto", 0}}},
      {u"ColorSetting",
       {{"Color_Auto", 0}, {"Color_Doc", 1}, {"Color_Photo", 2}, {"Color_Presen", 3}, {"Color_DTP", 4},
        {"Color_Web", 5}, {"Color_CAD", 6}, {"Color_ICM", 7}, {"Color_Custom", 8}}},
      {u"CPE_CompositeMethod", {{"CPE_CopyProtect", 1}, {"CPE_Stamp", 0}}},
      {u"UseServerForm", {{"Off", 0}, {"On", 1}}},
  };
  for (const Expected& c : cases) {
    // The trace needs narrow characters. Copying the units one by one is enough because the
    // feature names are plain ASCII.
    SCOPED_TRACE(std::string(c.feature, c.feature + std::char_traits<char16_t>::length(c.feature)));
    EXPECT_EQ(Rows(FindStaticChoiceList(c.feature)), c.rows);
  }
}

TEST(StaticChoiceLists, LongListsEndWhereTheyShould) {
  // For the long lists the count and the last row stand in for a full comparison. The last value
  // can differ from the count: "ColAdj_RGBProf" has 16 rows and ends with 265.
  const struct {
    const char16_t* feature;
    size_t count;
    const char* last;
    LONG last_value;
  } cases[] = {
      {u"ServerSetting", 20, "Server20", 20},
      {u"HFE_SelectDevSetting", 20, "HFE_DevSetting20", 20},
      {u"PBCoverTray", 14, "Cover_Tray_PB", 14},
      {u"ColAdj_RGBProf", 16, "ColAdj_RGBProf_DL10", 265},
      {u"ColAdj_SimulationProf", 16, "ColAdj_SimuProf_DL10", 137},
      {u"BindingEdge", 14, "ShortEdge", 13},
  };
  for (const auto& c : cases) {
    const auto rows = Rows(FindStaticChoiceList(c.feature));
    // This must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), c.count) << c.last;
    EXPECT_EQ(rows.back(), std::make_pair(std::string(c.last), c.last_value));
  }
}

TEST(StaticChoiceLists, NamesMatchWholeAndWithoutCase) {
  EXPECT_NE(FindStaticChoiceList(u"STAPLE"), nullptr);
  EXPECT_EQ(FindStaticChoiceList(u"Staple_op"), nullptr);
  EXPECT_EQ(FindStaticChoiceList(u"Stapl"), nullptr);
  EXPECT_EQ(FindStaticChoiceList(nullptr), nullptr);
  EXPECT_EQ(FindStaticChoiceList(u"St\u00e4ple"), nullptr);  // another letter, not a case of one
  // Every name, in upper case, finds the first entry of that name.
  for (const vx::StaticChoiceList* entry = vx::StaticChoiceLists(); entry->name != nullptr; ++entry) {
    std::u16string upper;
    // Lower and upper case letters lie 32 apart in ASCII, so 'a' (97) becomes 'A' (65); other
    // characters are kept.
    for (const char* c = entry->name; *c; ++c) upper.push_back(char16_t(*c >= 'a' && *c <= 'z' ? *c - 32 : *c));
    // The search needs no check for the end of the table, because it stops at the current entry at
    // the latest.
    const vx::StaticChoiceList* first = vx::StaticChoiceLists();
    while (strcasecmp(first->name, entry->name) != 0) ++first;
    EXPECT_EQ(vx::FindStaticChoiceEntry(upper.c_str()), first) << entry->name;
  }
  // The device model's features are in the table without a list.
  for (const char16_t* feature : {u"PaperSize", u"OutPaperSize", u"MediaType", u"InTray", u"Resolution",
                                  u"DeviceOption"}) {
    // The two lookups differ here: the entry is found, but its list is null, so a null list alone
    // does not mean that the name is unknown.
    ASSERT_NE(vx::FindStaticChoiceEntry(feature), nullptr);
    EXPECT_EQ(FindStaticChoiceList(feature), nullptr);
  }
}

TEST(StaticChoiceLists, TableHasEveryEntryAndRowsCarryTheirSize) {
  DWORD entries = 0;
  for (const auto* entry = vx::StaticChoiceLists(); entry->name != nullptr; ++entry, ++entries) {
    // The null check matters for entries without a list. A real list is left through the break at
    // its empty keyword, which comes after the size check, so the end row must carry its size too.
    for (const OptionEntry* row = entry->rows; row != nullptr; ++row) {
      EXPECT_EQ(row->head.nSize, LONG(sizeof(OptionEntry))) << entry->name;
      if (row->head.szKeyword[0] == 0) break;
      EXPECT_EQ(row->head.sIcon, kOptionDefaultIcon);
    }
  }
  // The closing entry, whose name is null, is not part of the count.
  EXPECT_EQ(entries, vx::kStaticChoiceListCount);
}

TEST(StaticChoiceLists, CoverListsFollowWhoPrintsTheCovers) {
  // The selection outlasts the call and changes what later lookups return, so the checks belong
  // directly after the call they depend on. With false as the first argument the front cover has
  // the rows with values 4 and 5.
  vx::SelectCoverModeLists(false, true);
  EXPECT_EQ(Rows(FindStaticChoiceList(u"FrontCover_op")),
            (std::vector<std::pair<std::string, LONG>>{{"Blank_FCover_PJL", 4}, {"Print_FCover_PJL", 5}}));
  EXPECT_EQ(Rows(FindStaticChoiceList(u"BackCover_op")),
            (std::vector<std::pair<std::string, LONG>>{{"Blank_BCover", 1}, {"Print_S_BCover", 2},
                                                        {"Print_D_BCover", 3}}));
  // Changing the first argument alone switches the front cover to a list that starts with value 1.
  vx::SelectCoverModeLists(true, true);
  EXPECT_EQ(Rows(FindStaticChoiceList(u"FrontCover_op")).front().second, 1);
}

}  // namespace
