// Building and searching the section index of a data file held in memory.
#include "section_index.h"

#include <algorithm>
#include <new>

namespace vpd {

VpdSectionIndex* BuildSectionIndex(VpdFile* file) {
  auto* index = new (std::nothrow) VpdSectionIndex;
  if (index == nullptr) return nullptr;
  WalkSectionChain(file, [&](DWORD offset, const VpdDirectoryEntry& entry, DWORD end) {
    VpdSectionIndex::Entry e{};
    std::copy(std::begin(entry.szName), std::end(entry.szName), e.name.begin());  // ends in a NUL
    e.offset = offset < end ? offset : 0;
    index->entries.push_back(e);
    return false;
  });
  // The names are viewed where the entries lie: indexed once all are in.
  index->byName.Reserve(index->entries.size());
  for (DWORD i = 0; i < index->entries.size(); ++i)
    index->byName.Add(vx::KeyField(index->entries[i].name.data(), index->entries[i].name.size()), i);
  return index;
}

DWORD FindIndexedSection(const VpdSectionIndex& index, LPCSTR name) {
  const LONG found = index.byName.Find(name);
  return found != vx::FoldedKeyIndex::kNotFound ? index.entries[size_t(found)].offset : 0;
}

}  // namespace vpd
