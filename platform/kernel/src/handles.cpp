// The handle table. A handle value is (generation << 32) | ((slot + 1) << 2):
// never null, never INVALID_HANDLE_VALUE, a multiple of four like the
// platform's own handles. A slot's generation advances each time its handle
// is closed, so an old value of a reused slot no longer matches.
#include <plat/handles.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include <plat/error.h>
#include <plat/kernel.h>

namespace plat {
namespace {

struct Slot {
  std::uint32_t generation = 1;
  const HandleKind* kind = nullptr;  // null: the slot is free
  std::shared_ptr<void> object;
};

struct Table {
  std::mutex mutex;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free_slots;
};

Table& TheTable() {
  static Table* table = new Table;  // lives until exit; handles may be closed late
  return *table;
}

HANDLE MakeHandle(std::uint32_t slot, std::uint32_t generation) {
  const std::uint64_t value = (std::uint64_t{generation} << 32) | (std::uint64_t{slot + 1} << 2);
  return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
}

// The slot of a live handle of `kind` (any kind when null); the caller holds
// the table's lock.
Slot* LiveSlot(Table& table, HANDLE handle, const HandleKind* kind) {
  const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
  if ((value & 3) != 0) return nullptr;
  const std::uint64_t index = ((value & 0xFFFFFFFFu) >> 2);
  const auto generation = static_cast<std::uint32_t>(value >> 32);
  if (index == 0 || index > table.slots.size()) return nullptr;
  Slot& slot = table.slots[index - 1];
  if (slot.kind == nullptr || slot.generation != generation) return nullptr;
  if (kind != nullptr && slot.kind != kind) return nullptr;
  return &slot;
}

std::shared_ptr<void> FreeSlot(Table& table, Slot& slot) {
  std::shared_ptr<void> object = std::move(slot.object);
  slot.kind = nullptr;
  slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
  table.free_slots.push_back(static_cast<std::uint32_t>(&slot - table.slots.data()));
  return object;
}

}  // namespace

HANDLE RegisterHandle(const HandleKind& kind, std::shared_ptr<void> object) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  std::uint32_t index;
  if (!table.free_slots.empty()) {
    index = table.free_slots.back();
    table.free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  Slot& slot = table.slots[index];
  slot.kind = &kind;
  slot.object = std::move(object);
  return MakeHandle(index, slot.generation);
}

std::shared_ptr<void> FindHandle(HANDLE handle, const HandleKind& kind) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  if (Slot* slot = LiveSlot(table, handle, &kind)) return slot->object;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::shared_ptr<void> ReleaseHandle(HANDLE handle, const HandleKind& kind) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  if (Slot* slot = LiveSlot(table, handle, &kind)) return FreeSlot(table, *slot);
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

}  // namespace plat

extern "C" BOOL CloseHandle(HANDLE handle) {
  plat::Table& table = plat::TheTable();
  const plat::HandleKind* kind = nullptr;
  std::shared_ptr<void> object;
  {
    std::lock_guard lock(table.mutex);
    plat::Slot* slot = plat::LiveSlot(table, handle, nullptr);
    if (slot == nullptr || slot->kind->close == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    kind = slot->kind;
    object = plat::FreeSlot(table, *slot);
  }
  return kind->close(object.get());
}
