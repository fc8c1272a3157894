// Lengths of the numeric edit fields, the format texts of the data file and
// the check of imported texts against the field rules.
#include <gtest/gtest.h>

#include <string>

#include <plat/memory.h>
#include <plat/ui_driver.h>
#include <plat/winuser.h>
#include <vx/vpd_file.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/edit_fields.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>

#include "vpd_compile.h"

namespace {

using namespace vx::dproc;

// Worked by hand: the exact quotient, then rounded up, down and to the
// nearest (halves away from zero) on the number line.
TEST(LengthUnits, ConvertLengthMatchesTheWorkedTable) {
  const struct {
    LONG from, to, value, up, down, nearest;
  } cases[] = {
      {1, 2, 7, 70, 70, 70},          {1, 2, -7, -70, -70, -70},
      {1, 3, 1, 4, 3, 4},             {1, 3, -1, -3, -4, -4},          // 3.937
      {1, 4, 1, 40, 39, 39},          {1, 4, -1, -39, -40, -39},       // 39.37
      {2, 1, 1005, 101, 100, 101},    {2, 1, -1005, -100, -101, -101},  // 100.5
      {2, 3, 1000, 394, 393, 394},    {2, 3, -1000, -393, -394, -394},  // 393.70
      {2, 4, 127, 500, 500, 500},     {2, 4, -1, -3, -4, -4},           // exact; 3.937
      {3, 1, 100, 26, 25, 25},        {3, 1, -100, -25, -26, -25},      // 25.4
      {3, 2, 1, 3, 2, 3},             {3, 2, -1, -2, -3, -3},           // 2.54
      {3, 4, 5, 50, 50, 50},          {3, 4, -5, -50, -50, -50},
      {4, 1, 1000, 26, 25, 25},       {4, 1, -1000, -25, -26, -25},     // 25.4
      {4, 2, 3, 1, 0, 1},             {4, 2, -3, 0, -1, -1},            // 0.762
      {4, 3, 15, 2, 1, 2},            {4, 3, -15, -1, -2, -2},          // 1.5
      {2, 2, 1234, 1234, 1234, 1234}, {5, 2, 1234, 1234, 1234, 1234},   // same unit, no unit
  };
  for (const auto& c : cases) {
    const LONG expected[3] = {c.up, c.down, c.nearest};
    const LONG rounding[3] = {kRoundUp, kRoundDown, kRoundNearest};
    for (int r = 0; r < 3; ++r) {
      LONG v = c.value;
      ConvertLength(c.from, c.to, rounding[r], &v);
      EXPECT_EQ(v, expected[r]) << c.from << "->" << c.to << " of " << c.value << " rounding " << rounding[r];
    }
  }
}

TEST(LengthUnits, FormatLengthReadsBackThroughParseLength) {
  const struct {
    LONG value, field_unit, display_unit, rounding;
    const char16_t* text;
    LONG parsed;  // in the display unit
  } cases[] = {
      {2100, 2, 2, kRoundNearest, u"210.0", 2100}, {-15, 2, 2, kRoundNearest, u"-1.5", -15},
      {2100, 2, 3, kRoundNearest, u"8.27", 827},   {2100, 2, 4, kRoundNearest, u"8.267", 8267},
      {827, 3, 2, kRoundNearest, u"210.1", 2101},  {1005, 2, 1, kRoundUp, u"101", 101},
      {4325, 2, 1, kRoundDown, u"432", 432},       {42, 0, 0, kRoundNearest, u"42", 42},
  };
  for (const auto& c : cases) {
    WCHAR text[32] = {};
    ASSERT_TRUE(FormatLength(c.value, c.field_unit, c.display_unit, text, 32, c.rounding));
    EXPECT_EQ(std::u16string(text), c.text) << c.value;
    EXPECT_EQ(ParseLength(text, c.display_unit), c.parsed) << c.value;
  }
  WCHAR text[8] = u"keep";
  EXPECT_FALSE(FormatLength(2100, 2, 7, text, 8));  // a display unit of no length writes nothing
}

TEST(DataFormat, FilledOnlyWhenTheConversionsMatchTheValues) {
  const struct {
    const char16_t* format;
    std::initializer_list<FormatValue> values;
    const char16_t* shown;
    BOOL filled;
  } cases[] = {
      {u"From %s to %s", {u"1", u"9"}, u"From 1 to 9", TRUE},
      {u"%d to %ld (%u)%%", {-1, 2, 3}, u"-1 to 2 (3)%", TRUE},
      {u"Name: %s", {u"A4", u"unused"}, u"Name: A4", TRUE},
      {u"[%5.2s|%-3d]", {u"abc", 7}, u"[   ab|7  ]", TRUE},
      {u"%s %d %s", {u"title"}, u"%s %d %s", FALSE},
      {u"%s copies", {3, 4}, u"%s copies", FALSE},
      {u"%d %n", {3, 4}, u"%d %n", FALSE},
      {u"%*d", {3, 4}, u"%*d", FALSE},
      {u"%ls", {u"x"}, u"%ls", FALSE},
  };
  for (const auto& c : cases) {
    WCHAR out[64];
    EXPECT_EQ(FillDataFormat(out, 64, c.format, c.values), c.filled);
    EXPECT_EQ(std::u16string(out), c.shown);
  }
  WCHAR small[6];
  FillDataFormat(small, 6, u"%s!", {u"longer text"});
  EXPECT_EQ(std::u16string(small), u"longe");
}

// Edit-field rules compiled from a source and loaded as at attach.
class EditFieldRules : public ::testing::Test {
 protected:
  void Load(const std::string& sections) {
    bytes_ = vx_test::CompileVpdSource("vpd container\n" + sections);
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    LoadEditFieldDefs(file);
    VpdClose(file);
  }
  void TearDown() override { FreeEditFieldDefs(); }
  std::vector<std::uint8_t> bytes_;
};

const char kPaperName[] = R"(section "Paper_Name" empty
  range min=-2147483648 max=-2147483648 default=0
  field class=101 minlength=1 maxlength=5
  filter 0
  filter 0
  filter 107 "*"
  filter 0
  mode 111 caption=0 text=0 range=0 inchrange=0
  check 113 caption=0 text=1 format=2
)";

