// The section directory of a data file held in memory, indexed by name once:
// each name with the offset the chain walk from the first entry answers for
// it, so a lookup is one hash lookup instead of a walk.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <vx/folded_key_index.h>
#include <vx/vpd_file.h>
#include <vx/vpd_format.h>

struct VpdSectionIndex {
  struct Entry {
    std::array<CHAR, 32> name;  // as the directory holds it, NUL-terminated
    DWORD offset;               // 0 when the entry lies at or beyond the directory end
  };
  std::vector<Entry> entries;  // in chain order
  vx::FoldedKeyIndex byName;   // the entries' names, case ignored: the first in chain order of each
};

namespace vpd {

// Called for each entry of the directory chain with the directory end; true
// ends the walk.
using SectionChainVisitor = std::function<bool(DWORD offset, const VpdDirectoryEntry& entry, DWORD end)>;
void WalkSectionChain(VpdFile* file, const SectionChainVisitor& visit);

// Walks the directory chain as a lookup does and indexes what it meets; a
// damaged chain (a loop, a cut entry, a link past the end) ends the index
// where it would end the walk.
VpdSectionIndex* BuildSectionIndex(VpdFile* file);
// The offset the index holds for `name`, 0 when it holds none.
DWORD FindIndexedSection(const VpdSectionIndex& index, LPCSTR name);

}  // namespace vpd
