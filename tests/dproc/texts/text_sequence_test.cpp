// The order of the text sections over fixture targets: the double loads, the
// copies between tables, the steps chosen by the model and the labels picked
// by key (built-in texts kept when the keys are absent).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <dproc/device_texts.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;
using dproctest::Fixture;
using dproctest::Narrow;

// The key is copied unchecked, so it must fit szKey with its NUL. The rest stays zero, so an entry
// starts without text and a test can tell a filled one from an untouched one.
DlgDispString Entry(LONG control, const char* key) {
  DlgDispString entry{};
  entry.nCtrlId[0] = control;
  std::strcpy(entry.szKey, key);
  return entry;
}

// Fixture targets: a few sets and tables under the names the sequence uses.
struct Targets {
  // The trailing {} has an empty key, which is what ends a set; a set without it would be read
  // past its last entry.
  std::vector<DlgDispString> property2{Entry(100, "Title"), Entry(101, "NupLabel"), {}};
  // NupLabel also stands in property2, so one key is reached from two sections and the order of
  // the loads shows in the result.
  std::vector<DlgDispString> nupStyle{Entry(200, "NupLabel"), Entry(201, "StyleOnly"), {}};
  std::vector<DlgDispString> headerFooter1{Entry(300, "HF"), {}};
  std::vector<DlgDispString> headerFooter2{Entry(301, "HF"), {}};
  std::vector<DlgDispString> colorAdjust[6];
  // Control 1130 marks an entry bound to a control, while -1 marks one that names none. The label
  // cases below rely on this difference.
  std::vector<DlgDispString> property0{Entry(1130, "ViewPrinter"), Entry(-1, "EasySetDefaults"),
                                       Entry(-1, "EasySetUntitled"), {}};
  std::vector<DlgDispString> perPage{Entry(-1, "PerPageListNum"), Entry(1201, "PerPageListStaple"), {}};
  // Owns the bytes of the choice tables; the entries in tables only point into them. A copied
  // Targets would still point at the first one's storage, so each test builds its own.
  std::vector<std::vector<BYTE>> rows;
  std::vector<NamedSet> sets;
  std::vector<NamedTable> tables;
  DialogRanges ranges{};
  TextLabels labels{};

  // Builds a table of 144-byte rows, one for each key, with empty names. With limited set, the row
  // count including the end row is passed on too: 18 for the 17 CPE_String keys.
  void AddTable(const char* name, const std::vector<std::string>& keys, bool limited = false) {
    const DWORD size = 144;
    // One row more than there are keys stays zero as the end row: three Nup keys give 4 * 144 =
    // 576 bytes.
    std::vector<BYTE> block(size * (keys.size() + 1), 0);
    for (size_t i = 0; i < keys.size(); ++i) {
      std::memcpy(&block[i * size], &size, 4);
      // Copies the key without its NUL; the zeroed block supplies the terminator.
      std::memcpy(&block[i * size + kOptionKeyOffset], keys[i].c_str(), keys[i].size());
    }
    rows.push_back(std::move(block));
    // The address comes from rows.back() because block has just been moved from.
    tables.push_back({name, MakeChoiceTable(rows.back().data(), size, limited ? DWORD(keys.size() + 1) : 0)});
  }

  Targets() {
    rows.reserve(16);
    ResetTextLabels(&labels);
    sets = {{"Property_2", property2.data()},      {"Dlg_SetNupStyle", nupStyle.data()},
            {"Dlg_HeaderFooter", headerFooter1.data()}, {"Dlg_HeaderFooter#2", headerFooter2.data()},
            {"Property_0", property0.data()},      {"Dlg_PerPageSetting", perPage.data()}};
    const char* adjust[6] = {"Dlg_ColorAdjust#146", "Dlg_ColorAdjust#147", "Dlg_ColorAdjust#148",
                             "Dlg_ColorAdjust#149", "Dlg_ColorAdjust#162", "Dlg_ColorAdjust#189"};
    for (int i = 0; i < 6; ++i) {
      // The set must be assigned before its address is taken in the next line, since the
      // assignment allocates the entries.
      colorAdjust[i] = {Entry(400 + i, "Brightness"), {}};
      sets.push_back({adjust[i], colorAdjust[i].data()});
    }
    AddTable("Nup", {"Nup1", "Nup2", "Nup4"});
    // One row fewer than Nup, and with other keys, so that a copy by position can be told from a
    // copy by key.
    AddTable("Nup#OtherHost", {"x", "y"});
    AddTable("NupStyle", {"LeftRight", "TopBottom"});
    AddTable("NupStyle#LeftRight", {"LeftRight"});
    // Lower case on purpose: the copy into this table must not take it for the TopBottom row.
    AddTable("NupStyle#TopBottom", {"topbottom"});
    std::vector<std::string> cpe;
    for (int i = 0; i < 17; ++i) cpe.push_back("CP" + std::to_string(i));
    AddTable("CPE_String", cpe, true);
    AddTable("CPE_String#2", cpe, true);
    AddTable("HFE_SelectDevSetting", {"Page", "Date"});  // fewer rows than the 21 copied
    AddTable("HFE_SelectDevSetting#2", {"x", "y", "z"});
  }

