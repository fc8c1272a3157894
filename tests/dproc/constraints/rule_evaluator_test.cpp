// The rule evaluator over compiled rules and a few hand-made feature rows:
// each operator, each way an option text resolves, the postfix tokens, the
// second try for custom papers, and expressions that do not fit their rule.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <dproc/rule_evaluator.h>
#include <vx/custom_paper.h>
#include <vx/option_entry.h>

#include "option_choices.h"

#include "constraint_source.h"

namespace {

using namespace vx::dproc;

using dproctest::Choice;
// The code is stored both as the entry's value and as its paper code. The keyword is cut one short
// of its array, and the zeros of the fresh entry end it.
PaperListEntry Paper(const char* keyword, LONG code, LONG width, LONG length) {
  PaperListEntry e{};
  e.head.nSize = sizeof(PaperListEntry);
  std::strncpy(e.head.szKeyword, keyword, kOptionKeywordSize - 1);
  e.head.nValue = code;
  e.nPaperCode = code;
  e.nWidth = width;
  e.nLength = length;
  return e;
}

// The values the rows are bound to.
struct Values {
  // Each field's type must fit the width code its row gets in the Evaluator constructor, for
  // example SHORT with kWidthInt16. Paper 9 is the A4 entry of the list.
  SHORT paper = 9;
  SHORT width = 0;
  BYTE staple = 0;
  SHORT media = 0;
  LONG count = 0;
};

// Holds one loaded rule and the rows it is evaluated against. The order is Load, then Tokens if
// the compiled expression is to be replaced, then Evaluate. Values may be changed at any time,
// because the rows point straight at them.
class Evaluator {
 public:
  Evaluator() {
    // Codes 512 to 514 are the custom papers for the second try: one 2100 wide, one 1000 wide and
    // one with no width. The zeroed last entry ends the list.
    papers_ = {Paper("A4", 9, 2100, 2970), Paper("UserPaper", 256, 0, 0), Paper("Custom1", 512, 2100, 2970),
               Paper("Custom2", 513, 1000, 1480), Paper("NoWidth", 514, 0, 0), PaperListEntry{}};
    staples_ = {Choice("StapleOFF", 0), Choice("StapleON", 1), OptionEntry{}};
    media_ = {Choice("MediaPlain", 0), Choice("MediaLabels", 7), Choice("MediaTransparency", 9), OptionEntry{}};
    // Five rows are filled and the sixth stays zeroed as the end. Tests name rows by position,
    // such as changed_feature 2 for Staple, so the order must not change.
    rows_.resize(6);
    Row(0, u"PaperSize", kFeatureCombo, &values.paper, kWidthInt16, papers_.data());
    Row(1, u"UserPaper_Width", kFeatureEdit, &values.width, kWidthInt16, nullptr);
    Row(2, u"Staple", kFeatureCheck, &values.staple, kWidthUInt8, staples_.data());
    Row(3, u"MediaType", kFeatureCombo, &values.media, kWidthInt16, media_.data());
    Row(4, u"Count", kFeatureList, &values.count, kWidthInt32, nullptr);  // no choice list
  }
  // After Tokens the rule points into tokens_. Members are destroyed only after this body has run,
  // so that pointer is still valid while the set is freed.
  ~Evaluator() {
    FreeRuleFeatureIndex();
    FreeConstraintRules(&set_);
  }
  // The rows hold addresses of this object's own values and lists; a copy would go on reading the
  // original's.
  Evaluator(const Evaluator&) = delete;
  Evaluator& operator=(const Evaluator&) = delete;

