// Rows of the static choice lists, made at compile time.
#pragma once

#include <dproc/static_choice_lists.h>

namespace vx::dproc {

constexpr OptionEntry Row(const char* keyword, LONG value) {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  for (DWORD i = 0; i + 1 < kOptionKeywordSize && keyword[i] != 0; ++i) row.head.szKeyword[i] = keyword[i];
  row.head.nValue = value;
  row.head.sIcon = kOptionDefaultIcon;
  return row;
}

// The end row keeps its size; its keyword is empty.
constexpr OptionEntry EndRow() {
  OptionEntry row{};
  row.head.nSize = sizeof(OptionEntry);
  return row;
}

extern StaticChoiceList g_static_choice_lists[];

}  // namespace vx::dproc
