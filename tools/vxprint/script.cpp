// The script reader: lines split into words (quoted words may hold spaces),
// each line one command applied to the state or added to the current page.
#include <cctype>
#include <sstream>
#include <utility>

#include "script.h"
#include "script_commands.h"

namespace vxprint {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || (words.empty() && line[i] == '#')) break;  // a comment line
    std::string word;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw std::invalid_argument("a quoted word has no closing quote");
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace

Document ParseScript(const std::string& text, const std::filesystem::path& base) {
  ScriptState state;
  state.base = base;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      const auto words = Words(line);
      if (!words.empty()) RunCommand(state, words);
    } catch (const std::exception& e) {
      throw ScriptError("line " + std::to_string(number) + ": " + e.what());
    }
  }
  if (state.document.pages.empty()) throw ScriptError("line " + std::to_string(number) + ": the script has no page");
  return std::move(state.document);
}

}  // namespace vxprint
