// The rule feature index: the feature rows of each rule's conditions and
// target, its paper flag, and the runs of rules by kind that the passes walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <dproc/feature_table.h>

#include "../dproc_test_support.h"

namespace {

using namespace vx::dproc;

// Each copy stops one unit short of the array, and copy() adds no terminator, so the zeroed last
// unit is what ends a name that fills the field.
ConstraintCondition Block(const std::u16string& feature, const std::u16string& option) {
  ConstraintCondition block{};
  feature.copy(block.szFeature, kConstraintNameUnits - 1);
  option.copy(block.szOption, kConstraintNameUnits - 1);
  block.nOperator = 1005;
  return block;
}

// Rules in memory; each rule's conditions are a block of their own.
struct Rules {
  // Entry i holds the conditions of rules[i]; Add appends to both vectors so that they stay in
  // step.
  std::vector<std::vector<ConstraintCondition>> conditions;
  std::vector<ConstraintRule> rules;

  void Add(LONG kind, std::vector<ConstraintCondition> when = {}, ConstraintCondition target = {}) {
    conditions.push_back(std::move(when));
    ConstraintRule rule{};
    rule.nKind = kind;
    rule.Target = target;
    rules.push_back(rule);
  }
  // The condition pointers are filled in only here, once the rules have been added. Call it again
  // after another Add, which can move the rules and leaves the new one without its conditions. The
  // count is stored in a BYTE, so a rule can hold at most 255 conditions.
  const ConstraintRule* get() {
    for (size_t i = 0; i < rules.size(); ++i) {
      rules[i].nConditions = BYTE(conditions[i].size());
      rules[i].pConditions = conditions[i].data();
    }
    return rules.data();
  }
  LONG count() const { return LONG(rules.size()); }
};

// Works without a device model: the rows come from the description table, and the lookups get a
// null model.
class RuleIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildModuleFeatureRecords();
    ASSERT_NE(ModuleFeatureRecords(), nullptr);
  }
  void TearDown() override {
    // The index refers to feature rows by number, so it is dropped before the rows are.
    FreeRuleFeatureIndex();
    FreeFeatureRecords();
    ResetFeatureRowNumbers();
  }
  static LONG Row(const char16_t* feature, const char16_t* option = nullptr) {
    return FindFeatureRow(ModuleFeatureRecords(), feature, option, nullptr);
  }
};

struct RunCase {
  const char* name;
  // The kind of each rule in list order; a position here is the rule number that the runs refer
  // to.
  std::vector<LONG> kinds;
  // first rule and count of the 1022, 1023, 1024, 1025 and 1019 entries
  std::vector<std::pair<LONG, LONG>> runs;
};

// Adds the parameter to the RuleIndex fixture, so these cases use the same rows, set up and freed
// in the same way.
class KindRuns : public RuleIndex, public ::testing::WithParamInterface<RunCase> {};

TEST_P(KindRuns, EachKindTakesItsRun) {
  const RunCase& c = GetParam();
  Rules rules;
  // The rules have neither conditions nor targets, because only their kinds and order shape the
  // runs.
  for (LONG kind : c.kinds) rules.Add(kind);
  ASSERT_TRUE(BuildRuleFeatureIndex(rules.get(), rules.count(), ModuleFeatureRecords(), nullptr));
  const RuleKindRun* runs = RuleKindRuns();
  // The entries have fixed places, and 1019 comes last although its rules stand first in the list.
  const LONG kinds[kRuleKindRuns] = {1022, 1023, 1024, 1025, 1019};
  for (int i = 0; i < kRuleKindRuns; ++i) {
    EXPECT_EQ(runs[i].nKind, kinds[i]);
    EXPECT_EQ(std::make_pair(runs[i].nFirst, runs[i].nCount), c.runs[i]) << c.name << " kind " << kinds[i];
  }
}

