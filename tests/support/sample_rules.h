// The sample's constraint rules (data/VORMEX_C.vpds) with a test's own rule
// blocks, each inserted below the heading it belongs under, as source text
// or compiled to the VORMEX_C.VPD bytes a driver folder holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "constraint_source.h"

namespace vxtest {

inline constexpr char kAutomaticChanges[] = "# ---- Automatic changes";
inline constexpr char kProhibitions[] = "# ---- Prohibitions";

// Heading, rule blocks.
using RuleInserts = std::vector<std::pair<std::string, std::string>>;

// The sample's rule source with `inserts` placed below their headings (a
// block is followed by an empty line); a heading the source lacks fails the
// test.
inline std::string SampleRulesSource(const RuleInserts& inserts = {}) {
  std::ifstream in(std::filesystem::path(VX_SOURCE_DIR) / "data" / "VORMEX_C.vpds");
  std::stringstream source;
  source << in.rdbuf();
  std::string text = source.str();
  for (const auto& [heading, rules] : inserts) {
    const size_t at = text.find(heading);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no " << heading;
      continue;
    }
    text.insert(text.find('\n', at) + 1, rules + "\n");
  }
  return text;
}

// Rule source compiled; a source that does not compile fails the test.
inline std::vector<uint8_t> CompiledRules(const std::string& text) {
  vpdc::ConstraintSource rules;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!vpdc::ParseConstraintSource(text, &rules, &error) || !vpdc::WriteConstraintBinary(rules, &bytes, &error))
    ADD_FAILURE() << "rules do not compile: " << error;
  return bytes;
}

inline std::vector<uint8_t> CompiledSampleRules(const RuleInserts& inserts) {
  return CompiledRules(SampleRulesSource(inserts));
}

}  // namespace vxtest
