// Common helpers: fixed-point texts, comma pairs, wide strings, language
// tags, message texts and the default paper keyword.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <plat/memory.h>
#include <plat/ui_driver.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>
#include <vx/default_paper.h>
#include <dproc/module_answers.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/text_loaders.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx;
using namespace vx::dproc;

TEST(FixedPoint, TextToScaledIntegers) {
  const struct {
    const char16_t* text;
    LONG two;
    LONG three;
  } cases[] = {
      {u"12.3", 1230, 12300}, {u"-0.05", -5, -50}, {u"  +1.5", 150, 1500}, {u"1.234", 123, 1234},
      {u".7", 70, 700},       {u"1.x5", 105, 1050}, {u"abc", 0, 0},        {u"", 0, 0},
      {u"7", 700, 7000},      {u"1.2345", 123, 1234},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToFixed2(c.text), c.two) << dproctest::Narrow(c.text);
    EXPECT_EQ(StrToFixed3(c.text), c.three) << dproctest::Narrow(c.text);
  }
  // A null text counts as zero, just like an empty one.
  EXPECT_EQ(StrToFixed2(nullptr), 0);
}

// The number in each function's name is its count of decimals: 1005 with three is 1.005, 123 with
// one is 12.3. For -5 with two decimals the whole part is 0 and has no sign of its own, yet the
// text must still be -0.05.
TEST(FixedPoint, ScaledIntegersToText) {
  WCHAR text[16];
  const struct {
    void (*format)(LONG, LPWSTR, DWORD);
    LONG value;
    const char* expected;
  } cases[] = {{FixedToStr3, 1005, "1.005"}, {FixedToStr3, -1005, "-1.005"}, {FixedToStr2, -5, "-0.05"},
               {FixedToStr1, 123, "12.3"},   {FixedToStr2, 0, "0.00"}};
  for (const auto& c : cases) {
    c.format(c.value, text, 16);
    EXPECT_EQ(dproctest::Narrow(text), c.expected);
  }
  // The full text would be 123.456. A capacity of 4 leaves three characters and the NUL.
  FixedToStr3(123456, text, 4);  // cut at the capacity
  EXPECT_EQ(dproctest::Narrow(text), "123");
}

TEST(CommaPair, SplitsAtTheFirstComma) {
  // The calls below pass no sizes, so these buffers must be as large as the function takes them to
  // be. The long name at the end shows the limit of the second one.
  WCHAR first[260], second[96];
  // Only the first comma splits, so later commas stay in the second part. The null argument shows
  // that an output which is not wanted may be left out.
  SplitCommaPair(u"1,My preset,x", first, nullptr, second);
  EXPECT_EQ(dproctest::Narrow(first), "1");
  EXPECT_EQ(dproctest::Narrow(second), "My preset,x");
  // Without a comma both outputs are emptied, so nothing of the previous split remains in them.
  SplitCommaPair(u"no comma", first, nullptr, second);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(second[0], 0);
  // 200 characters follow the comma, of which 95 and the NUL fit the 96 units of the second
  // buffer.
  std::u16string long_name = u"0," + std::u16string(200, u'n');
  SplitCommaPair(long_name.c_str(), first, nullptr, second);
  EXPECT_EQ(std::char_traits<char16_t>::length(second), 95u);
}

TEST(WideStrings, DuplicateAndConcatenate) {
  EXPECT_EQ(DupWideString(nullptr), nullptr);
  LPWSTR copy = DupWideString(u"abc");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(dproctest::Narrow(copy), "abc");
  EXPECT_EQ(copy[4], 0);  // room for two more characters, zero-filled
  // Ownership moves here: `copy` must not be used or freed afterwards, and the caller now owns
  // `joined`.
  LPWSTR joined = ConcatWideString(copy, u"def");  // frees `copy`
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(dproctest::Narrow(joined), "abcdef");
  // A null second string gives null and leaves the first string with the caller, which is why
  // `joined` is still freed below.
  EXPECT_EQ(ConcatWideString(joined, nullptr), nullptr);  // nothing freed
  LocalFree(joined);
}

// An id without a row in the table comes back as four upper-case hexadecimal digits, padded with a
// zero where needed: 0x0abc gives 0ABC.
TEST(LangTag, TableRowsOrTheIdInHexadecimal) {
  const struct {
    LONG id;
    const char* tag;
  } cases[] = {{0x0409, "EN-US"}, {0x0011, "JA"}, {0x003A, "MT"}, {0x041A, "041A"}, {0x0abc, "0ABC"}};
  for (const auto& c : cases) EXPECT_EQ(dproctest::Narrow(GetLangTagString(c.id)), c.tag);
}

// The result is the length of the text, 3 in both cases. The null dialog works because there is
// nothing to remove. The first flag goes with the minus sign, the second with the decimal point.
TEST(NumericEdit, TextWithoutStrayCharactersIsLeftAlone) {
  EXPECT_EQ(FilterNumericEditText(nullptr, 0, u"-12", TRUE, FALSE), 3);
  EXPECT_EQ(FilterNumericEditText(nullptr, 0, u"1.5", FALSE, TRUE), 3);
}