  // Compiles one rule of kind 1022 with `body` (conditions and tokens) and
  // loads it.
  void Load(const std::string& body, const std::u16string& target_option = u"") {
    // Does not free an earlier rule, so an Evaluator should load only once. The target option is
    // empty unless given, which matters for leaving out the last condition.
    vpdc::ConstraintSource source;
    std::string error;
    const std::string text = "vpd constraints\nrule 1022\n  target \"Staple\" \"" + Narrow(target_option) +
                             "\"\n  result \"Staple\" \"StapleOFF\"\n" + body + "\n  action 1028 0\n";
    ASSERT_TRUE(vpdc::ParseConstraintSource(text, &source, &error)) << error;
    ASSERT_TRUE(vpdc::WriteConstraintBinary(source, &bytes_, &error)) << error;
    VpdFile* file = VpdOpenMemoryCopyForTest(bytes_.data(), DWORD(bytes_.size()));
    LoadConstraintRules(file, &set_);
    VpdClose(file);
    // Evaluate reads entry 0 of both the rules and the index, so exactly one rule must have
    // loaded.
    ASSERT_EQ(set_.nRules, 1);
    ASSERT_TRUE(BuildRuleFeatureIndex(set_.pRules, set_.nRules, rows_.data(), nullptr));
  }
  // Replaces the rule's tokens.
  void Tokens(std::vector<DWORD> tokens) {
    // The rule keeps only a raw pointer and a count, so the tokens are moved into a member that
    // lives as long as the rule does.
    tokens_ = std::move(tokens);
    set_.pRules[0].pTokens = tokens_.data();
    set_.pRules[0].nTokens = LONG(tokens_.size());
  }
  // Takes its options by value and fills in the rows and the paper row, so a test sets only what
  // its case is about and its own copy stays unchanged.
  RuleOutcome Evaluate(RuleEvaluation how) {
    how.rows = rows_.data();
    how.paper_row = 0;
    return EvaluateRule(set_.pRules[0], RuleFeatureIndex()[0], how);
  }
  FeatureRecord& row(int n) { return rows_[n]; }
  Values values;

