// Reading the texts of the device description into their targets, in the
// fixed order of the module's start-up (LoadDeviceVpd runs these steps).
#pragma once

#include <vector>

#include <vx/vpd_file.h>

#include <dproc/text_targets.h>

namespace vx::dproc {

// What one step of the sequence fills: the set, table or range of its
// target (null where the step fills none of them or the targets lack it),
// and whether the targets hold everything the step fills.
struct TextStepTarget {
  LPCSTR section;
  LPCSTR target;
  const DlgDispString* set = nullptr;
  const ChoiceTable* table = nullptr;
  const IntLimits* range = nullptr;
  bool found = false;
};

// String sets, display names, ordered tables, ranges and labels, in order.
// Returns the number of steps whose target the targets lack (0 for the
// module's own); such a step reads nothing.
DWORD LoadTextSections(VpdFile* file, const TextTargets& targets);
// The steps that run for the targets' model switches, in order, each with
// its target.
std::vector<TextStepTarget> TextStepTargets(const TextTargets& targets);
// The six message tables, each from its section; null tables are skipped.
void LoadMessageTables(VpdFile* file, const HGLOBAL (&tables)[6]);

}  // namespace vx::dproc
