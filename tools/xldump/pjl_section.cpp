// PJL: text lines ending in LF (a CR before it is dropped), each optionally
// preceded by the universal exit command ESC %-12345X. Every line must be a
// PJL command ("@PJL"); the one that enters the PCL XL language ends the
// section.
#include <algorithm>
#include <cctype>

#include "dump_state.h"

namespace xldump {
namespace {

constexpr std::string_view kUel = "\x1B%-12345X";

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return out;
}

// Whether `line` is the PJL command `command` ("JOB", "EOJ"), with or
// without options.
bool IsCommand(std::string_view line, std::string_view command) {
  const std::string upper = Upper(line);
  const std::string head = "@PJL " + std::string(command);
  return upper.rfind(head, 0) == 0 && (upper.size() == head.size() || upper[head.size()] == ' ');
}

bool EntersPclXl(std::string_view line) {
  const std::string upper = Upper(line);
  return upper.rfind("@PJL ENTER LANGUAGE", 0) == 0 && upper.find("PCLXL") != std::string::npos;
}

}  // namespace

bool DumpPjlSection(DumpState& state) {
  while (!state.AtEnd()) {
    if (state.in.substr(state.pos, kUel.size()) == kUel) {
      state.Line("UEL");
      state.pos += kUel.size();
      continue;
    }
    const size_t start = state.pos;
    const size_t end = state.in.find('\n', start);
    std::string_view line = state.in.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    state.pos = end == std::string_view::npos ? state.in.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (end == std::string_view::npos) state.Problem(start, "the input ends inside a PJL line");
    if (line.rfind("@PJL", 0) != 0) {
      state.Problem(start, "not a PJL line: " + std::string(line.substr(0, 40)));
      continue;
    }
    state.Line("PJL " + std::string(line));
    if (IsCommand(line, "JOB")) ++state.open_jobs;
    if (IsCommand(line, "EOJ") && state.open_jobs > 0) --state.open_jobs;
    if (EntersPclXl(line)) return true;
  }
  return false;
}

}  // namespace xldump