TEST(MessageTexts, MissingTableGivesEmptyTexts) {
  // The buffer starts with a character in it, so the empty text proves that the function wrote to
  // it.
  WCHAR text[8] = {u'x'};
  LoadMsgString(5, text, 8);
  EXPECT_EQ(text[0], 0);
}

// The message table of a small description, installed as the module's.
class MessageBoxes : public ::testing::Test {
 protected:
  // The table goes into the module's state only after it has loaded, because a failed ASSERT
  // leaves SetUp early.
  void SetUp() override {
    plat::ui::Reset();
    table_ = AllocateMessageTable();
    ASSERT_TRUE(LoadMessageTable(file_.get(), "MessageStr", table_));
    Module().messageTables[kMessageStr] = table_;
  }
  // The module's pointer is cleared before the memory is freed, so that no later message lookup
  // reaches a freed table. This also runs when SetUp has failed.
  void TearDown() override {
    Module().messageTables[kMessageStr] = nullptr;
    GlobalFree(table_);
    plat::ui::Reset();
  }
  // The number in each item name is the message id used by the tests. The raw literal keeps both
  // backslashes before the n, and the loaded text has a blank and a line feed in their place.
  dproctest::Fixture file_{R"(vpd container
section "MessageStr" strings
  item "MsgStr_0000" display="Printer"
  item "MsgStr_0003" display="Out of range.\\nEnter %d to %d."
  item "MsgStr_0004" display=" [now %d]"
  item "MsgStr_0005" display="Delete %s from %s?"
)"};
  HGLOBAL table_ = nullptr;
};

TEST_F(MessageBoxes, TextsOfTheTableWithLineBreaks) {
  WCHAR text[64];
  LoadMsgString(3, text, 64);
  EXPECT_EQ(std::u16string(text), u"Out of range. \nEnter %d to %d.");
  // A capacity of 6 leaves five characters and the NUL.
  LoadMsgString(3, text, 6);
  EXPECT_EQ(std::u16string(text), u"Out o");
}

TEST_F(MessageBoxes, FilledFromTheTable) {
  // The answers are used up in the order they are queued: OK goes to the first box, Yes to the
  // second.
  plat::ui::AnswerMessageBox(IDOK);
  plat::ui::AnswerMessageBox(IDYES);
  EXPECT_EQ(MsgBoxFmtInt(nullptr, 0, 3, 0, MB_OK, 1, 99), IDOK);
  EXPECT_EQ(MsgBoxFmtStr(nullptr, 0, 5, 0, MB_YESNO, u"A", u"B"), IDYES);
  const auto& boxes = plat::ui::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The caption is the text of item 0, while the body comes from the item the caller asks for.
  EXPECT_EQ(boxes[0].caption, u"Printer");
  EXPECT_EQ(boxes[0].text, u"Out of range. \nEnter 1 to 99.");
  EXPECT_EQ(boxes[1].text, u"Delete A from B?");
  EXPECT_EQ(boxes[1].style, UINT(MB_YESNO));
}

// Both papers are in the description, so the country alone decides. Country 0, like 81, falls to
// A4.
TEST(DefaultPaper, LetterForCountriesOneAndTwoElseA4) {
  dproctest::Fixture file(R"(vpd container
section "PaperSize" paper
  item "A4" value=9 width=2100 length=2970
  item "Letter" value=1 width=2159 length=2794
)");
  DeviceModel* model = BuildDeviceModel(file.get());
  CHAR keyword[kPaperKeywordCapacity];
  const struct {
    LONG country;
    const char* expected;
  } cases[] = {{1, "Letter"}, {2, "Letter"}, {81, "A4"}, {0, "A4"}};
  for (const auto& c : cases) {
    GetDefaultPaperKeyword(model, c.country, keyword);
    EXPECT_EQ(std::string(keyword), c.expected) << c.country;
  }
  // The keyword still holds the result of the last case, so this shows that a missing model
  // empties the buffer rather than leaving it alone.
  GetDefaultPaperKeyword(nullptr, 1, keyword);
  EXPECT_EQ(keyword[0], 0);
  FreeDeviceModel(model);
}

TEST(DefaultPaper, ExportedAnswerCutsAtTheCapacity) {
  ModuleDeviceModel() = nullptr;
  // The size asked for with no buffer counts the NUL, so an empty keyword needs 1.
  EXPECT_EQ(GetDefaultInPaperKey(nullptr, 0), 1u);  // no model: empty keyword
  // Six units hold five characters and the NUL.
  WCHAR vendor[6];
  GetCompanyName(vendor, 6);
  EXPECT_EQ(dproctest::Narrow(vendor), "TARVE");
}

}  // namespace
