// The checked window table: slots with generations, freed slots reused last.
#include <deque>

#include "window.h"

namespace plat::user {
namespace {

// A null window marks a freed slot. The slot itself stays in the vector, so the indexes inside
// other handles remain valid.
struct Slot {
  Ref window;
  // Starts at 1, and Remove skips 0 on wrap, so the generation bits of a live handle are nonzero.
  DWORD generation = 1;
};

constexpr DWORD kIndexBits = 16;
constexpr DWORD kIndexMask = (1u << kIndexBits) - 1;
constexpr DWORD kGenerationMask = 0x7fff;

struct Table {
  std::vector<Slot> slots;
  std::deque<DWORD> free;
  std::vector<HWND> order;  // every live window in creation order; raised ones last
};

Table& TheTable() {
  static auto* table = new Table;
  return *table;
}

// Packs a 15-bit generation above a one-based index: slot 0 in generation 1 gives 0x00010001, and
// in generation 2 gives 0x00020001. Bit 31 stays clear.
HWND MakeHandle(DWORD index, DWORD generation) {
  const DWORD value = ((generation & kGenerationMask) << kIndexBits) | (index + 1);
  return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
}

Slot* SlotOf(HWND handle) {
  const auto value = reinterpret_cast<ULONG_PTR>(handle);
  if (value == 0 || value > 0x7fffffffu) return nullptr;
  const DWORD index = static_cast<DWORD>(value & kIndexMask);
  if (index == 0) return nullptr;
  Table& table = TheTable();
  // The bound is tested before indexing because a handle may carry an arbitrary number.
  if (index - 1 >= table.slots.size()) return nullptr;
  Slot& slot = table.slots[index - 1];
  // An empty slot fails on the window; a reused one fails on the generation its old handle still
  // carries.
  if (!slot.window || ((value >> kIndexBits) & kGenerationMask) != (slot.generation & kGenerationMask))
    return nullptr;
  return &slot;
}

}  // namespace

Window* Find(HWND handle) {
  Slot* slot = SlotOf(handle);
  return slot ? slot->window.get() : nullptr;
}

Ref FindRef(HWND handle) {
  Slot* slot = SlotOf(handle);
  return slot ? slot->window : nullptr;
}

Window* Insert(Ref window) {
  Table& table = TheTable();
  // With 65 free slots the oldest is taken and 64 keep waiting; with 64 or fewer the vector grows.
  DWORD index;
  // Reuse a slot only when many are free, so a stale handle stays stale long.
  if (table.free.size() > 64) {
    index = table.free.front();
    table.free.pop_front();
  } else {
    index = static_cast<DWORD>(table.slots.size());
    table.slots.emplace_back();
  }
  // Taken after emplace_back, since growth can move the slots and leave an earlier reference
  // dangling.
  Slot& slot = table.slots[index];
  slot.window = std::move(window);
  slot.window->handle = MakeHandle(index, slot.generation);
  table.order.push_back(slot.window->handle);
  return slot.window.get();
}

void Remove(HWND handle) {
  Slot* slot = SlotOf(handle);
  if (slot == nullptr) return;
  Table& table = TheTable();
  slot->window.reset();
  slot->generation = (slot->generation + 1) & kGenerationMask;
  // 0x7fff plus one masks to 0, which becomes 1.
  if (slot->generation == 0) slot->generation = 1;
  table.free.push_back(static_cast<DWORD>(slot - table.slots.data()));
  std::erase(table.order, handle);
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> result;
  for (HWND h : TheTable().order) {
    Window* w = Find(h);
    if (w && !(w->style & WS_CHILD)) result.push_back(h);
  }
  return result;
}

void BringToTop(HWND handle) {
  Table& table = TheTable();
  // Without this check a stale handle would be appended to the order list.
  if (SlotOf(handle) == nullptr) return;
  std::erase(table.order, handle);
  table.order.push_back(handle);
}

// Sums corners up the parent chain: a child at (10, 20) in a top-level window at (100, 50) gives
// (110, 70). A child whose parent is not found keeps its own corner.
POINT ClientOrigin(const Window& w) {
  POINT origin{w.rect.left, w.rect.top};
  if (w.style & WS_CHILD) {
    if (const Window* parent = Find(w.parent)) {
      const POINT p = ClientOrigin(*parent);
      origin.x += p.x;
      origin.y += p.y;
    }
  }
  return origin;
}

}  // namespace plat::user
