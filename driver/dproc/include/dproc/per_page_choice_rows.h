// The keyword lists of a per-page entry and of its tab text (punching, end
// of stapling, tab paper, tab position, text direction and placement, font
// style) and the tab counts of the tab-paper settings: 144-byte rows whose
// display names the start-up loads from the sections of the same names.
#pragma once

#include <span>

#include <vx/option_entry.h>

namespace vx::dproc {

struct PerPageChoiceList {
  LPCSTR section;  // the section and the list's name
  OptionEntry* rows;
};

// The nine lists, each ended by a row with an empty keyword.
std::span<const PerPageChoiceList> PerPageChoiceLists();

}  // namespace vx::dproc
