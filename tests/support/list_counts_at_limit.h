// A settings text (UTF-8) with the count of each of its counted lists raised
// to the most entries whose block the list reader allocates (16 MiB over the
// entry's size) while the entries stay as they were: a file of some
// kilobytes that asks for millions of entries. Shared by the tests and the
// benchmark of the settings imports.
#pragma once

#include <sstream>
#include <string>

namespace vx_test {

inline std::string WithListCountsAtReadersLimit(const std::string& text) {
  constexpr unsigned long long kBlockLimit = 16ull << 20;
  const struct {
    const char* key;
    unsigned long long entry_bytes;
  } counts[] = {{"ISPerPageNum", 574}, {"FormListNum", 1040}, {"WMInfoCnt", 449}, {"WMOrderCnt", 68}};
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line, '\n');) {
    for (const auto& count : counts) {
      const std::string key = std::string(count.key) + "=";
      if (line.rfind(key, 0) != 0) continue;
      line = key + std::to_string(kBlockLimit / count.entry_bytes) + (line.back() == '\r' ? "\r" : "");
    }
    out += line;
    if (!lines.eof()) out += '\n';
  }
  return out;
}

}  // namespace vx_test