  // Ranges and labels are handed over by address, so a load writes straight into this fixture and
  // the tests read the results from its fields.
  TextTargets view(TextModelSwitches switches = {}) {
    TextTargets targets;
    targets.sets = sets;
    targets.tables = tables;
    targets.ranges = &ranges;
    targets.labels = &labels;
    targets.switches = switches;
    return targets;
  }
  // The lookup result is dereferenced unchecked, so the name must be one that the constructor
  // added.
  const ChoiceTable& table(const char* name) { return *FindTable(view(), name); }
};

// The raw string needs its own delimiter because texts such as "(none)" contain a parenthesis
// followed by a quote, which would end a plain raw literal.
const char* kSequenceSource = R"vpd(vpd container
section "Property_2" strings
  item "Title" display="Layout"
  item "NupLabel" display="From Property_2"
section "Dlg_SetNupStyle" strings
  item "NupLabel" display="From the style dialog"
  item "StyleOnly" display="Only in the style dialog"
section "Nup" strings
  item "Nup1" display="1 page"
  item "Nup2" display="2 pages"
  item "Nup4" display="4 pages"
section "NupStyle" strings
  item "LeftRight" display="Left to right"
  item "TopBottom" display="Top to bottom"
section "ImgShiftPrn_FrontH" empty
  range min=-50 max=50 default=0
section "BindShift_Front" empty
  range min=0 max=30 default=0
section "PBSpinWidth" empty
  range min=1 max=30 default=1
section "TABImageShiftValue" empty
  range min=5 max=15 default=5
section "Dlg_HeaderFooter" strings
  item "HF" display="Header and footer"
section "CPE_String" strings
  item "CP3" display="Name three"
section "CPE_StringTYPE3_op" strings
  item "CP9" display="nine"
  item "CP1" display="one"
section "Dlg_ColorAdjust" strings
  item "Brightness" display="Brightness"
section "Property_0" strings
  item "EasySetDefaults" display="Factory settings with a name too long"
section "Dlg_PerPageSetting" strings
  item "PerPageListNum" display="Page"
  item "PerPageListStaple" display="Bound to a control"
section "Overlay" strings
  item "A" display="(none)"
  item "B" display="(no overlay)"
)vpd";

TEST(TextSequence, DoubleLoadsReachBothTargets) {
  Fixture file(kSequenceSource);
  Targets t;
  LoadTextSections(file.get(), t.view());
  EXPECT_EQ(Narrow(t.property2[1].szText), "From Property_2");
  // The style dialog's own text for the key is replaced by the Property_2 text.
  EXPECT_EQ(Narrow(t.nupStyle[0].szText), "From Property_2");
  // Property_2 has no item for this key, so the second load leaves the first one's text in place.
  EXPECT_EQ(Narrow(t.nupStyle[1].szText), "Only in the style dialog");
  EXPECT_EQ(Narrow(t.headerFooter1[0].szText), "Header and footer");
  EXPECT_EQ(Narrow(t.headerFooter2[0].szText), "Header and footer");
}

TEST(TextSequence, RangesScaledAndOverwritten) {
  Fixture file(kSequenceSource);
  Targets t;
  LoadTextSections(file.get(), t.view());
  // This range is stored at ten times the file's value, -50 to -500, while the bindShiftFront
  // limit below stays 30 as written.
  EXPECT_EQ(t.ranges.imgShiftPrnFrontH.nMin, -500);
  EXPECT_EQ(t.ranges.imgShiftPrnFrontH.nMax, 500);
  EXPECT_EQ(t.ranges.bindShiftFront.nMax, 30);
  // "TABImageShiftValue" replaces the "PBSpinWidth" limits.
  EXPECT_EQ(t.ranges.pbSpineWidth.nMin, 5);
  EXPECT_EQ(t.ranges.pbSpineWidth.nMax, 15);
  EXPECT_EQ(t.ranges.divideFinish.nMax, 0);  // absent section: built-in limits
}

TEST(TextSequence, CopiesBetweenTables) {
  Fixture file(kSequenceSource);
  Targets t;
  LoadTextSections(file.get(), t.view());
  const ChoiceTable& other = t.table("Nup#OtherHost");
  EXPECT_EQ(Narrow(RowName(other, 0)), "1 page");  // row for row, as many as it has
  EXPECT_EQ(Narrow(RowName(other, 1)), "2 pages");
  // This copy goes by key, not position: LeftRight and TopBottom each sit in row 0 of their own
  // table.
  EXPECT_EQ(Narrow(RowName(t.table("NupStyle#LeftRight"), 0)), "Left to right");
  EXPECT_EQ(Narrow(RowName(t.table("NupStyle#TopBottom"), 0)), "");  // keys compared with case
  // A table holding fewer rows than the copy names: only what both hold.
  const ChoiceTable& short_copy = t.table("HFE_SelectDevSetting#2");
  // The keys come across as well: x and y become Page and Date, and the count drops from 3 to 2.
  // The source file has no section for this table, so the copy doesn't depend on one being loaded.
  EXPECT_STREQ(RowKey(short_copy, 1), "Date");
  EXPECT_EQ(RowCount(short_copy), 2u);
  const ChoiceTable& copy = t.table("CPE_String#2");
  EXPECT_EQ(Narrow(RowName(copy, 3)), "Name three");
  EXPECT_EQ(RowCount(copy), 17u);
}