// In the split case the 1023 rules 0 and 1 are replaced by the later run, rules 3 and 4, giving
// {3, 2}. A 1020 ends the scan, so the 1023 and 1024 after it get empty runs. 1019 counts only at
// the head of the list: after a 1024 it ends the scan too, and its own run stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindRuns,
    ::testing::Values(
        RunCase{"OneRunPerKind", {1022, 1022, 1023, 1024, 1025}, {{0, 2}, {2, 1}, {3, 1}, {4, 1}, {0, 0}}},
        RunCase{"SplitProhibitionsTakeTheLaterRun", {1023, 1023, 1022, 1023, 1023},
                {{2, 1}, {3, 2}, {0, 0}, {0, 0}, {0, 0}}},
        RunCase{"LeadingRulesStayOutOfEveryPass", {1019, 1019, 1023, 1023}, {{0, 0}, {2, 2}, {0, 0}, {0, 0}, {0, 2}}},
        RunCase{"AllLeadingRulesLeaveFourEmptyRuns", {1019, 1019, 1019}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3}}},
        RunCase{"AnotherKindEndsTheRuns", {1022, 1022, 1020, 1023, 1024}, {{0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        RunCase{"LeadingRuleAfterTheRunsEndsThem", {1024, 1019, 1022}, {{0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleIndex, ConditionRowsTargetRowsAndPaperFlags) {
  Rules rules;
  rules.Add(1023, {Block(u"PaperSize", u"UserPaper")}, Block(u"Staple", u"StapleON"));
  rules.Add(1023, {Block(u"DoubleSides", u"Booklet"), Block(u"OutPaperSize", u"outuserpaper")},
            Block(u"Staple", u""));
  rules.Add(1022, {Block(u"UserPaper_Width", u"1400")}, Block(u"HolePunch", u""));
  rules.Add(1022, {Block(u"Staple", u"StapleON")}, Block(u"PaperSize", u"A4"));
  rules.Add(1023, {Block(u"PaperSize", u"A4"), Block(u"", u""), Block(u"NoSuchFeature", u"x")},
            Block(u"Orientation", u"Landscape"));
  rules.Add(1023, {}, Block(u"NoSuchFeature", u""));
  ASSERT_TRUE(BuildRuleFeatureIndex(rules.get(), rules.count(), ModuleFeatureRecords(), nullptr));
  ASSERT_EQ(RuleFeatureIndexCount(), rules.count());
  const RuleFeatureEntry* index = RuleFeatureIndex();
  // Rules 0 and 1 are flagged for a custom paper in a condition, whatever its case, rule 2 for a
  // condition on the custom width, and rule 3 because its target is the paper size. Rule 4 only
  // asks for A4 in a condition, which does not count.
  const LONG paper_flags[] = {1, 1, 1, 1, 0, 0};
  for (LONG i = 0; i < rules.count(); ++i) EXPECT_EQ(index[i].bPaper, paper_flags[i]) << "rule " << i;

  EXPECT_EQ(index[1].nConditions, 2);
  EXPECT_EQ(index[1].pConditionRows[0], Row(u"DoubleSides"));
  EXPECT_EQ(index[1].pConditionRows[1], Row(u"OutPaperSize"));
  EXPECT_EQ(index[4].pConditionRows[0], Row(u"PaperSize"));
  EXPECT_EQ(index[4].pConditionRows[1], -1);  // no feature named
  EXPECT_EQ(index[4].pConditionRows[2], -1);  // no such row
  // The option selects the button's own row, one past Portrait, and not just the first row of the
  // feature.
  EXPECT_EQ(index[4].nTargetRow, Row(u"Orientation", u"Landscape"));
  EXPECT_EQ(index[4].nTargetRow, Row(u"Orientation") + 1);

  // Target rows, and the device-only filter.
  EXPECT_EQ(GetRuleTargetRow(FALSE, 0), Row(u"Staple"));
  EXPECT_EQ(GetRuleTargetRow(FALSE, 5), -1);  // no target row
  // Rule numbers run from 0 to 5 here, so -1 and 6 are both out of range.
  EXPECT_EQ(GetRuleTargetRow(FALSE, -1), -1);
  EXPECT_EQ(GetRuleTargetRow(FALSE, rules.count()), -1);
  EXPECT_EQ(GetRuleTargetRow(TRUE, 0), -1);
  // The filter reads the mark from the row at the time of the call, so the index need not be
  // rebuilt after the change.
  ModuleFeatureRecords()[Row(u"Staple")].bDeviceSetting = 1;
  EXPECT_EQ(GetRuleTargetRow(TRUE, 0), Row(u"Staple"));
}

TEST_F(RuleIndex, NothingWithoutRulesOrRows) {
  Rules rules;
  // One usable rule, so each call below fails only for the argument it leaves out.
  rules.Add(1022);
  EXPECT_FALSE(BuildRuleFeatureIndex(rules.get(), 0, ModuleFeatureRecords(), nullptr));
  EXPECT_FALSE(BuildRuleFeatureIndex(rules.get(), 1, nullptr, nullptr));
  EXPECT_FALSE(BuildRuleFeatureIndex(nullptr, 1, ModuleFeatureRecords(), nullptr));
  EXPECT_EQ(RuleFeatureIndex(), nullptr);
  EXPECT_EQ(GetRuleTargetRow(FALSE, 0), -1);
  // A refused build leaves every run empty, so a pass over the runs visits no rules.
  for (int i = 0; i < kRuleKindRuns; ++i) EXPECT_EQ(RuleKindRuns()[i].nCount, 0);
}

}  // namespace
