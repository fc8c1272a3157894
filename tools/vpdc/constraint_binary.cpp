// Writing and reading the binary constraint rules file. The writer lays out
// the header, then the rule, condition, token and action arrays one after
// the other, computes the counts and offsets, and leaves every byte the
// driver does not read zero but for its format tag. The reader takes any
// file, keeps what lies inside it and notes what breaks the arrangement.
#include <algorithm>

#include "constraint_source.h"
#include "le_buffer.h"

namespace vpdc {
namespace {

// Byte offsets inside a rule record. Target and result are blocks of 132 bytes each: 20 + 132 =
// 152 and 152 + 132 = 284.
constexpr size_t kRuleKind = 0, kRuleConditions = 4, kRuleTokens = 12, kRuleTarget = 20, kRuleResult = 152,
                 kRuleActions = 284;
// A block is the feature name at 0, the option name at 64 and a 4-byte operator at 128. The same
// layout serves conditions, targets and results.
constexpr size_t kBlockOption = 64, kBlockOperator = 128;

// Messages count rules from 1, so index 0 reads "rule 1: ".
std::string RuleName(size_t index) { return "rule " + std::to_string(index + 1) + ": "; }

// Refuses a text that is too long before touching the buffer. The terminator is not written, so
// the destination must already be zero.
bool PutWide(std::vector<uint8_t>& b, size_t at, const std::u16string& text) {
  if (text.size() > kCstNameUnits) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    b[at + 2 * i] = uint8_t(text[i]);
    b[at + 2 * i + 1] = uint8_t(text[i] >> 8);
  }
  return true;
}

// A NUL ends a name in the file, so a name holding one would come back cut.
bool HoldsNul(const CstCondition& block) {
  return block.feature.find(u'\0') != std::u16string::npos || block.option.find(u'\0') != std::u16string::npos;
}

// Covers every text of a rule; its tokens and actions are plain numbers.
bool HoldsNul(const CstRule& rule) {
  return HoldsNul(rule.target) || HoldsNul(rule.result) ||
         std::any_of(rule.conditions.begin(), rule.conditions.end(), [](const CstCondition& c) { return HoldsNul(c); });
}

bool PutBlock(std::vector<uint8_t>& b, size_t at, const CstCondition& block) {
  PutU32(b, at + kBlockOperator, uint32_t(block.op));
  return PutWide(b, at, block.feature) && PutWide(b, at + kBlockOption, block.option);
}

// Reads the full field width, one unit more than PutWide accepts, because a file from elsewhere
// may lack the terminator.
CstCondition GetBlock(const std::vector<uint8_t>& b, size_t at) {
  return {GetWide(b, at, kCstNameUnits + 1), GetWide(b, at + kBlockOption, kCstNameUnits + 1),
          int32_t(GetU32(b, at + kBlockOperator))};
}

// `count` is what the header claims and may be negative or too large. Index the array only up to
// `kept`, and use `count` to compare against the claim.
struct ArrayPlace {
  int32_t count;
  uint32_t offset;
  size_t kept;  // whole records inside the file
};

// Reads a count and offset pair from the header and limits it to the records that fit. A negative
// count keeps nothing.
ArrayPlace Place(const std::vector<uint8_t>& bytes, size_t header_at, size_t size, const char* name,
                 std::vector<std::string>* notes) {
  ArrayPlace place{int32_t(GetU32(bytes, header_at)), GetU32(bytes, header_at + 4), 0};
  if (place.count < 0) {
    notes->push_back(std::string("the ") + name + " count is negative");
    return place;
  }
  // The offset is tested first because the unsigned subtraction would wrap for one past the end.
  // In a 1000-byte file, offset 900 and 8-byte records leave room for 12, so a count of 20 keeps
  // 12 and adds a note.
  const uint64_t room = place.offset < bytes.size() ? (bytes.size() - place.offset) / size : 0;
  place.kept = size_t(std::min<uint64_t>(room, uint64_t(place.count)));
  if (place.kept < size_t(place.count))
    notes->push_back(std::string("the ") + name + " array runs past the end of the file");
  return place;
}

}  // namespace

