// Reading texts of a data-file section: an item's display text cut to its
// destination, and the walk over a section's chained items. Shared by the
// string-set loader and the text loaders of the modules.
#pragma once

#include <vx/vpd_chain.h>
#include <vx/vpd_file.h>
#include <vx/vpd_reader.h>

namespace vx {

// The wide text at `offset` (0: none) cut to capacity - 1 units into `out`;
// false, and `out` untouched, when there is no text or it is empty.
bool ReadDisplayText(VpdFile* file, DWORD offset, LPWSTR out, DWORD capacity);
// Calls `visit(item)` for each chained item of a section; false when absent.
template <typename Visit>
bool ForEachChainedItem(VpdFile* file, LPCSTR section, Visit visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  VpdWalkChainWith(file, entry.dwFirstItem, descriptor.nCount, [&](DWORD, const VpdStringItem& item) { visit(item); });
  return true;
}

}  // namespace vx
