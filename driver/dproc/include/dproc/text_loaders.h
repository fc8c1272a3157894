// Loaders of the text-bearing sections of the device description: string
// sets, display names of choice tables, ordered tables, ranges and message
// tables. Each returns TRUE when the section exists. Texts longer than their
// destination are cut at its capacity; an empty display text leaves the
// destination as it was.
#pragma once

#include <vx/vpd_file.h>

#include <dproc/choice_table.h>
#include <dproc/dlg_disp_string.h>

namespace vx::dproc {

BOOL LoadDlgDispStrings(VpdFile* file, LPCSTR section, DlgDispString* set);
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

// The wide text at `offset` (0: none) cut to capacity - 1 units into `out`;
// false, and `out` untouched, when there is no text or it is empty.
bool ReadDisplayText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity);
// Calls `visit(item)` for each chained item of a section; false when absent.
template <typename Visit>
bool ForEachChainedItem(VpdFile* file, LPCSTR section, Visit visit);

}  // namespace vx::dproc

#include <vx/vpd_reader.h>

template <typename Visit>
bool vx::dproc::ForEachChainedItem(VpdFile* file, LPCSTR section, Visit visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdWalkChain(file, entry.dwFirstItem, descriptor.nCount,
               [&](DWORD, const VpdStringItem& item) { visit(item); });
  return true;
}
