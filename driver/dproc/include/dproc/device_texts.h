// Reading the texts of the device description into their targets, in the
// fixed order of the module's start-up (LoadDeviceVpd runs these steps).
#pragma once

#include <vx/vpd_file.h>

#include <dproc/text_targets.h>

namespace vx::dproc {

// String sets, display names, ordered tables, ranges and labels, in order.
void LoadTextSections(VpdFile* file, const TextTargets& targets);
// The six message tables, each from its section; null tables are skipped.
void LoadMessageTables(VpdFile* file, const HGLOBAL (&tables)[6]);

}  // namespace vx::dproc
