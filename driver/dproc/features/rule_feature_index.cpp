// The rule feature index: for each constraint rule the feature rows of its
// conditions and its target, and whether it concerns paper sizes; and the
// runs of rules by kind that the constraint passes walk.
#include <new>

#include <plat/text.h>

#include <dproc/feature_table.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

// Resolves every constraint rule to feature row numbers once, so that later passes need no name
// lookups. BuildRuleFeatureIndex drops the previous index, finds the rows of each rule's
// conditions and target, flags the paper rules and last records where each kind of rule begins and
// how many follow. All of it sits in one static state that the readers at the end hand out, so a
// build has to come before them. A failed build leaves the state empty.
constexpr LONG kRunKinds[kRuleKindRuns] = {kRuleChange, kRuleProhibit, kRuleHint, kRuleManaged, kRuleLeading};

void ResetRuns(RuleKindRun (&runs)[kRuleKindRuns]) {
  for (int i = 0; i < kRuleKindRuns; ++i) runs[i] = RuleKindRun{kRunKinds[i], 0, 0};
}

struct RuleIndexState {
  RuleFeatureEntry* entries = nullptr;
  LONG count = 0;
  RuleKindRun runs[kRuleKindRuns] = {};
  RuleIndexState() { ResetRuns(runs); }
};

RuleIndexState& State() {
  static RuleIndexState state;
  return state;
}

// Compares without regard to case and looks at no more than kConstraintNameUnits characters of the
// block's name.
bool FeatureIs(const ConstraintCondition& condition, LPCWSTR name) {
  return _wcsnicmp(condition.szFeature, name, kConstraintNameUnits) == 0;
}
bool OptionIs(const ConstraintCondition& condition, LPCWSTR name) {
  return _wcsnicmp(condition.szOption, name, kConstraintNameUnits) == 0;
}

// A condition counts only when it picks the user-defined paper or names one of its dimensions; a
// condition on another paper size does not. A target counts for PaperSize or OutPaperSize whatever
// its option.
bool IsPaperRule(const ConstraintRule& rule) {
  for (BYTE i = 0; i < rule.nConditions; ++i)
    if (IsUserPaperSizeChoice(rule.pConditions[i]) || IsUserPaperDimension(rule.pConditions[i])) return true;
  return FeatureIs(rule.Target, u"PaperSize") || FeatureIs(rule.Target, u"OutPaperSize");
}

// Expects the leading rules first and each other kind in one unbroken stretch. Kinds leading,
// leading, change, prohibit give leading {0, 2}, change {2, 1} and prohibit {3, 1}. A kind that
// comes back later replaces its earlier run, and kinds that do not occur keep a count of 0.
void FindKindRuns(const ConstraintRule* rules, LONG count, RuleKindRun (&runs)[kRuleKindRuns]) {
  ResetRuns(runs);
  LONG kind = kRuleLeading;
  RuleKindRun* current = &runs[kRuleKindRuns - 1];
  for (LONG i = 0; i < count; ++i) {
    if (rules[i].nKind != kind) {
      if (i != 0) current->nCount = i - current->nFirst;
      RuleKindRun* next = nullptr;
      // The search leaves out the last run, the leading one, so a leading rule found after another
      // kind also ends the runs.
      for (int k = 0; k < kRuleKindRuns - 1; ++k)
        if (runs[k].nKind == rules[i].nKind) next = &runs[k];
      if (next == nullptr) return;  // any other kind ends the runs
      current = next;
      current->nFirst = i;
      kind = rules[i].nKind;
    }
    // No change of kind follows the last rule, so its run is closed here.
    if (i == count - 1) current->nCount = i - current->nFirst + 1;
  }
}

