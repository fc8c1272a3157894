// The folded key index: an open-addressed table of keys by the hash of their
// case-folded bytes, each hit confirmed by comparing the folded keys. Keys are
// folded and hashed eight bytes at a time.
#include <vx/folded_key_index.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace vx {
namespace {

constexpr uint64_t kBytes(uint8_t b) { return 0x0101010101010101ull * b; }

// Each byte of `word` with A-Z as a-z: bytes below 0x80 from 'A' (0x41) to 'Z'
// (0x5A) get bit 0x20. Seven bits a byte leave room for the sums' carries.
uint64_t FoldWord(uint64_t word) {
  const uint64_t low7 = word & kBytes(0x7F);
  const uint64_t from_a = low7 + kBytes(0x80 - 'A');     // high bit: at least 'A'
  const uint64_t past_z = low7 + kBytes(0x80 - 'Z' - 1);  // high bit: beyond 'Z'
  const uint64_t letters = from_a & ~past_z & ~word & kBytes(0x80);
  return word | (letters >> 2);
}

// The `i`-th eight bytes of `key`, the bytes past its end 0.
uint64_t WordAt(std::string_view key, size_t i) {
  uint64_t word = 0;
  const size_t at = i * 8;
  std::memcpy(&word, key.data() + at, key.size() - at < 8 ? key.size() - at : 8);
  return word;
}

size_t WordCount(std::string_view key) { return (key.size() + 7) / 8; }

// Keys VpdKeyEquals holds equal hash alike.
ULONGLONG FoldedHash(std::string_view key) {
  uint64_t hash = key.size() * 0x9E3779B97F4A7C15ull;
  for (size_t i = 0, n = WordCount(key); i < n; ++i)
    hash = std::rotl((hash ^ FoldWord(WordAt(key, i))) * 0xFF51AFD7ED558CCDull, 29);
  return hash ^ (hash >> 32);
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0, n = WordCount(a); i < n; ++i) {
    if (FoldWord(WordAt(a, i)) != FoldWord(WordAt(b, i))) return false;
  }
  return true;
}

}  // namespace

void FoldedKeyIndex::Reserve(size_t keys) {
  size_t slots = 16;
  while (slots < 2 * keys) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void FoldedKeyIndex::Rehash(size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.used) continue;
    size_t at = size_t(slot.hash) & mask;
    while (slots_[at].used) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void FoldedKeyIndex::Add(std::string_view key, DWORD value) {
  if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
  const ULONGLONG hash = FoldedHash(key);
  const size_t mask = slots_.size() - 1;
  size_t at = size_t(hash) & mask;
  for (; slots_[at].used; at = (at + 1) & mask) {
    if (slots_[at].hash == hash && FoldedEqual(slots_[at].key, key)) return;  // the first stays
  }
  slots_[at] = {key, hash, value, true};
  ++count_;
}

LONG FoldedKeyIndex::Find(std::string_view key) const {
  if (count_ == 0) return kNotFound;
  const ULONGLONG hash = FoldedHash(key);
  const size_t mask = slots_.size() - 1;
  for (size_t at = size_t(hash) & mask; slots_[at].used; at = (at + 1) & mask) {
    if (slots_[at].hash == hash && FoldedEqual(slots_[at].key, key)) return LONG(slots_[at].value);
  }
  return kNotFound;
}

std::string_view KeyField(const CHAR* field, size_t size) {
  const void* nul = std::memchr(field, 0, size);
  return {field, nul != nullptr ? size_t(static_cast<const CHAR*>(nul) - field) : size};
}

}  // namespace vx
