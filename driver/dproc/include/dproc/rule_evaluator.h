// Evaluating one constraint rule against the bound feature rows: each
// condition compares a feature's current value with the value its option
// text names, and the rule's postfix tokens combine the results. The passes
// of the constraint engine all come through here, each with its own options
// (focus on the changed feature, the last condition left out, unresolvable
// conditions counted as false). Rules come from a file: an expression that
// does not fit the rule simply does not hold.
#pragma once

#include <plat/types.h>
#include <vx/oemdev.h>

#include <dproc/constraint_rules.h>
#include <dproc/feature_table.h>

namespace vx::dproc {

// Option numbers of a condition's option text.
inline constexpr LONG kOptionUnresolved = 0xFFFF;  // no list or no match: the rule is skipped
inline constexpr LONG kOptionEmpty = 0xFFFD;
inline constexpr LONG kOptionDefaultPaper = 0xFFEF;
// Rule values besides the list values.
inline constexpr LONG kValueNoList = 0xFFFE;       // the rule is skipped
inline constexpr LONG kValueEmpty = 0xFFFC;
inline constexpr LONG kNoChangedFeature = 0xFFFF;

enum RuleOutcome : int { kRuleSkipped = -1, kRuleFails = 0, kRuleHolds = 1 };

struct RuleEvaluation {
  const FeatureRecord* rows = nullptr;
  LONG changed_feature = kNoChangedFeature;  // row of the changed control
  bool focus = false;          // skip rules without a condition on the changed feature
  bool leave_out_last = false; // with a target option, the last condition counts as holding
  bool lenient = false;        // unresolvable conditions are false instead of skipping the rule
  bool paper_lists = false;    // the page's paper lists with custom papers hang on the rows
  LONG feature_index = -1;     // the Configure page's device option, -1 none
  LONG paper_row = -1, out_paper_row = -1;  // rows of "PaperSize" and "OutPaperSize"
  LONG default_paper = 9;      // paper code that "DefaultPaper" names
};

// The value behind a row by its width code; 0 without a value pointer.
LONG ReadFeatureValue(const FeatureRecord& row);
// Writes `value` by the row's width code (code 10 and unknown codes write
// nothing).
void WriteFeatureValue(const FeatureRecord& row, LONG value);

// The option number of `text` for `row`: edit rows read a number; an empty
// text, "DefaultPaper" or the index of the matching choice.
LONG ResolveOptionNumber(const FeatureRecord& row, const WCHAR (&text)[kConstraintNameUnits]);
// The rule value of an option number.
LONG RuleValueOf(const FeatureRecord& row, LONG option, LONG default_paper);
// A number typed into an edit row: digits with an optional leading '-';
// a text with a decimal point has no value (kOptionUnresolved).
LONG ReadEditNumber(const WCHAR (&text)[kConstraintNameUnits]);

// Choice lists: the entry count, and the entry at an index.
int ChoiceCount(const void* list);
const OptionHead* ChoiceAt(const void* list, int index);

BOOL IsCustomPaperCode(LONG code);
BOOL CompareByOperator(LONG current, LONG value, LONG op);

RuleOutcome EvaluateRule(const ConstraintRule& rule, const RuleFeatureEntry& index, const RuleEvaluation& how);

// The colour balance features keep copies for the text and photo objects 11
// and 22 bytes on when one balance serves all objects.
BOOL IsColourBalanceFeature(const FeatureRecord& row);
// The current value the proposal pass compares: 255 when a colour balance
// value differs from its copies.
LONG ReadProposalValue(const FeatureRecord& row, const OEMDEV* settings);
// Writes an applied change, the colour balance copies included where they
// are copies.
void WriteAppliedValue(const FeatureRecord& row, LONG value, const OEMDEV* settings);

}  // namespace vx::dproc