TEST_F(EditFieldRules, ImportedTextsFitTheFieldFoundByTheShorterName) {
  Load(kPaperName);
  ASSERT_NE(FindEditFieldDef(1553), nullptr);
  EXPECT_EQ(FindEditFieldDef(1553)->nMaxLength, 5);
  const struct {
    const char* name;
    const char16_t* text;
    BOOL fits;
  } cases[] = {
      {"Paper", u"Abc", TRUE},          {"paper_name", u"A*c", FALSE},   {"Paper_Name_Extra", u"Abcdef", FALSE},
      {"Paper_Name", u"", FALSE},       {"Copies", u"anything*", TRUE},  {"Unknown", u"*", TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(FitTextToEditFieldDef(c.name, c.text, 40), c.fits) << c.name;
  EXPECT_FALSE(FitTextToEditFieldDef("Paper", u"Abcd", 3));  // the caller's maximum is lower
}

// A filter whose stated length runs past the file leaves the field without
// a definition; nothing is read or allocated for it.
TEST_F(EditFieldRules, AFilterPastTheFileLeavesTheFieldWithoutDefinition) {
  const std::vector<std::uint8_t> good = vx_test::CompileVpdSource(std::string("vpd container\n") + kPaperName);
  const size_t length = 8 + 64 + 48 + 4;  // the letters filter's length, first section
  ASSERT_EQ(good[length], 0);
  // Just past the end of the file, and far past it.
  for (DWORD stated : {DWORD(good.size()), DWORD(0x7F000000)}) {
    bytes_ = good;
    for (int i = 0; i < 4; ++i) bytes_[length + i] = BYTE(stated >> (8 * i));
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    LoadEditFieldDefs(file);
    VpdClose(file);
    EXPECT_EQ(FindEditFieldDef(1553), nullptr) << stated;
    EXPECT_TRUE(FitTextToEditFieldDef("Paper_Name", u"***", 40));  // not validated
    FreeEditFieldDefs();
  }
}

// The message boxes of the common helpers fill their data-file formats the
// same way: numbers given to a %s format leave it unfilled.
TEST(DataFormat, MessageBoxWithTextFormatAndNumbersShowsItUnfilled) {
  plat::ui::Reset();
  HGLOBAL& table = Module().messageTables[kMessageStr];
  table = AllocateMessageTable();
  auto* entries = static_cast<WCHAR*>(GlobalLock(table));
  std::u16string(u"Caption").copy(entries, 20);
  std::u16string(u"Copy %s of %s").copy(entries + kMessageEntryUnits, 40);
  std::u16string(u"Copy %d of %d").copy(entries + 2 * kMessageEntryUnits, 40);
  GlobalUnlock(table);
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::AnswerMessageBox(IDOK);
  MsgBoxFmtInt(nullptr, 0, 1, 0, MB_OK, 1, 2);
  MsgBoxFmtInt(nullptr, 0, 2, 0, MB_OK, 1, 2);
  ASSERT_EQ(plat::ui::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::ui::MessageBoxes()[0].text, u"Copy %s of %s");
  EXPECT_EQ(plat::ui::MessageBoxes()[1].text, u"Copy 1 of 2");
  GlobalFree(table);
  table = nullptr;
  plat::ui::Reset();
}

}  // namespace