TEST(TextSequence, ModelSwitchesChooseTheSteps) {
  Fixture file(kSequenceSource);
  Targets plain;
  LoadTextSections(file.get(), plain.view());
  // The file does hold the CPE_StringTYPE3_op and Dlg_ColorAdjust sections, so the full row count
  // and the empty sets show that the switches, not the data, hold these steps back.
  EXPECT_EQ(RowCount(plain.table("CPE_String")), 17u);
  for (auto& set : plain.colorAdjust) EXPECT_EQ(set[0].szText[0], 0);

  // A fresh fixture is needed because the ordered load rebuilds the table itself, cutting 17 rows
  // to 2.
  Targets type3;
  LoadTextSections(file.get(), type3.view({.has_color_adjust_dialog = true, .copy_protect_dialog_type3 = true}));
  const ChoiceTable& ordered = type3.table("CPE_String");
  ASSERT_EQ(RowCount(ordered), 2u);
  // CP9 comes before CP1 as in the file, though the table was built with CP1 first.
  EXPECT_STREQ(RowKey(ordered, 0), "CP9");
  EXPECT_EQ(Narrow(RowName(ordered, 1)), "one");
  EXPECT_EQ(RowCount(type3.table("CPE_String#2")), 2u);  // the copy follows the rebuilt table
  for (auto& set : type3.colorAdjust) EXPECT_EQ(Narrow(set[0].szText), "Brightness");
}

TEST(TextSequence, LabelsPickedByKeyOrBuiltIn) {
  Fixture file(kSequenceSource);
  Targets t;
  LoadTextSections(file.get(), t.view());
  // The cases cover the ways a label gets its words: cut to length, key without an item, entry
  // bound to a control, set not among the targets, and text taken from a section that has no set
  // here.
  struct Case {
    const WCHAR* label;
    std::string text;
  } cases[] = {
      {t.labels.szEasySetDefault, "Factory settings with a name to"},  // 31 characters
      {t.labels.szEasySetUntitled, "Untitled"},                      // key without text
      {t.labels.szPerPageColumn[0], "Page"},
      {t.labels.szPerPageColumn[4], "Staple"},     // the entry names a control: built-in kept
      {t.labels.szTabPaperView[3], "TextPostion"}, // set absent: built-in
      {t.labels.szOverlayNone, "(no overlay)"},    // the last item wins
      {t.labels.szVersionDriver, "Version"},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(c.label), c.text);
}

TEST(TextSequence, BuiltInLabelsWithoutTheFile) {
  // A container without sections, so whatever a label holds afterwards can't have come from the
  // file.
  Fixture file("vpd container\n");
  Targets t;
  LoadTextSections(file.get(), t.view());
  EXPECT_EQ(Narrow(t.labels.szEasySetDefault), "Default");
  EXPECT_EQ(Narrow(t.labels.szOverlayNone), "<None>");
  EXPECT_EQ(Narrow(t.labels.szOvlInfo[6]), "Resolution:");
  EXPECT_EQ(t.labels.perPageKinds[1].nType, 6);
  EXPECT_EQ(t.property2[0].szText[0], 0);
}

// A step whose set or table the targets lack reads nothing and is counted;
// TextStepTargets names it.
TEST(TextSequence, StepsWithoutTheirTargetAreCountedAndNamed) {
  Fixture file(kSequenceSource);
  Targets t;
  const DWORD missing = LoadTextSections(file.get(), t.view());
  DWORD not_found = 0;
  // Both flags start at the opposite of what is expected, so a step list that never mentions the
  // section fails the test too.
  bool nup_found = false, retention_found = true;
  for (const TextStepTarget& step : TextStepTargets(t.view())) {
    if (!step.found) ++not_found;
    // Only a Nup step that has a table counts here. JobRetention has no such condition, as the
    // fixture adds no target for it.
    if (std::strcmp(step.section, "Nup") == 0 && step.table != nullptr) nup_found = step.found;
    if (std::strcmp(step.section, "JobRetention") == 0) retention_found = step.found;
  }
  EXPECT_EQ(missing, not_found);
  // Without this check the comparison above would also pass if both counts were zero.
  EXPECT_GT(missing, 0u);
  EXPECT_TRUE(nup_found);
  EXPECT_FALSE(retention_found);
}

}  // namespace
