// The section directory of a data file held in memory, indexed by name once:
// each name with the offset the chain walk from the first entry answers for
// it, so a lookup is one hash lookup instead of a walk.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <vx/folded_key_index.h>
#include <vx/vpd_file.h>
#include <vx/vpd_format.h>
#include <vx/vpd_visited_offsets.h>

#include "read_record.h"

struct VpdSectionIndex {
  struct Entry {
    std::array<CHAR, 32> name;  // as the directory holds it, NUL-terminated
    DWORD offset;               // 0 when the entry lies at or beyond the directory end
  };
  std::vector<Entry> entries;  // in chain order
  vx::FoldedKeyIndex byName;   // the entries' names, case ignored: the first in chain order of each
};

namespace vpd {

// A directory entry from its bytes, and the end of the directory from the
// file header (0 for a short file).
VpdDirectoryEntry DecodeDirectoryEntry(std::span<const BYTE> bytes);
DWORD DirectoryEnd(VpdFile* file);

// The chain from the first entry, in order, entries at or beyond the directory
// end included: `visit(offset, entry, end)` for each, true ending the walk.
// Ends at a loop, a cut entry, a link at or past the end.
template <typename Visit>
void WalkSectionChain(VpdFile* file, Visit&& visit) {
  const DWORD end = DirectoryEnd(file);
  VisitedOffsets visited;
  DWORD offset = kVpdDirectoryStart;
  while (visited.FirstVisit(offset)) {
    auto raw = ReadRecord<sizeof(VpdDirectoryEntry)>(file, offset);
    if (!raw.Whole()) return;
    const VpdDirectoryEntry entry = DecodeDirectoryEntry(raw.bytes);
    if (visit(offset, static_cast<const VpdDirectoryEntry&>(entry), end) || entry.dwNext >= end) return;
    offset = entry.dwNext;
  }
}

// Walks the directory chain as a lookup does and indexes what it meets; a
// damaged chain (a loop, a cut entry, a link past the end) ends the index
// where it would end the walk.
VpdSectionIndex* BuildSectionIndex(VpdFile* file);
// The offset the index holds for `name`, 0 when it holds none.
DWORD FindIndexedSection(const VpdSectionIndex& index, LPCSTR name);

}  // namespace vpd
