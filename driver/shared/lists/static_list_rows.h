// Rows of the static choice lists, made at compile time.
#pragma once

#include <vx/static_choice_lists.h>

namespace vx {

// The tables' short name for a choice row.
constexpr OptionEntry Row(const char* keyword, LONG value) { return ChoiceRow(keyword, value); }

constexpr OptionEntry EndRow() { return ChoiceEndRow(); }

extern StaticChoiceList g_static_choice_lists[];

}  // namespace vx
