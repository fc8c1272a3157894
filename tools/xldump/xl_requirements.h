// What the published format requires of an operator: the attributes it
// cannot do without (each requirement met by any one of its alternatives) and
// whether embedded data must follow it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace xldump {

struct Requirement {
  std::vector<uint8_t> any_of;  // attribute identifiers
};

struct OperatorRule {
  std::vector<Requirement> required;
  bool needs_data = false;
};

// The rule of an operator; an operator without one requires nothing.
const OperatorRule* RuleOf(uint8_t op);

}  // namespace xldump