 private:
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
  void Row(int n, const char16_t* name, LONG kind, void* value, LONG width, const void* choices) {
    FeatureRecord& r = rows_[n];
    std::u16string(name).copy(r.szFeature, kFeatureNameUnits - 1);
    r.nKind = kind;
    r.pValue = value;
    r.nWidth = width;
    r.pChoices = choices;
    r.nPending = -1;
  }
  std::vector<PaperListEntry> papers_;
  std::vector<OptionEntry> staples_, media_;
  std::vector<FeatureRecord> rows_;
  std::vector<uint8_t> bytes_;
  std::vector<DWORD> tokens_;
  ConstraintSet set_{};
};


// Each operator is tried with 7 against 9 and with 7 against 7. The two results together tell the
// comparisons apart: 1005 holds only for equal values, 1009 only below, 1011 and 1012 for both.
// 1010 gives false twice because 7 is never above the rule's value, and 1007, 1008 and 0 never
// hold here.
TEST(RuleEvaluator, EachOperatorComparesCurrentWithRuleValue) {
  struct Op {
    LONG code;
    bool below, equal;  // current 7 against 9, and against 7
  };
  const Op ops[] = {{1005, false, true}, {1006, true, false}, {1009, true, false}, {1010, false, false},
                    {1011, true, true},  {1012, true, true},  {1013, false, true}, {1014, false, true},
                    {1007, false, false}, {1008, false, false}, {0, false, false}};
  for (const Op& op : ops) {
    for (const char* option : {"MediaTransparency", "MediaLabels"}) {
      // A new Evaluator for every case, because Load does not release the rule of the case before.
      Evaluator e;
      e.values.media = 7;
      e.Load("  condition \"MediaType\" \"" + std::string(option) + "\" " + std::to_string(op.code) +
             "\n  tokens 0 end");
      const bool expected = std::string(option) == "MediaLabels" ? op.equal : op.below;
      EXPECT_EQ(e.Evaluate({}), expected ? kRuleHolds : kRuleFails) << op.code << " " << option;
    }
  }
}

// row is a position in the Evaluator's rows. option is the number the text resolves to, and value
// is what that number stands for when compared.
struct ResolveCase {
  const char* name;
  int row;
  std::u16string text;
  LONG option, value;
};

// For a row with a list the option number is a position: "medialabels" is entry 1, whose value is
// 7. For an edit row it is the number itself, so 2000 gives 2000 twice. "DefaultPaper" has no
// fixed value and takes the one passed in, here 11.
TEST(RuleEvaluator, OptionTextsResolveToOptionNumbersAndRuleValues) {
  const ResolveCase cases[] = {
      {"EmptyChoice", 3, u"", kOptionEmpty, kValueEmpty},
      {"EmptyEdit", 1, u"", kOptionEmpty, kOptionEmpty},
      {"DefaultPaper", 0, u"DefaultPaper", kOptionDefaultPaper, 11},
      {"KeywordIgnoresCase", 3, u"medialabels", 1, 7},
      {"NoMatch", 3, u"MediaGlossy", kOptionUnresolved, kOptionUnresolved},
      {"NoList", 4, u"One", kOptionUnresolved, kOptionUnresolved},
      {"EditNumber", 1, u"2000", 2000, 2000},
      {"NegativeEditNumber", 1, u"-25", -25, -25},
      {"DecimalTextHasNoValue", 1, u"12.5", kOptionUnresolved, kOptionUnresolved},
  };
  Evaluator e;
  for (const ResolveCase& c : cases) {
    // The text goes into a full-size zeroed name array as a rule would hold it, since copy adds no
    // terminator.
    WCHAR text[kConstraintNameUnits] = {};
    c.text.copy(text, kConstraintNameUnits - 1);
    const LONG option = ResolveOptionNumber(e.row(c.row), text);
    EXPECT_EQ(option, c.option) << c.name;
    // An unresolved option is not asked for a value; the value column of those cases is never
    // compared.
    if (option != kOptionUnresolved) {
      EXPECT_EQ(RuleValueOf(e.row(c.row), option, 11), c.value) << c.name;
    }
  }
}

// state changes the bound values after the rule is loaded, and how sets the evaluation options.
// Empty tokens mean that the compiled ones stay.
struct RuleCase {
  const char* name;
  std::string body;
  std::function<void(Evaluator&)> state;
  std::function<void(RuleEvaluation&)> how;
  RuleOutcome expected;
  std::vector<DWORD> tokens = {};  // replaces the compiled tokens when given
  std::u16string target_option = u"";
};

// Postfix for (0 and 1) or 2. With paper 5, staple 1 and media 7 the stack goes 1 1, then 1 after
// the and, then 1 0, then 1 after the or, so the rule holds.
const std::string kThree =
    "  condition \"Staple\" \"StapleON\" 1005\n  condition \"MediaType\" \"MediaLabels\" 1005\n"
    "  condition \"PaperSize\" \"A4\" 1005\n  tokens 0 1 and 2 or end";
const std::string kOne = "  condition \"Staple\" \"StapleON\" 1005\n  tokens 0 end";
// A custom paper has its own code, so 512 does not equal UserPaper's 256 and the first try fails.
// The second try takes the width from the paper list: 2100 reaches 2000 and holds, while 1000 for
// code 513 does not.
const std::string kCustomWide =
    "  condition \"PaperSize\" \"UserPaper\" 1005\n  condition \"UserPaper_Width\" \"2000\" 1013\n"
    "  tokens 0 1 and end";

void Nothing(RuleEvaluation&) {}
void PaperLists(RuleEvaluation& how) { how.paper_lists = true; }
// The lambda captures by value, because it runs long after the arguments of Set are gone.
auto Set(SHORT paper, BYTE staple, SHORT media) {
  return [=](Evaluator& e) {
    e.values.paper = paper;
    e.values.staple = staple;
    e.values.media = media;
  };
}
// Puts all the values before the first operator, so the stack reaches its full depth: Deep(3) is 0
// 0 0 and and end. One value more than operators leaves a single result, so only the depth decides
// between 20 and 21.
std::vector<DWORD> Deep(int values) {
  std::vector<DWORD> tokens(values, 0);
  tokens.insert(tokens.end(), values - 1, kTokenAnd);
  tokens.push_back(kTokenEnd);
  return tokens;
}

class RuleOutcomes : public ::testing::TestWithParam<RuleCase> {};

// Tokens must follow Load, which would otherwise bring the compiled expression back.
TEST_P(RuleOutcomes, FollowTheConditionsAndTokens) {
  const RuleCase& c = GetParam();
  Evaluator e;
  e.Load(c.body, c.target_option);
  if (!c.tokens.empty()) e.Tokens(c.tokens);
  c.state(e);
  RuleEvaluation how;
  c.how(how);
  EXPECT_EQ(e.Evaluate(how), c.expected);
}

// The numbers in Set are paper, staple and media. In the focus cases kOne names only Staple, row
// 2, so a change of row 3 skips the rule. In the two cases on the last condition media 0 fails
// that condition: the rule holds only where the target has an option and the condition is
// therefore left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleOutcomes,
    ::testing::Values(
        // 0 1 and 2 or: conditions 0 and 1 hold, or condition 2 does.
        RuleCase{"FirstTwoHold", kThree, Set(5, 1, 7), Nothing, kRuleHolds},
        RuleCase{"OnlyTheFirstHolds", kThree, Set(5, 1, 0), Nothing, kRuleFails},
        RuleCase{"TheThirdHolds", kThree, Set(9, 0, 0), Nothing, kRuleHolds},
        RuleCase{"WithoutEndToken", kOne, Set(9, 1, 0), Nothing, kRuleFails, {0}},
        RuleCase{"TwentyValuesFit", kOne, Set(9, 1, 0), Nothing, kRuleHolds, Deep(20)},
        RuleCase{"TwentyOneValuesDoNot", kOne, Set(9, 1, 0), Nothing, kRuleFails, Deep(21)},
        RuleCase{"AndOfOneValue", kOne, Set(9, 1, 0), Nothing, kRuleFails, {0, kTokenAnd, kTokenEnd}},
        RuleCase{"OrOfOneValue", kOne, Set(9, 1, 0), Nothing, kRuleFails, {0, kTokenOr, kTokenEnd}},
        RuleCase{"ConditionOutsideTheRule", kOne, Set(9, 1, 0), Nothing, kRuleFails, {1, kTokenEnd}},
        RuleCase{"UnresolvedOptionSkips", "  condition \"MediaType\" \"MediaGlossy\" 1006\n  tokens 0 end",
                 Set(9, 1, 0), Nothing, kRuleSkipped},
        RuleCase{"UnresolvedOptionIsFalseWhenLenient",
                 "  condition \"MediaType\" \"MediaGlossy\" 1006\n  tokens 0 end", Set(9, 1, 0),
                 [](RuleEvaluation& h) { h.lenient = true; }, kRuleFails},
        RuleCase{"EmptyOptionIsFalseWhenLenient", "  condition \"MediaType\" \"\" 1006\n  tokens 0 end",
                 Set(9, 1, 0), [](RuleEvaluation& h) { h.lenient = true; }, kRuleFails},
        RuleCase{"EmptyOptionComparesOtherwise", "  condition \"MediaType\" \"\" 1006\n  tokens 0 end",
                 Set(9, 1, 0), Nothing, kRuleHolds},
        RuleCase{"DecimalTextSkips", "  condition \"UserPaper_Width\" \"12.5\" 1005\n  tokens 0 end",
                 [](Evaluator& e) { e.values.width = 17; }, Nothing, kRuleSkipped},
        RuleCase{"UnknownFeatureSkips", "  condition \"Nowhere\" \"On\" 1005\n  tokens 0 end", Set(9, 1, 0),
                 Nothing, kRuleSkipped},
        RuleCase{"UnboundFeatureNeverHolds", "  condition \"Staple\" \"StapleON\" 1006\n  tokens 0 end",
                 [](Evaluator& e) { e.row(2).pValue = nullptr; }, Nothing, kRuleFails},
        RuleCase{"FocusWithoutTheChangedFeature", kOne, Set(9, 1, 0),
                 [](RuleEvaluation& h) { h.focus = true, h.changed_feature = 3; }, kRuleSkipped},
        RuleCase{"FocusOnTheChangedFeature", kOne, Set(9, 1, 0),
                 [](RuleEvaluation& h) { h.focus = true, h.changed_feature = 2; }, kRuleHolds},
        RuleCase{"FocusWithoutAChange", kOne, Set(9, 1, 0), [](RuleEvaluation& h) { h.focus = true; },
                 kRuleSkipped},
        RuleCase{"LastConditionLeftOut",
                 "  condition \"Staple\" \"StapleON\" 1005\n  condition \"MediaType\" \"MediaLabels\" 1005\n"
                 "  tokens 0 1 and end",
                 Set(9, 1, 0), [](RuleEvaluation& h) { h.leave_out_last = true; }, kRuleHolds, {}, u"StapleON"},
        RuleCase{"LastConditionKeptWithoutTargetOption",
                 "  condition \"Staple\" \"StapleON\" 1005\n  condition \"MediaType\" \"MediaLabels\" 1005\n"
                 "  tokens 0 1 and end",
                 Set(9, 1, 0), [](RuleEvaluation& h) { h.leave_out_last = true; }, kRuleFails},
        // The second try: a custom paper at least 2000 wide.
        RuleCase{"WideCustomPaper", kCustomWide, Set(512, 0, 0), PaperLists, kRuleHolds},
        RuleCase{"WideCustomPaperWithoutPageLists", kCustomWide, Set(512, 0, 0), Nothing, kRuleFails},
        RuleCase{"WideCustomPaperForADeviceOption", kCustomWide, Set(512, 0, 0),
                 [](RuleEvaluation& h) { h.paper_lists = true, h.feature_index = 0; }, kRuleFails},
        RuleCase{"NarrowCustomPaper", kCustomWide, Set(513, 0, 0), PaperLists, kRuleFails},
        RuleCase{"CustomPaperWithoutWidth", kCustomWide, Set(514, 0, 0), PaperLists, kRuleFails},
        RuleCase{"CustomPaperNotInTheList", kCustomWide, Set(515, 0, 0), PaperLists, kRuleFails},
        RuleCase{"StandardPaper", kCustomWide, Set(9, 0, 0), PaperLists, kRuleFails}),
    [](const auto& info) { return std::string(info.param.name); });

