// The lookup index of a settings document. Slots hold either a section (line
// null: the first section of its name) or a key line of a section. Probing
// is linear over a power-of-two table kept at most half full; the table is
// rebuilt from the document when it must grow, and dropped (to be rebuilt
// at the next lookup) when a change cannot be followed in place.
//
// A slot's place comes from SipHash-1-3 of the name, or of the section and
// the key, under a key drawn from the platform's random source for each
// table. A file cannot know that key, so it cannot pick names or keys that
// pile up in one run of slots, as it could against any fixed hash: keys
// that share one FNV-1a value, say, are made by the thousand in moments,
// and every insertion and lookup would walk all of them. Each table carries
// its own key, so the code of any module that holds a document finds its
// entries.
#include <cstdint>
#include <cstring>

#include <plat/kernel.h>
#include <plat/memory.h>

#include "setting_index.h"

namespace vx::dproc {

struct HashKey {
  uint64_t k0, k1;
};

struct IndexSlot {
  SettingSection* section;  // null: a free slot
  SettingLine* line;        // null: the slot names the section itself
  uint64_t hash;
};

struct SettingIndex {
  HashKey key;
  SIZE_T capacity;  // a power of two
  SIZE_T used;
  IndexSlot slots[1];
};

namespace {

constexpr SIZE_T kMinCapacity = 64;

bool SameText(LPCWSTR a, DWORD a_length, LPCWSTR b, DWORD b_length) {
  return a_length == b_length && std::memcmp(a, b, SIZE_T(a_length) * sizeof(WCHAR)) == 0;
}

// ---- SipHash-1-3 over a leading word and UTF-16 units ----------------------

struct SipState {
  uint64_t v0, v1, v2, v3;
};

uint64_t Rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

void SipRound(SipState& s) {
  s.v0 += s.v1;
  s.v1 = Rotate(s.v1, 13) ^ s.v0;
  s.v0 = Rotate(s.v0, 32);
  s.v2 += s.v3;
  s.v3 = Rotate(s.v3, 16) ^ s.v2;
  s.v0 += s.v3;
  s.v3 = Rotate(s.v3, 21) ^ s.v0;
  s.v2 += s.v1;
  s.v1 = Rotate(s.v1, 17) ^ s.v2;
  s.v2 = Rotate(s.v2, 32);
}

void Absorb(SipState& s, uint64_t word) {
  s.v3 ^= word;
  SipRound(s);
  s.v0 ^= word;
}

// The hash of `lead` (8 bytes) followed by the `length` units of `text`, as
// SipHash-1-3 of those bytes in memory order.
uint64_t SipHash13(const HashKey& key, uint64_t lead, LPCWSTR text, DWORD length) {
  SipState s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull, key.k0 ^ 0x6c7967656e657261ull,
             key.k1 ^ 0x7465646279746573ull};
  Absorb(s, lead);
  DWORD i = 0;
  for (uint64_t word = 0; i + 4 <= length; i += 4) {
    std::memcpy(&word, text + i, sizeof word);
    Absorb(s, word);
  }
  uint64_t last = uint64_t(sizeof lead + SIZE_T(length) * sizeof(WCHAR)) << 56;
  if (i < length) std::memcpy(&last, text + i, SIZE_T(length - i) * sizeof(WCHAR));
  Absorb(s, last);
  s.v2 ^= 0xff;
  for (int round = 0; round < 3; ++round) SipRound(s);
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// A section name's hash; a key's hash takes its section's address too, so
// that one key in many sections spreads over the table.
uint64_t NameHash(const SettingIndex* index, LPCWSTR name, DWORD length) {
  return SipHash13(index->key, 0, name, length);
}

uint64_t KeyHash(const SettingIndex* index, const SettingSection* section, LPCWSTR key, DWORD length) {
  return SipHash13(index->key, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(section)), key, length);
}

// A power of two at least twice `entries` and at least kMinCapacity; 0 when
// its table's size does not fit a SIZE_T.
SIZE_T CapacityFor(SIZE_T entries) {
  SIZE_T capacity = kMinCapacity;
  while (capacity / 2 <= entries) {
    if (capacity > (SIZE_T(-1) / 2) / sizeof(IndexSlot)) return 0;
    capacity *= 2;
  }
  return capacity;
}

// An empty table with a fresh key; null when the random source or memory
// fails.
SettingIndex* Allocate(SIZE_T capacity) {
  HashKey key;
  if (capacity == 0 || !plat::RandomBytes(&key, sizeof key)) return nullptr;
  const SIZE_T bytes = sizeof(SettingIndex) + (capacity - 1) * sizeof(IndexSlot);
  auto* index = static_cast<SettingIndex*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
  if (index == nullptr) return nullptr;
  index->key = key;
  index->capacity = capacity;
  return index;
}

// Finds the slot of a section name, or the free slot where it would go.
IndexSlot* ProbeSection(SettingIndex* index, LPCWSTR name, DWORD length, uint64_t hash) {
  for (SIZE_T i = hash & (index->capacity - 1);; i = (i + 1) & (index->capacity - 1)) {
    IndexSlot* slot = &index->slots[i];
    if (slot->section == nullptr) return slot;
    if (slot->line == nullptr && slot->hash == hash &&
        SameText(slot->section->pszName, slot->section->cchName, name, length))
      return slot;
  }
}

IndexSlot* ProbeKey(SettingIndex* index, const SettingSection* section, LPCWSTR key, DWORD length,
                    uint64_t hash) {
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
  const uint64_t hash = NameHash(index, section->pszName, section->cchName);
  IndexSlot* slot = ProbeSection(index, section->pszName, section->cchName, hash);
  if (slot->section != nullptr) return;
  *slot = {section, nullptr, hash};
  ++index->used;
}

void InsertLine(SettingIndex* index, SettingSection* section, SettingLine* line) {
  const uint64_t hash = KeyHash(index, section, line->pszKey, line->cchKey);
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

// Builds the index for the document as it is; none when memory is short or
// the random source fails.
void Build(SettingFile* document) {
  SettingIndex_Free(document);
  SettingIndex* index = Allocate(CapacityFor(CountEntries(document)));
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

SettingSection* SettingIndex_FindSection(SettingFile* document, LPCWSTR name, DWORD length) {
  if (SettingIndex* index = IndexOf(document))
    return ProbeSection(index, name, length, NameHash(index, name, length))->section;
  for (SettingSection* s = document->pFirst; s != nullptr; s = s->pNext)
    if (SameText(s->pszName, s->cchName, name, length)) return s;
  return nullptr;
}

SettingLine* SettingIndex_FindKey(SettingFile* document, SettingSection* section, LPCWSTR key, DWORD length) {
  if (SettingIndex* index = IndexOf(document))
    return ProbeKey(index, section, key, length, KeyHash(index, section, key, length))->line;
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
    const uint64_t hash = KeyHash(index, section, old_line->pszKey, old_line->cchKey);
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
