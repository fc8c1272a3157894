// The tray lists: media types and input trays (from tray items), the update of
// the built-in tray table by "ALL_InTray", and the media list per tray, which
// is made from the input tray list and renamed by "MediaTypeList_Tray".
#include <cstring>

#include <vx/model_lists.h>
#include <vx/vpd_reader.h>

#include "key_value_records.h"
#include "list_build.h"

namespace {

using vx::model::CopyText;
using vx::model::SetDisplay;

// The first row whose keyword is not empty, shorter than `key` and equal to
// the last characters of `key` (case ignored).
TrayMediaRow* RowNamedBySuffix(TrayMediaRow* rows, size_t count, LPCSTR key) {
  const size_t key_length = std::strlen(key);
  for (size_t i = 0; i < count; ++i) {
    const size_t length = std::strlen(rows[i].head.szKeyword);
    // An empty keyword would match the end of every key, so it is skipped. A keyword as long as
    // the key is skipped too, since only a true suffix counts.
    if (length == 0 || length >= key_length) continue;
    // For the key MediaType_Tray1 and the keyword Tray1 the comparison starts at character 15 - 5
    // = 10. The first matching row wins, even if a later one has a longer keyword.
    if (VpdKeyEquals(rows[i].head.szKeyword, key + key_length - length)) return &rows[i];
  }
  return nullptr;
}

}  // namespace

// Media types are stored as the same kind of item as input trays, but the item's flag is not
// looked at here, so each item fills its row.
void ReadMediaTypeList(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, "MediaType");
  if (!items.present) return;
  auto* rows = reinterpret_cast<OptionTextEntry*>(vx::model::NewRows(items.offsets.size(), sizeof(OptionTextEntry)));
  if (rows == nullptr) return;
  model->pMediaType = rows;
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    VpdInTrayItem item{};
    VpdReadInTrayItem(file, items.offsets[i], &item);
    vx::model::SetHead(&rows[i].head, sizeof(OptionTextEntry), file, item.dwKey, item.nValue);
    SetDisplay(rows[i].szDisplay, 32, file, item.dwDisplay);
    CopyText(rows[i].szText, item.szText);
  }
  // The row after the last item also gets its size, which relies on NewRows allocating one row
  // beyond the count.
  rows[items.offsets.size()].head.nSize = sizeof(OptionTextEntry);
}

void ReadInTrayList(VpdFile* file, DeviceModel* model) {
  if (model == nullptr) return;
  auto items = vx::model::IndexedItems(file, "InTray");
  if (!items.present) return;
  auto* rows = reinterpret_cast<InTrayEntry*>(vx::model::NewRows(items.offsets.size(), sizeof(InTrayEntry)));
  if (rows == nullptr) return;
  model->pInTray = rows;
  for (size_t i = 0; i < items.offsets.size(); ++i) {
    VpdInTrayItem item{};
    VpdReadInTrayItem(file, items.offsets[i], &item);
    // The size is set before the flag is tested, so an empty row has it as well.
    rows[i].head.nSize = sizeof(InTrayEntry);
    if (item.nFlag != 0) {  // a tray without its flag gives an empty row, which ends the list
      vx::model::SetHead(&rows[i].head, sizeof(InTrayEntry), file, item.dwKey, item.nValue);
      SetDisplay(rows[i].szDisplay, 32, file, item.dwDisplay);
    }
    CopyText(rows[i].szText, item.szText);
  }
  rows[items.offsets.size()].head.nSize = sizeof(InTrayEntry);
}

// Updates the built-in table, not a model, so the effect reaches every user of InTrayTable.
// AutomaticTray, for one, takes its code from the first row.
void ReadAllInTray(VpdFile* file) {
  auto items = vx::model::IndexedItems(file, "ALL_InTray");
  InTrayTableRow* table = InTrayTable();
  for (DWORD offset : items.offsets) {
    VpdInTrayItem item{};
    VpdReadInTrayItem(file, offset, &item);
    CHAR key[kVpdKeyTextCapacity] = {};
    if (item.dwKey != 0) VpdReadKeyText(file, item.dwKey, key);
    for (int i = 0; i < kInTrayTableRows; ++i) {
      if (!VpdKeyEquals(table[i].szName, key)) continue;
      // Only the low 16 bits are kept: 65537, or 0x10001, becomes 1.
      table[i].sCode = SHORT(DWORD(item.nValue) & 0xFFFF);
      CopyText(table[i].szDisplay, item.szText);
      break;
    }
  }
}

// Call this after ReadInTrayList, because the rows are made from pInTray and nothing happens
// without it.
void ReadMediaTypeListTray(VpdFile* file, DeviceModel* model) {
  if (model == nullptr || model->pInTray == nullptr) return;
  // The count stops at the first empty row, so trays after an item without its flag get no media
  // row.
  const size_t count = size_t(OptionRowCount(model->pInTray));
  auto* rows = reinterpret_cast<TrayMediaRow*>(vx::model::NewRows(count, sizeof(TrayMediaRow)));
  if (rows == nullptr) return;
  model->pMediaTypeListTray = rows;
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(&rows[i].head, &model->pInTray[i].head, sizeof(OptionHead));
    // The copied head still holds the size of an InTrayEntry, which is wrong for these rows and
    // must be replaced.
    rows[i].head.nSize = sizeof(TrayMediaRow);
  }
  DWORD entry_offset = 0;
  VpdSectionDescriptor descriptor{};
  // Without the section the list stays on the model, with the keywords and values copied from the
  // input trays.
  if (!vx::model::FindSectionDescriptor(file, "MediaTypeList_Tray", &entry_offset, &descriptor)) return;
  VpdDirectoryEntry entry{};
  VpdReadSectionHeader(file, entry_offset, &entry);
  VpdWalkChain(file, entry.dwFirstItem, descriptor.nCount, [&](DWORD, const VpdStringItem& item) {
    CHAR key[kVpdKeyTextCapacity] = {};
    if (item.dwKey != 0) VpdReadKeyText(file, item.dwKey, key);
    TrayMediaRow* row = key[0] != 0 ? RowNamedBySuffix(rows, count, key) : nullptr;
    // This return leaves only the lambda, so one item with no key or no matching tray is passed
    // over and the walk goes on.
    if (row == nullptr) return;
    // The full key replaces the tray keyword, so later items are compared with the new, longer
    // text. A second item with the same key no longer matches this row, because the lengths are
    // equal.
    CopyText(row->head.szKeyword, key);
    SetDisplay(row->szDisplay, 32, file, item.dwDisplay);
  });
}