// The same row is read and written under two settings. While one balance serves all, the value has
// copies in the text and photo groups that must agree and are written together; per object only
// the bound byte counts.
TEST(RuleEvaluator, ColourBalanceCopiesOnlyWhenOneBalanceServesAll) {
  FeatureRecord row{};
  std::u16string(u"ColAdj_Cyan").copy(row.szFeature, kFeatureNameUnits - 1);
  row.nKind = kFeatureEdit;
  row.nWidth = kWidthInt8;

  OEMDEV all{};
  row.pValue = &all.ColorAdjustMFP.BalanceAll.nCyan;
  // Only the text copy is changed, to 3, while the others are 0. That is enough for the read to
  // give 255 instead of a value.
  all.ColorAdjustMFP.EachText.Balance.nCyan = 3;
  EXPECT_EQ(ReadProposalValue(row, &all), 255);  // the copies differ
  WriteAppliedValue(row, 4, &all);
  EXPECT_EQ(all.ColorAdjustMFP.EachText.Balance.nCyan, 4);
  EXPECT_EQ(all.ColorAdjustMFP.EachPhoto.Balance.nCyan, 4);
  EXPECT_EQ(ReadProposalValue(row, &all), 4);

  // Per object the value is the photo group's; 11 and 22 bytes on lie
  // other settings.
  OEMDEV each{};
  each.ColorAdjustMFP.nMatchSettings = 1;
  each.ColorAdjustMFP.nMatchType = 1;
  // This and the match flag below are given values other than 0 and 5, so a write that strayed
  // onto them would show.
  each.nMonoContrast = -2;
  each.ColorAdjustMFP.EachEtc.nMatchBalance = 1;
  row.pValue = &each.ColorAdjustMFP.EachPhoto.Balance.nCyan;
  // The result is 0 and not 255: per object the other copies are not compared.
  EXPECT_EQ(ReadProposalValue(row, &each), 0);
  WriteAppliedValue(row, 5, &each);
  EXPECT_EQ(each.ColorAdjustMFP.EachPhoto.Balance.nCyan, 5);
  EXPECT_EQ(each.nMonoContrast, -2);
  EXPECT_EQ(each.ColorAdjustMFP.EachEtc.nMatchBalance, 1);
}

