// The lookup index of a settings document. Slots hold either a section (line
// null: the first section of its name) or a key line of a section. Probing
// is linear over a power-of-two table kept at most half full; the table is
// rebuilt from the document when it must grow, and dropped (to be rebuilt
// at the next lookup) when a change cannot be followed in place.
#include <cstdint>
#include <cstring>

#include <plat/memory.h>

#include "setting_index.h"

namespace vx::dproc {

struct IndexSlot {
  SettingSection* section;  // null: a free slot
  SettingLine* line;        // null: the slot names the section itself
  DWORD hash;
};

struct SettingIndex {
  SIZE_T capacity;  // a power of two
  SIZE_T used;
  IndexSlot slots[1];
};

namespace {

constexpr SIZE_T kMinCapacity = 64;

bool SameText(LPCWSTR a, DWORD a_length, LPCWSTR b, DWORD b_length) {
  return a_length == b_length && std::memcmp(a, b, SIZE_T(a_length) * sizeof(WCHAR)) == 0;
}

DWORD KeySlotHash(const SettingSection* section, DWORD key_hash) {
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(section));
  return key_hash ^ static_cast<DWORD>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32);
}

SettingIndex* Allocate(SIZE_T capacity) {
  const SIZE_T bytes = sizeof(SettingIndex) + (capacity - 1) * sizeof(IndexSlot);
  auto* index = static_cast<SettingIndex*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
  if (index != nullptr) index->capacity = capacity;
  return index;
}

// Finds the slot of a section name, or the free slot where it would go.
IndexSlot* ProbeSection(SettingIndex* index, LPCWSTR name, DWORD length, DWORD hash) {
  for (SIZE_T i = hash & (index->capacity - 1);; i = (i + 1) & (index->capacity - 1)) {
    IndexSlot* slot = &index->slots[i];
    if (slot->section == nullptr) return slot;
    if (slot->line == nullptr && slot->hash == hash &&
        SameText(slot->section->pszName, slot->section->cchName, name, length))
      return slot;
  }
}

IndexSlot* ProbeKey(SettingIndex* index, const SettingSection* section, LPCWSTR key, DWORD length, DWORD hash) {
  for (SIZE_T i = hash & (index->capacity - 1);; i = (i + 1) & (index->capacity - 1)) {
    IndexSlot* slot = &index->slots[i];
    if (slot->section == nullptr) return slot;
    if (slot->line != nullptr && slot->section == section && slot->hash == hash &&
        SameText(slot->line->pszKey, slot->line->cchKey, key, length))
      return slot;
  }
}

// Adds an entry unless one for the same name or key is there: the first wins.
void InsertSection(SettingIndex* index, SettingSection* section) {
  IndexSlot* slot = ProbeSection(index, section->pszName, section->cchName, section->dwNameHash);
  if (slot->section != nullptr) return;
  *slot = {section, nullptr, section->dwNameHash};
  ++index->used;
}

void InsertLine(SettingIndex* index, SettingSection* section, SettingLine* line) {
  const DWORD hash = KeySlotHash(section, line->dwKeyHash);
  IndexSlot* slot = ProbeKey(index, section, line->pszKey, line->cchKey, hash);
  if (slot->section != nullptr) return;
  *slot = {section, line, hash};
  ++index->used;
}

SIZE_T CountEntries(const SettingFile* document) {
  SIZE_T count = 0;
  for (const SettingSection* s = document->pFirst; s != nullptr; s = s->pNext) {
    ++count;
    for (const SettingLine* l = s->pFirstLine; l != nullptr; l = l->pNext) count += l->nKind == kSettingKey;
  }
  return count;
}

// Builds the index for the document as it is; none when memory is short.
void Build(SettingFile* document) {
  SettingIndex_Free(document);
  const SIZE_T entries = CountEntries(document);
  SIZE_T capacity = kMinCapacity;
  while (capacity / 2 <= entries) {
    if (capacity > (SIZE_T(-1) / 2) / sizeof(IndexSlot)) return;
    capacity *= 2;
  }
  SettingIndex* index = Allocate(capacity);
  if (index == nullptr) return;
  for (SettingSection* s = document->pFirst; s != nullptr; s = s->pNext) {
    InsertSection(index, s);
    for (SettingLine* l = s->pFirstLine; l != nullptr; l = l->pNext)
      if (l->nKind == kSettingKey) InsertLine(index, s, l);
  }
  document->pIndex = index;
}

SettingIndex* IndexOf(SettingFile* document) {
  if (document->pIndex == nullptr) Build(document);
  return document->pIndex;
}

// TRUE when one more entry keeps the table at most half full; else the
// table is rebuilt from the document, which already holds the new entry.
bool RoomForOneMore(SettingFile* document) {
  SettingIndex* index = document->pIndex;
  if ((index->used + 1) * 2 <= index->capacity) return true;
  Build(document);
  return false;
}

}  // namespace

DWORD SettingHashText(LPCWSTR text, DWORD length) {
  DWORD hash = 2166136261u;
  for (DWORD i = 0; i < length; ++i) {
    hash ^= static_cast<DWORD>(text[i]);
    hash *= 16777619u;
  }
  return hash;
}

SettingSection* SettingIndex_FindSection(SettingFile* document, LPCWSTR name, DWORD length) {
  const DWORD hash = SettingHashText(name, length);
  if (SettingIndex* index = IndexOf(document)) return ProbeSection(index, name, length, hash)->section;
  for (SettingSection* s = document->pFirst; s != nullptr; s = s->pNext)
    if (SameText(s->pszName, s->cchName, name, length)) return s;
  return nullptr;
}

SettingLine* SettingIndex_FindKey(SettingFile* document, SettingSection* section, LPCWSTR key, DWORD length) {
  if (SettingIndex* index = IndexOf(document)) {
    const DWORD hash = KeySlotHash(section, SettingHashText(key, length));
    return ProbeKey(index, section, key, length, hash)->line;
  }
  for (SettingLine* l = section->pFirstLine; l != nullptr; l = l->pNext)
    if (l->nKind == kSettingKey && SameText(l->pszKey, l->cchKey, key, length)) return l;
  return nullptr;
}

void SettingIndex_SectionAdded(SettingFile* document, SettingSection* section) {
  if (document->pIndex != nullptr && RoomForOneMore(document)) InsertSection(document->pIndex, section);
}

void SettingIndex_LineAdded(SettingFile* document, SettingSection* section, SettingLine* line) {
  if (document->pIndex == nullptr || line->nKind != kSettingKey) return;
  if (RoomForOneMore(document)) InsertLine(document->pIndex, section, line);
}

void SettingIndex_LineReplaced(SettingFile* document, SettingSection* section, SettingLine* old_line,
                               SettingLine* new_line) {
  SettingIndex* index = document->pIndex;
  if (index == nullptr) return;
  if (new_line->nKind == kSettingKey &&
      SameText(old_line->pszKey, old_line->cchKey, new_line->pszKey, new_line->cchKey)) {
    const DWORD hash = KeySlotHash(section, old_line->dwKeyHash);
    IndexSlot* slot = ProbeKey(index, section, old_line->pszKey, old_line->cchKey, hash);
    if (slot->line == old_line) {
      slot->line = new_line;
      return;
    }
  }
  // The line now has another key (or none): a later line of the old key may
  // have become the first. Rebuilt at the next lookup.
  SettingIndex_Free(document);
}

void SettingIndex_Free(SettingFile* document) {
  if (document->pIndex != nullptr) HeapFree(GetProcessHeap(), 0, document->pIndex);
  document->pIndex = nullptr;
}

}  // namespace vx::dproc