bool HasConstraintFormatTag(const std::vector<uint8_t>& bytes) {
  // The size test must come first, since the comparison reads four bytes inside the header.
  return bytes.size() >= kCstHeaderSize && std::equal(kCstFormatTag, kCstFormatTag + 4, bytes.begin() + kCstFormatTagOffset);
}

bool WriteConstraintBinary(const ConstraintSource& source, std::vector<uint8_t>* out, std::string* error) {
  // The writer depends on this check: it limits conditions and actions to 255 per rule, so their
  // counts fit the single bytes written below. Only the first fault is reported.
  const std::vector<std::string> faults = CheckConstraintArrangement(source);
  if (!faults.empty()) {
    *error = faults.front();
    return false;
  }
  // The comma expression stores the message and then yields false. Up to the NUL checks a refusal
  // leaves the output vector untouched.
  if (source.tag.size() > 63) return *error = "the version tag is longer than 63 characters", false;
  if (source.text.size() > kCstVersionTextMax) return *error = "the version text is longer than 31 characters", false;
  if (source.tag.find('\0') != std::string::npos || source.text.find('\0') != std::string::npos)
    return *error = "the version tag or text holds a NUL byte", false;
  for (size_t r = 0; r < source.rules.size(); ++r)
    if (HoldsNul(source.rules[r])) return *error = RuleName(r) + "a name or option holds a NUL unit", false;
  // The totals over all rules are needed before any array can be placed, as each one starts where
  // the one before it ends.
  size_t conditions = 0, tokens = 0, actions = 0;
  for (const CstRule& rule : source.rules) {
    conditions += rule.conditions.size();
    tokens += rule.tokens.size();
    actions += rule.actions.size();
  }
  const size_t rule_at = kCstHeaderSize;
  const size_t condition_at = rule_at + source.rules.size() * kCstRuleSize;
  const size_t token_at = condition_at + conditions * kCstConditionSize;
  const size_t action_at = token_at + tokens * 4;
  std::vector<uint8_t>& b = *out;
  // The buffer gets its final size at once, and its zeros serve as name terminators and as the
  // bytes that are not filled.
  b.assign(action_at + actions * kCstActionSize, 0);
  // The order of the pairs is the header's order; ReadConstraintBinary expects the same four at 0,
  // 12, 24 and 36.
  const size_t places[4][2] = {{source.rules.size(), rule_at}, {conditions, condition_at}, {tokens, token_at},
                               {actions, action_at}};
  for (size_t i = 0; i < 4; ++i) {
    // Each array has 12 header bytes: the count, the offset and four bytes left zero.
    PutU32(b, 12 * i, uint32_t(places[i][0]));
    PutU32(b, 12 * i + 4, uint32_t(places[i][1]));
  }
  PutBytes(b, kCstFormatTagOffset, kCstFormatTag, 4);
  PutBytes(b, kCstTagOffset, source.tag.data(), source.tag.size());
  PutBytes(b, kCstTextOffset, source.text.data(), source.text.size());
  // These cursors run on across rules. A rule stores only its counts, so its share begins where
  // the shares of earlier rules end: after a rule with two conditions, the next rule's begin at
  // index 2.
  size_t c = 0, t = 0, a = 0;
  for (size_t r = 0; r < source.rules.size(); ++r) {
    const CstRule& rule = source.rules[r];
    const size_t at = rule_at + r * kCstRuleSize;
    PutU32(b, at + kRuleKind, uint32_t(rule.kind));
    b[at + kRuleConditions] = uint8_t(rule.conditions.size());
    PutU32(b, at + kRuleTokens, uint32_t(rule.tokens.size()));
    b[at + kRuleActions] = uint8_t(rule.actions.size());
    bool fits = PutBlock(b, at + kRuleTarget, rule.target) && PutBlock(b, at + kRuleResult, rule.result);
    // PutBlock stands left of `&& fits` so that each condition is written and `c` advances even
    // after an earlier misfit.
    for (const CstCondition& condition : rule.conditions) fits = PutBlock(b, condition_at + kCstConditionSize * c++, condition) && fits;
    // By now the output is already partly filled, so a caller must discard it on this failure.
    if (!fits) return *error = RuleName(r) + "a name or option is longer than 31 characters", false;
    for (uint32_t token : rule.tokens) PutU32(b, token_at + 4 * t++, token);
    for (const CstAction& action : rule.actions) {
      PutU32(b, action_at + kCstActionSize * a, uint32_t(action.code));
      // Only this second write advances `a`, so code and message land in the same record.
      PutU32(b, action_at + kCstActionSize * a++ + 4, uint32_t(action.message));
    }
  }
  return true;
}

