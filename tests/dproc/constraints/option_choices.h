// One choice of a device-option or feature list, as the settings core keeps
// it: the record's size, its keyword and its value, everything else zero.
#pragma once

#include <cstring>

#include <vx/option_entry.h>

namespace dproctest {

inline OptionEntry Choice(const char* keyword, LONG value) {
  OptionEntry e{};
  e.head.nSize = sizeof(OptionEntry);
  std::strncpy(e.head.szKeyword, keyword, kOptionKeywordSize - 1);
  e.head.nValue = value;
  return e;
}

}  // namespace dproctest
