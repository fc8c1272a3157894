// The device option list: every installed option of "DeviceOption" with the
// values of its own section.
#include <cstring>
#include <new>

#include <vx/model_items.h>
#include <vx/vpd_reader.h>

#include <vx/device_lists.h>

#include "model/list_build.h"

namespace vx {
namespace {

// Builds a two-level list on the heap: BuildDeviceOptionList walks "DeviceOption" and has
// BuildOptionValues read the section named after each option. Both arrays have one extra zeroed
// row whose empty keyword ends them, and FreeDeviceOptionList relies on that end. Defaults are
// recorded by position alongside the list. If the values of one option cannot be built, the whole
// list is given up.
struct SectionItems {
  VpdDirectoryEntry entry{};
  VpdSectionDescriptor descriptor{};
};

bool ReadSection(VpdFile* file, LPCSTR name, SectionItems* out) {
  const DWORD offset = VpdFindSection(file, name);
  if (offset == 0 || !VpdReadSectionHeader(file, offset, &out->entry)) return false;
  VpdReadDescriptor(file, offset + kVpdDescriptorOffset, &out->descriptor);
  return true;
}

// A negative count becomes 0 here; cast directly it would turn into a huge unsigned number.
DWORD ItemCount(const SectionItems& s) { return s.descriptor.nCount > 0 ? DWORD(s.descriptor.nCount) : 0; }

// Without interim authentication the server choice of user authentication
// is not offered.
bool Skipped(const DeviceModel* model, LPCSTR option, LPCSTR key) {
  return !model->nInterimAuthenticSetting && VpdKeyEquals(option, "DevUserAuthentication") &&
         VpdKeyEquals(key, "DevUserAuthentic_InterSV");
}

}  // namespace

// The caller owns the returned array and frees it with delete[]. `default_index` is written only
// when the default key is among the kept rows, so it must be preset.
OptionEntry* BuildOptionValues(VpdFile* file, const DeviceModel* model, LPCSTR option, DWORD* default_index) {
  SectionItems section;
  if (!ReadSection(file, option, &section)) return nullptr;
  CHAR default_key[kVpdKeyTextCapacity] = {};
  VpdGetFirstString(file, option, default_key, sizeof(default_key));
  const DWORD m = ItemCount(section);
  // The count comes from the file, so it is held against VpdBytesFrom before it sizes the
  // allocation.
  if (m > VpdBytesFrom(file, 0)) return nullptr;
  auto* rows = new (std::nothrow) OptionEntry[m + 1]();
  if (rows == nullptr) return nullptr;
  DWORD kept = 0;
  VpdWalkIndex(file, section.descriptor, [&](DWORD offset) {
    VpdStringItem item{};
    CHAR key[kVpdKeyTextCapacity];
    VpdReadStringItem(file, offset, &item);
    VpdReadKeyText(file, item.dwKey, key);
    // Stopping at m keeps the extra row free even if the walk delivers more items than the
    // descriptor counts.
    if (Skipped(model, option, key) || kept >= m) return;
    OptionEntry& row = rows[kept];
    row.head.nSize = sizeof(OptionEntry);
    model::CopyText(row.head.szKeyword, key);
    // Numbering follows the kept rows, so a skipped item leaves no gap: with the second of four
    // left out, the others get 0, 1 and 2.
    row.head.nValue = LONG(kept);
    row.head.sIcon = kOptionDefaultIcon;
    if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, row.szDisplay, 48);
    if (default_index != nullptr && default_key[0] != 0 && VpdKeyEquals(key, default_key)) *default_index = kept;
    ++kept;
  });
  rows[kept].head.nSize = sizeof(OptionEntry);
  return rows;
}

DeviceOptionRow* BuildDeviceOptionList(VpdFile* file, const DeviceModel* model, DevOption* defaults) {
  // Cleared before any check, so every failure below leaves a DevOption with no options.
  // `defaults` itself must not be null.
  defaults->OptionCount = 0;
  std::memset(defaults->Option, 0, sizeof(defaults->Option));
  SectionItems section;
  if (file == nullptr || model == nullptr || !ReadSection(file, "DeviceOption", &section)) return nullptr;
  const DWORD n = ItemCount(section);
  if (n > VpdBytesFrom(file, 0)) return nullptr;
  auto* list = new (std::nothrow) DeviceOptionRow[n + 1]();
  if (list == nullptr) return nullptr;
  DWORD i = 0;
  bool failed = false;
  VpdWalkIndex(file, section.descriptor, [&](DWORD offset) {
    // The visitor has no result with which to end the walk, so after a failure the remaining items
    // are simply ignored.
    if (failed || i >= n) return;
    VpdStringItem item{};
    CHAR key[kVpdKeyTextCapacity];
    VpdReadStringItem(file, offset, &item);
    VpdReadKeyText(file, item.dwKey, key);
    DeviceOptionRow& row = list[i];
    row.nSize = sizeof(DeviceOptionRow);
    model::CopyText(row.szKeyword, key);
    row.nIndex = LONG(i);
    if (item.dwDisplay != 0) VpdReadShortWideText(file, item.dwDisplay, row.szDisplay, 48);
    DWORD choice = 0;
    row.pValues = BuildOptionValues(file, model, row.szKeyword, &choice);
    // Options beyond the DevOption's slots still get a list row, but their default is not
    // recorded.
    if (i < DEVOPTION_MAX_OPTIONS) defaults->Option[i] = choice;
    // An option without a section of its own counts as a failure, not as an option without values.
    failed = row.pValues == nullptr;
    ++i;
  });
  if (failed) {
    // The failed row has a null pValues, which delete[] accepts, so the partly built list can be
    // freed in the normal way.
    FreeDeviceOptionList(list);
    std::memset(defaults->Option, 0, sizeof(defaults->Option));
    return nullptr;
  }
  list[i].nSize = sizeof(DeviceOptionRow);
  // The count is capped at the slots, so it can be smaller than the number of rows in the list.
  defaults->OptionCount = LONG(i < DEVOPTION_MAX_OPTIONS ? i : DEVOPTION_MAX_OPTIONS);
  return list;
}

void FreeDeviceOptionList(DeviceOptionRow* list) {
  if (list == nullptr) return;
  for (DeviceOptionRow* row = list; row->szKeyword[0] != 0; ++row) delete[] row->pValues;
  delete[] list;
}

// Returns the pointer itself by reference, so a caller can install a list; it is null until then.
// Assigning does not free the list held before.
DeviceOptionRow*& ModuleDeviceOptionList() {
  static DeviceOptionRow* list = nullptr;
  return list;
}

}  // namespace vx
