// Whether bytes are valid text of a code set, as the iconv command reads
// them: an incomplete or invalid character makes it fail.
#pragma once

#include <string>

#include "run_tool.h"
#include "../../support/gcc_false_warnings.h"

namespace vx_test {

inline bool ValidInCodeSet(const std::string& bytes, const std::string& code_set) {
  return RunTool("iconv -f " + code_set + " -t UTF-16LE", bytes).status == 0;
}

VX_GCC_FALSE_WARNINGS_OFF
// The text between the first `before` and the next double quote.
inline std::string QuotedAfter(const std::string& text, const std::string& before) {
  const size_t at = text.find(before);
  if (at == std::string::npos) return "(no line)";
  const size_t from = at + before.size();
  return text.substr(from, text.find('"', from) - from);
}
VX_GCC_FALSE_WARNINGS_ON

}  // namespace vx_test
