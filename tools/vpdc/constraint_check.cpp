// The arrangement rules of a constraint rules file: the leading 1019 rules,
// then one run per kind among 1022 to 1025 until a rule of another kind ends
// the runs; per rule at most 255 conditions and actions, and a postfix
// expression whose condition numbers lie inside the rule, whose operators
// find two values, that never holds more than 20 values and that ends with
// the end token.
#include <set>

#include "constraint_source.h"

namespace vpdc {
namespace {

constexpr int32_t kLeading = 1019;
constexpr size_t kMaxCount = 255;
constexpr size_t kMaxDepth = 20;

bool IsRunKind(int32_t kind) { return kind >= 1022 && kind <= 1025; }

std::string RuleName(size_t index) { return "rule " + std::to_string(index + 1) + ": "; }

void CheckRuns(const ConstraintSource& source, std::vector<std::string>* faults) {
  std::set<int32_t> seen;
  int32_t current = kLeading;
  for (size_t i = 0; i < source.rules.size(); ++i) {
    const int32_t kind = source.rules[i].kind;
    if (kind == current) continue;
    if (!IsRunKind(kind)) return;  // it and every later rule belong to no run
    if (!seen.insert(kind).second)
      faults->push_back(RuleName(i) + "a second run of kind " + std::to_string(kind));
    current = kind;
  }
}

void CheckTokens(const CstRule& rule, size_t index, std::vector<std::string>* faults) {
  size_t depth = 0;
  for (size_t t = 0; t < rule.tokens.size(); ++t) {
    const uint32_t token = rule.tokens[t];
    if (token == kCstEnd) {
      if (t + 1 != rule.tokens.size()) return faults->push_back(RuleName(index) + "tokens after the end token");
      if (depth == 0) return faults->push_back(RuleName(index) + "the end token finds no value");
      return;
    }
    if (token == kCstAnd || token == kCstOr) {
      if (depth < 2) return faults->push_back(RuleName(index) + "'and' or 'or' finds fewer than two values");
      --depth;
      continue;
    }
    if (token >= rule.conditions.size())
      return faults->push_back(RuleName(index) + "token " + std::to_string(token) + " names no condition of the rule");
    if (++depth > kMaxDepth) return faults->push_back(RuleName(index) + "the expression holds more than 20 values");
  }
  faults->push_back(RuleName(index) + "the tokens do not end with the end token");
}

}  // namespace

std::vector<std::string> CheckConstraintArrangement(const ConstraintSource& source) {
  std::vector<std::string> faults;
  CheckRuns(source, &faults);
  for (size_t i = 0; i < source.rules.size(); ++i) {
    const CstRule& rule = source.rules[i];
    if (rule.conditions.size() > kMaxCount) faults.push_back(RuleName(i) + "more than 255 conditions");
    if (rule.actions.size() > kMaxCount) faults.push_back(RuleName(i) + "more than 255 actions");
    CheckTokens(rule, i, &faults);
  }
  return faults;
}

}  // namespace vpdc
