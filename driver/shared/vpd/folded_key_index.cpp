// The folded key index: an open-addressed table of keys by the hash of their
// case-folded bytes, each hit confirmed by comparing the folded keys. Keys are
// folded, hashed and compared eight bytes at a time.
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

uint64_t Load64(const CHAR* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

uint64_t Load32(const CHAR* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

// Every byte of a key shorter than eight bytes in one word, each in a place
// that depends only on the key's length: overlapping pieces of four, or the
// bytes one by one.
uint64_t ShortWord(const CHAR* p, size_t n) {
  if (n >= 4) return Load32(p) | Load32(p + n - 4) << 32;
  if (n == 0) return 0;
  const auto byte = [p](size_t at) { return uint64_t(static_cast<unsigned char>(p[at])); };
  return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

// Keys VpdKeyEquals holds equal hash alike. A long key is taken at each eight
// bytes and at its last eight.
ULONGLONG FoldedHash(std::string_view key) {
  const CHAR* p = key.data();
  const size_t n = key.size();
  uint64_t hash = n * 0x9E3779B97F4A7C15ull;
  const auto mix = [&hash](uint64_t word) { hash = std::rotl((hash ^ FoldWord(word)) * 0xFF51AFD7ED558CCDull, 29); };
  if (n >= 8) {
    for (size_t at = 0; at + 8 < n; at += 8) mix(Load64(p + at));
    mix(Load64(p + n - 8));
  } else {
    mix(ShortWord(p, n));
  }
  return hash ^ (hash >> 32);
}

// Two keys of one length, word by word as FoldedHash takes them.
bool FoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const size_t n = a.size();
  const auto same = [](uint64_t x, uint64_t y) { return FoldWord(x) == FoldWord(y); };
  if (n < 8) return same(ShortWord(a.data(), n), ShortWord(b.data(), n));
  for (size_t at = 0; at + 8 < n; at += 8) {
    if (!same(Load64(a.data() + at), Load64(b.data() + at))) return false;
  }
  return same(Load64(a.data() + n - 8), Load64(b.data() + n - 8));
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

LONG AsciiKeyText(LPCWSTR name, CHAR* out, size_t capacity) {
  size_t length = 0;
  for (; name[length] != 0; ++length) {
    if (name[length] >= 0x80 || length == capacity) return kNotAsciiKey;
    out[length] = CHAR(name[length]);
  }
  return LONG(length);
}

}  // namespace vx