// Covers each width code in both directions. Code 10 can be read but writes nothing, and 11, a
// code without a width, reads as 0 and writes nothing.
TEST(RuleEvaluator, WidthCodesReadAndWriteTheirOwnBytes) {
  BYTE bytes[8];
  FeatureRecord row{};
  row.pValue = bytes;
  const struct {
    LONG width, read;
    int written;  // bytes an applied change writes
  } cases[] = {{3, -1, 4}, {8, -1, 4}, {10, -1, 0}, {4, 255, 1}, {9, -1, 1}, {5, -1, 2}, {6, 65535, 2}, {11, 0, 0}};
  for (const auto& c : cases) {
    // With all bits set a signed width reads as -1 and an unsigned one as its largest value, 255
    // or 65535, so size and sign both show.
    std::memset(bytes, 0xFF, sizeof bytes);
    row.nWidth = c.width;
    EXPECT_EQ(ReadFeatureValue(row), c.read) << c.width;
    // The filler is not zero, so after writing 0 the count of leading zero bytes is the number of
    // bytes written. The buffer is twice the widest value, so a write that is too long is counted
    // as well.
    std::memset(bytes, 0xEE, sizeof bytes);
    WriteFeatureValue(row, 0);
    int written = 0;
    while (written < 8 && bytes[written] == 0) ++written;
    EXPECT_EQ(written, c.written) << c.width;
  }
}

}  // namespace
