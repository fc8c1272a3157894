// The source form of a constraint rules file, line by line:
//   vpd constraints
//   version "<tag>" "<text>"
//   rule <kind>
//     target "<feature>" "<option>" [<operator>]
//     result "<feature>" "<option>" [<operator>]
//     condition "<feature>" "<option>" <operator>
//     tokens <condition number | and | or | end> ...
//     action <code> <message number>
// Names and options are wide texts; '#' starts a comment outside quotes.

#include "constraint_source.h"
#include "source_tokens.h"
#include "text_quote.h"

namespace vpdc {
namespace {

// Turns the lines of a constraint source into a ConstraintSource. ParseConstraintSource clears the
// output and hands a ConstraintParser to ParseSourceLines; the parser's Line picks a handler by
// the first word, and the handlers fill the model directly. Between lines the parser remembers
// whether the opening line and the version were seen, and which rule is open: that rule takes the
// lines below it until the next rule. The two constants bound the signed numbers before they are
// narrowed to int32_t.
constexpr int64_t kInt32Min = -2147483648LL;
constexpr int64_t kInt32Max = 2147483647LL;

class ConstraintParser {
 public:
  explicit ConstraintParser(ConstraintSource* out) : out_(out) {}

  bool Line(const std::vector<Token>& t, int number, std::string* error) {
    if (t.empty()) return true;
    if (t[0].quoted) return Fail(error, "a line begins with a keyword");
    const std::string& word = t[0].text;
    // Until the opening line is accepted, no other statement is. A second 'vpd' line later has no
    // handler, so it ends in the outside-a-rule or the unknown-statement error.
    if (!started_) {
      if (word != "vpd" || t.size() != 2 || t[1].quoted || t[1].text != "constraints")
        return Fail(error, "the file begins with 'vpd constraints'");
      started_ = true;
      return true;
    }
    if (word == "version") return Version(t, error);
    if (word == "rule") return Rule(t, number, error);
    // The handlers below dereference rule_, so this test has to stand before them. version and
    // rule are dispatched above it because they need no open rule.
    if (rule_ == nullptr) return Fail(error, "'" + word + "' outside a rule");
    if (word == "target") return Block(t, false, &rule_->target, error);
    if (word == "result") return Block(t, false, &rule_->result, error);
    if (word == "condition") {
      // Appended before parsing so that Block can fill it in place; the conditions keep their
      // source order.
      rule_->conditions.emplace_back();
      return Block(t, true, &rule_->conditions.back(), error);
    }
    if (word == "tokens") return Tokens(t, error);
    if (word == "action") return Action(t, error);
    return Fail(error, "unknown statement '" + word + "'");
  }

  bool Finish(std::string* error) const {
    if (!started_) return Fail(error, "the file begins with 'vpd constraints'");
    return true;
  }

 private:
  static bool Fail(std::string* error, const std::string& message) {
    *error = message;
    return false;
  }

  bool Version(const std::vector<Token>& t, std::string* error) {
    if (have_version_) return Fail(error, "a second version line");
    if (t.size() != 3 || !t[1].quoted || !t[2].quoted) return Fail(error, "version \"<tag>\" \"<text>\"");
    if (!UnquoteText(t[1].text, &out_->tag, error) || !UnquoteText(t[2].text, &out_->text, error)) return false;
    have_version_ = true;
    return true;
  }

  bool Rule(const std::vector<Token>& t, int number, std::string* error) {
    int64_t kind = 0;
    if (t.size() != 2 || !ParseNumber(t[1], kInt32Min, kInt32Max, &kind)) return Fail(error, "rule <kind>");
    out_->rules.emplace_back();
    // Taken again after each append, since a growing vector may move its rules and leave an older
    // pointer dangling.
    rule_ = &out_->rules.back();
    rule_->kind = int32_t(kind);
    rule_->line = number;
    return true;
  }

  static bool Block(const std::vector<Token>& t, bool needs_operator, CstCondition* out, std::string* error) {
    const size_t words = t.size();
    if (words < 3 || words > 4 || !t[1].quoted || !t[2].quoted || (needs_operator && words != 4))
      return Fail(error, t[0].text + " \"<feature>\" \"<option>\"" + (needs_operator ? " <operator>" : " [<operator>]"));
    if (!UnquoteWide(t[1].text, &out->feature, error) || !UnquoteWide(t[2].text, &out->option, error)) return false;
    // Stays 0 when the optional fourth word is absent: a target line of three words stores
    // operator 0.
    int64_t op = 0;
    if (words == 4 && !ParseNumber(t[3], kInt32Min, kInt32Max, &op)) return Fail(error, "bad operator '" + t[3].text + "'");
    out->op = int32_t(op);
    return true;
  }

  bool Tokens(const std::vector<Token>& t, std::string* error) {
    // Each line appends to the rule's list, so 'tokens 0 1 and' followed by 'tokens end' gives 0,
    // 1, 1003, 1017. Whether the postfix order makes sense is not examined here.
    for (size_t i = 1; i < t.size(); ++i) {
      const std::string& word = t[i].text;
      int64_t number = 0;
      if (t[i].quoted) return Fail(error, "a token is a condition number, 'and', 'or' or 'end'");
      if (word == "and") rule_->tokens.push_back(kCstAnd);
      else if (word == "or") rule_->tokens.push_back(kCstOr);
      else if (word == "end") rule_->tokens.push_back(kCstEnd);
      else if (ParseNumber(t[i], 0, 0xFFFFFFFFLL, &number)) rule_->tokens.push_back(uint32_t(number));
      else return Fail(error, "bad token '" + word + "'");
    }
    return true;
  }

  bool Action(const std::vector<Token>& t, std::string* error) {
    int64_t code = 0, message = 0;
    if (t.size() != 3 || !ParseNumber(t[1], kInt32Min, kInt32Max, &code) ||
        !ParseNumber(t[2], kInt32Min, kInt32Max, &message))
      return Fail(error, "action <code> <message number>");
    rule_->actions.push_back({int32_t(code), int32_t(message)});
    return true;
  }

  ConstraintSource* out_;
  CstRule* rule_ = nullptr;
  bool started_ = false;
  bool have_version_ = false;
};

}  // namespace

// On failure *out keeps what the lines before the fault filled in, so its contents count only when
// the result is true.
bool ParseConstraintSource(const std::string& text, ConstraintSource* out, std::string* error) {
  *out = ConstraintSource{};
  ConstraintParser parser(out);
  return ParseSourceLines(text, parser, error);
}

}  // namespace vpdc
