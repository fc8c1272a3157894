// Building and searching the section index of a data file held in memory.
#include "section_index.h"

#include <algorithm>
#include <cstring>
#include <new>


namespace vpd {
namespace {

// The lower-case form of `name` as an index key; false when the name is too
// long for any entry (31 characters at most).
bool FoldName(LPCSTR name, std::array<CHAR, 32>& out) {
  out.fill(0);
  for (size_t i = 0; name[i] != 0; ++i) {
    if (i + 1 >= out.size()) return false;
    const CHAR c = name[i];
    out[i] = (c >= 'A' && c <= 'Z') ? CHAR(c - 'A' + 'a') : c;
  }
  return true;
}

bool NameLess(const VpdSectionIndex::Entry& a, const VpdSectionIndex::Entry& b) {
  return std::memcmp(a.folded.data(), b.folded.data(), a.folded.size()) < 0;
}

bool SameName(const VpdSectionIndex::Entry& a, const VpdSectionIndex::Entry& b) { return a.folded == b.folded; }

}  // namespace

VpdSectionIndex* BuildSectionIndex(VpdFile* file) {
  auto* index = new (std::nothrow) VpdSectionIndex;
  if (index == nullptr) return nullptr;
  WalkSectionChain(file, [&](DWORD offset, const VpdDirectoryEntry& entry, DWORD end) {
    VpdSectionIndex::Entry e{};
    FoldName(entry.szName, e.folded);  // a directory name always fits
    e.offset = offset < end ? offset : 0;
    index->entries.push_back(e);
    return false;
  });
  // Stable, so that of several entries with one name the first in the chain stays.
  std::stable_sort(index->entries.begin(), index->entries.end(), NameLess);
  index->entries.erase(std::unique(index->entries.begin(), index->entries.end(), SameName), index->entries.end());
  return index;
}

DWORD FindIndexedSection(const VpdSectionIndex& index, LPCSTR name) {
  VpdSectionIndex::Entry key{};
  if (!FoldName(name, key.folded)) return 0;
  auto it = std::lower_bound(index.entries.begin(), index.entries.end(), key, NameLess);
  return it != index.entries.end() && SameName(*it, key) ? it->offset : 0;
}

}  // namespace vpd
