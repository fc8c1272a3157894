// The machine attribute table of "MachineInfo": one entry per machine item,
// each with its attribute pairs, both ending with a zero entry. Counts come
// from the file, so each is cut to what the file can hold: the machines to
// the index entries that lie in the file, the pairs to the 32-byte pairs
// between the first pair and the end of the file.
#include <vector>

#include <vx/device_model.h>
#include <vx/model_items.h>
#include <vx/vpd_reader.h>

#include "key_value_records.h"
#include "list_build.h"
#include "model_alloc.h"

namespace {

constexpr DWORD kPairSize = sizeof(VpdMachinePair);

void ReadPairs(VpdFile* file, const VpdMachineItem& item, MachineInfoEntry* entry) {
  const DWORD count = VpdFittingCount(file, item.dwFirstPair, item.dwPairCount, kPairSize);
  auto* pairs = static_cast<MachineAttribute*>(vx::model::ModelAlloc(size_t(count) + 1, sizeof(MachineAttribute)));
  if (pairs == nullptr) return;  // the entry keeps no pairs
  DWORD read = 0;
  VpdWalkFixedRecords(file, item.dwFirstPair, count, kPairSize, [&](DWORD offset, std::span<const BYTE>) {
    VpdMachinePair pair{};
    VpdReadMachinePair(file, offset, &pair);
    vx::model::CopyText(pairs[read].szKey, pair.szKey);
    vx::model::CopyText(pairs[read].szValue, pair.szValue);
    ++read;
  });
  entry->nAttributes = LONG(count + 1);
  entry->pAttributes = pairs;
}

}  // namespace

void ReadMachineInfo(VpdFile* file, DeviceModel* model) {
  VpdSectionDescriptor descriptor{};
  if (model == nullptr || !vx::model::FindSectionDescriptor(file, "MachineInfo", nullptr, &descriptor)) return;
  std::vector<DWORD> items;
  VpdWalkIndex(file, descriptor, [&](DWORD offset) { items.push_back(offset); });
  auto* table = static_cast<MachineInfoEntry*>(vx::model::ModelAlloc(items.size() + 1, sizeof(MachineInfoEntry)));
  if (table == nullptr) return;
  model->pMachineInfo = table;
  model->nMachines = LONG(items.size() + 1);
  for (size_t i = 0; i < items.size(); ++i) {
    VpdMachineItem item{};
    VpdReadMachineItem(file, items[i], &item);
    vx::model::CopyText(table[i].szName, item.szName);
    ReadPairs(file, item, &table[i]);
  }
}
