// Loaders of the text-bearing sections of the device description: string
// sets, display names of choice tables, ordered tables, ranges and message
// tables. Each returns TRUE when the section exists. Texts longer than their
// destination are cut at its capacity; an empty display text leaves the
// destination as it was.
#pragma once

#include <vx/vpd_file.h>

#include <dproc/choice_table.h>
#include <vx/display_text.h>
#include <vx/dlg_disp_string.h>

namespace vx::dproc {

BOOL LoadOptionNames(VpdFile* file, LPCSTR section, const ChoiceTable& table);
// The table afterwards lists the rows the section names, in the section's
// order, ended by an empty row.
BOOL LoadOrderedOptionNames(VpdFile* file, LPCSTR section, const ChoiceTable& table);
// Minimum and maximum of the section's range block; 0 and 0 when the block
// cannot be read.
BOOL ReadIntRange(VpdFile* file, LPCSTR section, LONG* minimum, LONG* maximum);
// Entry N of the table gets the display text of the item whose key carries N;
// numbers outside 0..998 are skipped. A null table is not loaded.
BOOL LoadMessageTable(VpdFile* file, LPCSTR section, HGLOBAL table);

}  // namespace vx::dproc
