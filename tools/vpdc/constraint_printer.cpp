// The canonical text of a constraint rules file; a source written this way
// compiles and dumps back unchanged.
#include "constraint_source.h"
#include "text_quote.h"

namespace vpdc {
namespace {

// Writes a ConstraintSource as text in the order the parser needs: opening line, version, then
// each rule with its blocks, conditions, tokens and actions. Block and TokenWord format single
// pieces, and the quoting helpers handle the texts. An operator of 0 is left out of target and
// result lines, because parsing such a line gives 0 again.
std::string Block(const char* word, const CstCondition& block, bool always_operator) {
  std::string line = std::string("  ") + word + " " + QuoteWide(block.feature) + " " + QuoteWide(block.option);
  if (always_operator || block.op != 0) line += std::string(" ") + std::to_string(block.op);
  return line + "\n";
}

std::string TokenWord(uint32_t token) {
  if (token == kCstAnd) return "and";
  if (token == kCstOr) return "or";
  if (token == kCstEnd) return "end";
  return std::to_string(token);
}

}  // namespace

std::string PrintConstraintSource(const ConstraintSource& source) {
  std::string out = "vpd constraints\n";
  // Left out when both texts are empty, which is also what a source without a version line parses
  // to.
  if (!source.tag.empty() || !source.text.empty())
    out += "version " + QuoteText(source.tag) + " " + QuoteText(source.text) + "\n";
  for (const CstRule& rule : source.rules) {
    out += "\nrule " + std::to_string(rule.kind) + "\n";
    out += Block("target", rule.target, false);
    out += Block("result", rule.result, false);
    // The operator is written even when it is 0, since the parser refuses a condition line without
    // one.
    for (const CstCondition& condition : rule.conditions) out += Block("condition", condition, true);
    if (!rule.tokens.empty()) {
      out += "  tokens";
      for (uint32_t token : rule.tokens) out += std::string(" ") + TokenWord(token);
      out += "\n";
    }
    for (const CstAction& action : rule.actions)
      out += "  action " + std::to_string(action.code) + " " + std::to_string(action.message) + "\n";
  }
  return out;
}

}  // namespace vpdc
