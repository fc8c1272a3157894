// Keys of the data files found among many at once: a loader that matches each
// item of a section against a set's or a table's keys indexes those keys once
// and finds each item's key by one hash lookup instead of a walk.
#pragma once

#include <string_view>
#include <vector>

#include <plat/types.h>

namespace vx {

// Keys compared as VpdKeyEquals compares them (whole text, A-Z as a-z), each
// with a number (an entry, a row); of equal keys the first added is found.
// The index holds views: the keys' texts outlive it.
class FoldedKeyIndex {
 public:
  static constexpr LONG kNotFound = -1;

  // Room for `keys` keys without growing.
  void Reserve(size_t keys);
  // Adds `key` unless an equal key is in the index already.
  void Add(std::string_view key, DWORD value);
  // The value of the first key added that equals `key`, or kNotFound.
  LONG Find(std::string_view key) const;

 private:
  struct Slot {
    std::string_view key;
    ULONGLONG hash = 0;
    DWORD value = 0;
    bool used = false;
  };
  void Rehash(size_t slots);
  std::vector<Slot> slots_;  // open addressing, a power of two, at most half full
  size_t count_ = 0;
};

// The text of a key field of `size` bytes: up to its NUL, or the whole field
// when it has none.
std::string_view KeyField(const CHAR* field, size_t size);

// A wide name whose units are all ASCII written to `out` as 8-bit
// characters (not terminated); its length, or kNotAsciiKey for a name with
// any other unit or longer than `capacity`. Case folding never turns another
// character into an ASCII one, so such a name equals no ASCII key, case
// ignored, and no key of at most `capacity` characters.
constexpr LONG kNotAsciiKey = -1;
LONG AsciiKeyText(LPCWSTR name, CHAR* out, size_t capacity);

}  // namespace vx
