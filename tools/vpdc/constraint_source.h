// The constraint rules file (VORMEX_C.VPD) as the source text says it and as
// the binary file holds it: a version tag and text, then the rules in
// evaluation order, each with its kind, target and result blocks, its
// conditions, its postfix tokens and its actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpdc {

// File layout: a 240-byte header at 0 places four arrays.
inline constexpr size_t kCstHeaderSize = 240;
inline constexpr size_t kCstRuleSize = 292;
inline constexpr size_t kCstConditionSize = 132;
inline constexpr size_t kCstActionSize = 8;
inline constexpr size_t kCstTagOffset = 48;     // char[64]
inline constexpr size_t kCstTextOffset = 112;   // char[128]
inline constexpr size_t kCstFormatTagOffset = 8;  // in bytes the driver does not read
inline constexpr char kCstFormatTag[4] = {'V', 'X', 'C', 'R'};
inline constexpr size_t kCstNameUnits = 31;       // wide names without their NUL
inline constexpr size_t kCstVersionTextMax = 31;

// Tokens besides condition numbers.
inline constexpr uint32_t kCstAnd = 1003;
inline constexpr uint32_t kCstOr = 1004;
inline constexpr uint32_t kCstEnd = 1017;

struct CstCondition {
  std::u16string feature;
  std::u16string option;
  int32_t op = 0;  // comparison operator; not read in the target and result blocks
};

struct CstAction {
  int32_t code = 0;
  int32_t message = 0;
};

struct CstRule {
  int32_t kind = 0;
  CstCondition target;
  CstCondition result;
  std::vector<CstCondition> conditions;
  std::vector<uint32_t> tokens;
  std::vector<CstAction> actions;
  int line = 0;  // source line of the rule, 0 when read from a file
};

struct ConstraintSource {
  std::string tag;   // 8-bit
  std::string text;  // 8-bit
  std::vector<CstRule> rules;
};

// What breaks the arrangement of a well-formed file, one message per fault,
// each naming its rule ("rule 3: ...", rules counted from 1).
std::vector<std::string> CheckConstraintArrangement(const ConstraintSource& source);

// Text form -> model; the first line is "vpd constraints". On error false
// with "line N: message".
bool ParseConstraintSource(const std::string& text, ConstraintSource* out, std::string* error);
std::string PrintConstraintSource(const ConstraintSource& source);
// Model -> file; refuses a model that breaks the arrangement or whose texts
// do not fit their fields, with a message naming the rule.
bool WriteConstraintBinary(const ConstraintSource& source, std::vector<uint8_t>* out, std::string* error);
// File -> model: the rules whose parts lie inside the file; what breaks the
// file's arrangement goes to `notes`. Never fails.
ConstraintSource ReadConstraintBinary(const std::vector<uint8_t>& bytes, std::vector<std::string>* notes);
// True when the file carries the compiler's format tag.
bool HasConstraintFormatTag(const std::vector<uint8_t>& bytes);

}  // namespace vpdc