// Does not refuse a file: problems go to `notes`, and the rules that could be read are returned.
ConstraintSource ReadConstraintBinary(const std::vector<uint8_t>& bytes, std::vector<std::string>* notes) {
  ConstraintSource source;
  if (bytes.size() < kCstHeaderSize) notes->push_back("the file is shorter than its 240-byte header");
  source.tag = GetText(bytes, kCstTagOffset, 63);
  // Takes up to 127 characters, more than the writer's limit for this text, so a text read here
  // may be refused when written back.
  source.text = GetText(bytes, kCstTextOffset, 127);
  const ArrayPlace rules = Place(bytes, 0, kCstRuleSize, "rule", notes);
  const ArrayPlace conditions = Place(bytes, 12, kCstConditionSize, "condition", notes);
  const ArrayPlace tokens = Place(bytes, 24, 4, "token", notes);
  const ArrayPlace actions = Place(bytes, 36, kCstActionSize, "action", notes);
  size_t c = 0, t = 0, a = 0;
  for (size_t r = 0; r < rules.kept; ++r) {
    // Computed in 64 bits, because a 32-bit offset plus the rule's distance can exceed 32 bits.
    const uint64_t at = rules.offset + uint64_t(r) * kCstRuleSize;
    const size_t n_conditions = bytes[at + kRuleConditions];
    const int32_t n_tokens = int32_t(GetU32(bytes, at + kRuleTokens));
    const size_t n_actions = bytes[at + kRuleActions];
    // The negative test comes before the cast to size_t. Comparing with what is left cannot wrap,
    // as each cursor stays within `kept`: with 10 conditions kept and 8 used, a rule claiming 3
    // exceeds the 2 left.
    if (n_tokens < 0 || n_conditions > conditions.kept - c || size_t(n_tokens) > tokens.kept - t ||
        n_actions > actions.kept - a) {
      notes->push_back(RuleName(r) + "its conditions, tokens or actions run past their arrays; it and the rules after it are left out");
      // Later rules cannot be read either, since their shares start where this one's would have
      // ended.
      break;
    }
    CstRule rule;
    rule.kind = int32_t(GetU32(bytes, at + kRuleKind));
    rule.target = GetBlock(bytes, at + kRuleTarget);
    rule.result = GetBlock(bytes, at + kRuleResult);
    for (size_t i = 0; i < n_conditions; ++i) rule.conditions.push_back(GetBlock(bytes, conditions.offset + kCstConditionSize * c++));
    for (int32_t i = 0; i < n_tokens; ++i) rule.tokens.push_back(GetU32(bytes, tokens.offset + 4 * uint64_t(t++)));
    for (size_t i = 0; i < n_actions; ++i, ++a)
      rule.actions.push_back({int32_t(GetU32(bytes, actions.offset + kCstActionSize * uint64_t(a))),
                              int32_t(GetU32(bytes, actions.offset + kCstActionSize * uint64_t(a) + 4))});
    source.rules.push_back(std::move(rule));
  }
  // Compared only when every kept rule was read; after an early stop the cursors fall short and
  // the mismatch would say nothing new.
  if (source.rules.size() == rules.kept && rules.count >= 0 &&
      (int64_t(c) != conditions.count || int64_t(t) != tokens.count || int64_t(a) != actions.count))
    notes->push_back("the header counts are not the sums of the rules' counts");
  // The same check that makes the writer refuse only adds notes here, so a badly arranged file can
  // still be inspected.
  for (const std::string& fault : CheckConstraintArrangement(source)) notes->push_back(fault);
  return source;
}

}  // namespace vpdc
