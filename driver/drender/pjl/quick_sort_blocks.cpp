// The block quicksort of the page-range lists.
#include <cstring>
#include <vector>

#include "pjl/page_range_list.h"

namespace {

struct Sorter {
  BYTE* base;
  size_t size;
  BlockCompare compare;
  std::vector<BYTE> temp;

  BYTE* At(size_t i) const { return base + i * size; }

  void Swap(size_t a, size_t b) {
    if (a == b) return;
    std::memcpy(temp.data(), At(a), size);
    std::memcpy(At(a), At(b), size);
    std::memcpy(At(b), temp.data(), size);
  }

  // Partitions [first, first + count) around its first block; returns the
  // pivot's final index.
  size_t Partition(size_t first, size_t count) {
    size_t pivot = first, last = first + count - 1;
    while (pivot < last) {
      if (compare(At(pivot), At(pivot + 1)) < 0) {
        Swap(pivot + 1, last);
        --last;
      } else {
        Swap(pivot, pivot + 1);
        ++pivot;
      }
    }
    return pivot;
  }

  // Recurses into the smaller part and loops over the larger one, so the
  // depth stays logarithmic whatever the input order.
  void Sort(size_t first, size_t count) {
    while (count > 1) {
      const size_t pivot = Partition(first, count);
      const size_t before = pivot - first, after = first + count - pivot - 1;
      if (before < after) {
        Sort(first, before);
        first = pivot + 1;
        count = after;
      } else {
        Sort(pivot + 1, after);
        count = before;
      }
    }
  }
};

}  // namespace

void QuickSortBlocks(void* base, size_t count, size_t size, BlockCompare compare) {
  if (base == nullptr || count < 2 || size == 0 || compare == nullptr) return;
  Sorter sorter{static_cast<BYTE*>(base), size, compare, {}};
  sorter.temp.resize(size);
  sorter.Sort(0, count);
}
