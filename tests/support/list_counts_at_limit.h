// A settings text (UTF-8) with the count of each of its counted lists raised
// to the most entries whose block the list reader allocates (16 MiB over the
// entry's size) while the entries stay as they were: a file of some
// kilobytes that asks for millions of entries. Shared by the tests and the
// benchmark of the settings imports.
#pragma once

#include <string>

namespace vx_test {

inline std::string WithListCountsAtReadersLimit(std::string text) {
  constexpr unsigned long long kBlockLimit = 16ull << 20;
  const struct {
    const char* key;
    unsigned long long entry_bytes;
  } counts[] = {{"ISPerPageNum", 574}, {"FormListNum", 1040}, {"WMInfoCnt", 449}, {"WMOrderCnt", 68}};
  for (const auto& count : counts) {
    const std::string key = "\n" + std::string(count.key) + "=";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t value = at + key.size();
      text.replace(value, text.find_first_of("\r\n", value) - value, std::to_string(kBlockLimit / count.entry_bytes));
    }
  }
  return text;
}

}  // namespace vx_test