// The buffers hold one unit more than a name, so lstrcpynW can keep all kConstraintNameUnits
// characters and still end the string.
LONG FindRow(const FeatureRecord* rows, const ConstraintCondition& block, const DeviceModel* model) {
  WCHAR feature[kConstraintNameUnits + 1] = {};
  WCHAR option[kConstraintNameUnits + 1] = {};
  lstrcpynW(feature, block.szFeature, kConstraintNameUnits + 1);
  lstrcpynW(option, block.szOption, kConstraintNameUnits + 1);
  return FindFeatureRow(rows, feature, option, model);
}

}  // namespace

BOOL IsUserPaperSizeChoice(const ConstraintCondition& condition) {
  return (FeatureIs(condition, u"PaperSize") && OptionIs(condition, u"UserPaper")) ||
         (FeatureIs(condition, u"OutPaperSize") && OptionIs(condition, u"OutUserPaper"));
}

BOOL IsUserPaperDimension(const ConstraintCondition& condition) {
  return FeatureIs(condition, u"UserPaper_Width") || FeatureIs(condition, u"UserPaper_Length") ||
         FeatureIs(condition, u"OutUserPaper_Width") || FeatureIs(condition, u"OutUserPaper_Length");
}

// Also cleans up after a half-finished build: entries not reached yet hold null row arrays, which
// delete[] accepts.
void FreeRuleFeatureIndex() {
  RuleIndexState& state = State();
  for (LONG i = 0; i < state.count && state.entries != nullptr; ++i) delete[] state.entries[i].pConditionRows;
  delete[] state.entries;
  state.entries = nullptr;
  state.count = 0;
  ResetRuns(state.runs);
}

BOOL BuildRuleFeatureIndex(const ConstraintRule* rules, LONG count, const FeatureRecord* rows,
                           const DeviceModel* model) {
  FreeRuleFeatureIndex();
  if (rules == nullptr || rows == nullptr || count <= 0) return FALSE;
  RuleIndexState& state = State();
  state.entries = new (std::nothrow) RuleFeatureEntry[count]();
  if (state.entries == nullptr) return FALSE;
  // Set before the row arrays are allocated, because FreeRuleFeatureIndex walks this count when
  // one of them fails.
  state.count = count;
  for (LONG i = 0; i < count; ++i) {
    const ConstraintRule& rule = rules[i];
    RuleFeatureEntry& entry = state.entries[i];
    entry.pConditionRows = new (std::nothrow) LONG[rule.nConditions > 0 ? rule.nConditions : 1]();
    if (entry.pConditionRows == nullptr) {
      FreeRuleFeatureIndex();
      return FALSE;
    }
    entry.nConditions = rule.nConditions;
    for (BYTE c = 0; c < rule.nConditions; ++c) {
      const ConstraintCondition& condition = rule.pConditions[c];
      // A condition with an empty feature name gets row -1 without a lookup.
      entry.pConditionRows[c] = condition.szFeature[0] != 0 ? FindRow(rows, condition, model) : -1;
    }
    entry.nTargetRow = FindRow(rows, rule.Target, model);
    entry.bPaper = IsPaperRule(rule);
  }
  FindKindRuns(rules, count, state.runs);
  return TRUE;
}

// Gives -1 for a missing index, a rule number out of range or a target without a row. With
// device_only it also gives -1 for a row that is no device setting; that test reads
// ModuleFeatureRecords, so the index must have been built over the same table.
LONG GetRuleTargetRow(BOOL device_only, LONG rule) {
  const RuleIndexState& state = State();
  if (state.entries == nullptr || rule < 0 || rule >= state.count) return -1;
  const LONG row = state.entries[rule].nTargetRow;
  if (row < 0) return -1;
  if (device_only) {
    const FeatureRecord* rows = ModuleFeatureRecords();
    if (rows == nullptr || !rows[row].bDeviceSetting) return -1;
  }
  return row;
}

// The entries are deleted by the next build or free, so callers must not keep this pointer across
// either.
const RuleFeatureEntry* RuleFeatureIndex() { return State().entries; }
LONG RuleFeatureIndexCount() { return State().count; }
const RuleKindRun* RuleKindRuns() { return State().runs; }

}  // namespace vx::dproc
