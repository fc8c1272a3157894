// The user's display order of the shared and private watermarks: stored
// entries that still name a record keep their places, the records the order
// misses follow, shared ones first, each list in its own order.
#include <cstring>
#include <vector>

#include <plat/memory.h>
#include <plat/registry.h>
#include <vx/colour_lists.h>
#include <vx/user_hive.h>

#include <dproc/user_registry.h>
#include <dproc/watermark_stores.h>

#include "numbered_values.h"

namespace vx::dproc {
namespace {

// Merges a stored display order with the watermark lists that exist now, and rewrites that order.
// GetWaterMarkOrder first lets ReadStored take the stored entries that still match a record, then
// lets AppendMissing add the others, and hands out the result as a LocalAlloc block. Title and
// shared flag together identify an entry, so equal titles in the two lists stay separate. The
// stored values are numbered from 0 without gaps; both reading and deleting stop at the first
// missing number.
constexpr DWORD kTitleUnits = 32;

std::u16string OrderPath(LPCWSTR printer_name, LPCWSTR driver_name) {
  return UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, driver_name) + u"\\WMOrder";
}

// Titles compared within their 32 units, whether terminated or not. The
// records are packed (449 bytes each), so their titles are copied out first.
bool SameTitle(const void* a, const void* b) {
  WCHAR left[kTitleUnits], right[kTitleUnits];
  std::memcpy(left, a, sizeof left);
  std::memcpy(right, b, sizeof right);
  for (DWORD i = 0; i < kTitleUnits; ++i) {
    if (left[i] != right[i]) return false;
    // Units after the terminator are not compared, so leftovers there make no difference.
    if (left[i] == 0) return true;
  }
  // Reached when all 32 units match without a terminator.
  return true;
}

// Borrows the caller's arrays. The counts come from Usable, so a null array has count 0 and is
// never read.
struct Lists {
  const WmkInfo* shared;
  DWORD shared_count;
  const WmkInfo* owned;
  DWORD owned_count;
};

bool HasRecord(const WmkInfo* records, DWORD count, const void* title) {
  for (DWORD i = 0; i < count; ++i)
    if (SameTitle(records[i].szWmkTitle, title)) return true;
  return false;
}

// The flag picks the one list searched: a private entry is dropped when only a shared record bears
// its title.
bool Names(const WmkOrderEntry& entry, const Lists& lists) {
  return entry.bShared != 0 ? HasRecord(lists.shared, lists.shared_count, entry.szWmkTitle)
                            : HasRecord(lists.owned, lists.owned_count, entry.szWmkTitle);
}

bool Listed(const std::vector<WmkOrderEntry>& merged, bool shared, const void* title) {
  for (const WmkOrderEntry& entry : merged)
    if ((entry.bShared != 0) == shared && SameTitle(entry.szWmkTitle, title)) return true;
  return false;
}

// The stored entries that name a record, up to `room`.
void ReadStored(HKEY key, const Lists& lists, size_t room, std::vector<WmkOrderEntry>* merged) {
  for (DWORD n = 0; merged->size() < room; ++n) {
    // Zeroed for each value, so a shorter stored one leaves the rest zero.
    WmkOrderEntry entry{};
    DWORD type = 0, size = sizeof entry;
    if (RegQueryValueExW(key, WmkOrderValueName(n).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&entry),
                         &size) != ERROR_SUCCESS)
      return;
    // Entries of deleted watermarks drop out here and take no place, since only kept entries count
    // towards `room`. Repeated entries are kept.
    if (Names(entry, lists)) merged->push_back(entry);
  }
}

void AppendMissing(const WmkInfo* records, DWORD count, bool shared, std::vector<WmkOrderEntry>* merged) {
  for (DWORD i = 0; i < count; ++i) {
    // Looks at the growing list, so a title that occurs twice in `records` is appended once.
    if (Listed(*merged, shared, records[i].szWmkTitle)) continue;
    WmkOrderEntry entry{};
    entry.bShared = shared ? 1 : 0;
    std::memcpy(entry.szWmkTitle, records[i].szWmkTitle, sizeof entry.szWmkTitle);
    merged->push_back(entry);
  }
}

// Turns a negative count or a null array into an empty list.
DWORD Usable(LONG count, const WmkInfo* records) { return count > 0 && records != nullptr ? DWORD(count) : 0; }

}  // namespace

LONG GetWaterMarkOrder(LPCWSTR printer_name, LPCWSTR driver_name, LONG shared_count, const WmkInfo* shared,
                       LONG private_count, const WmkInfo* private_records, WmkOrderEntry** entries) {
  if (entries == nullptr) return 0;
  const Lists lists{shared, Usable(shared_count, shared), private_records, Usable(private_count, private_records)};
  // With 3 shared and 2 private records there are 5 places.
  const size_t room = size_t(lists.shared_count) + lists.owned_count;
  std::vector<WmkOrderEntry> merged;
  HKEY key = nullptr;
  if (OpenUserRegKey(nullptr, FALSE, OrderPath(printer_name, driver_name).c_str(), &key) == ERROR_SUCCESS) {
    ReadStored(key, lists, room, &merged);
    RegCloseKey(key);
  }
  // When stored entries already fill every place, nothing is appended.
  if (merged.size() < room) {
    AppendMissing(lists.shared, lists.shared_count, true, &merged);
    AppendMissing(lists.owned, lists.owned_count, false, &merged);
  }
  // Duplicate stored entries can leave names over: the list has S + P places.
  if (merged.size() > room) merged.resize(room);
  // With no entries, `*entries` stays untouched and no block is allocated.
  if (merged.empty()) return 0;
  // Sized for `room`, although repeated titles can leave fewer entries. The spare ones are zero,
  // and the returned count tells how many are valid.
  auto* block = static_cast<WmkOrderEntry*>(LocalAlloc(LPTR, room * sizeof(WmkOrderEntry)));
  if (block == nullptr) return 0;
  std::memcpy(block, merged.data(), merged.size() * sizeof(WmkOrderEntry));
  *entries = block;
  return static_cast<LONG>(merged.size());
}

BOOL SetWaterMarkOrder(LPCWSTR printer_name, LPCWSTR driver_name, const WmkOrderEntry* entries, LONG count) {
  if (count < 0 || (count > 0 && entries == nullptr)) return FALSE;
  HKEY key = nullptr;
  if (OpenUserRegistryKey(OrderPath(printer_name, driver_name).c_str(), &key) != ERROR_SUCCESS) return FALSE;
  // Old values go before the new ones are written. If 5 entries were replaced by 3 without this,
  // numbers 03 and 04 would still be read as part of the order.
  for (DWORD n = 0; RegDeleteValueW(key, WmkOrderValueName(n).c_str()) == ERROR_SUCCESS; ++n) {
  }
  BOOL ok = TRUE;
  // Stops at the first failed write; the entries written before it remain.
  for (LONG i = 0; ok && i < count; ++i)
    ok = RegSetValueExW(key, WmkOrderValueName(DWORD(i)).c_str(), 0, REG_BINARY,
                        reinterpret_cast<const BYTE*>(&entries[i]), sizeof(WmkOrderEntry)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace vx::dproc
