// The offsets a chain walk has visited, so that a chain that loops back to an
// earlier entry or item in a malformed file ends there. The offsets are kept
// in an open-addressed table: a short chain's fit in place, a long chain's
// table doubles as it fills, so a visit costs no allocation of its own.
#pragma once

#include <array>
#include <vector>

#include <plat/types.h>

namespace vpd {

class VisitedOffsets {
 public:
  VisitedOffsets() = default;
  VisitedOffsets(const VisitedOffsets&) = delete;
  VisitedOffsets& operator=(const VisitedOffsets&) = delete;

  // True the first time an offset is seen, false when the walk comes back.
  bool FirstVisit(DWORD offset) {
    if (2 * (count_ + 1) > mask_ + 1) Grow();
    if (!Insert(slots_, mask_, shift_, offset)) return false;
    ++count_;
    return true;
  }

 private:
  static constexpr size_t kInPlace = 64;  // slots; a chain of up to 32 offsets needs no more

  // A slot holds its offset + 1, so that 0 marks a free slot whatever offset
  // the file names.
  static bool Insert(ULONGLONG* slots, size_t mask, unsigned shift, DWORD offset) {
    const ULONGLONG held = ULONGLONG(offset) + 1;
    for (size_t at = SlotOf(offset, shift);; at = (at + 1) & mask) {
      if (slots[at] == held) return false;
      if (slots[at] == 0) {
        slots[at] = held;
        return true;
      }
    }
  }

  static size_t SlotOf(DWORD offset, unsigned shift) {
    return size_t((ULONGLONG(offset) * 0x9E3779B97F4A7C15ull) >> shift);
  }

  void Grow() {
    std::vector<ULONGLONG> larger(2 * (mask_ + 1), 0);
    const size_t mask = larger.size() - 1;
    const unsigned shift = shift_ - 1;
    for (size_t i = 0; i <= mask_; ++i) {
      if (slots_[i] != 0) Insert(larger.data(), mask, shift, DWORD(slots_[i] - 1));
    }
    more_.swap(larger);
    slots_ = more_.data();
    mask_ = mask;
    shift_ = shift;
  }

  std::array<ULONGLONG, kInPlace> in_place_{};
  std::vector<ULONGLONG> more_;
  ULONGLONG* slots_ = in_place_.data();
  size_t mask_ = kInPlace - 1;
  unsigned shift_ = 64 - 6;  // the top 6 bits of the hash pick one of 64 slots
  size_t count_ = 0;
};

}  // namespace vpd
