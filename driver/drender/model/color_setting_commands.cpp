// The colour-setting command table of a PDEV, from "ColorSettingCommand":
// the index table gives 40-byte items {name[32]; pair count; offset of the
// pairs}, the pairs are consecutive 64-byte records {key[32]; value[32]}.
// Counts from the file are cut to what the file can hold, so a damaged
// count cannot ask for a huge allocation.
#include <cstdlib>
#include <cstring>

#include <vx/vpd_reader.h>

#include "model/job_vpd_tables.h"

namespace {

constexpr DWORD kItemSize = 40;
constexpr DWORD kPairSize = 64;

void CopyField(const BYTE* field, CHAR* out) {
  std::memcpy(out, field, kCommandTextSize - 1);
  out[kCommandTextSize - 1] = 0;
}

ColorSettingCommandPair* ReadPairs(VpdFile* file, DWORD offset, LONG count) {
  const DWORD n = VpdFittingCount(file, offset, count, kPairSize);
  auto* pairs = static_cast<ColorSettingCommandPair*>(std::calloc(n + 1, sizeof(ColorSettingCommandPair)));
  if (!pairs) return nullptr;
  DWORD i = 0;
  VpdWalkFixedRecords(file, offset, n, kPairSize, [&](DWORD, std::span<const BYTE> record) {
    CopyField(record.data(), pairs[i].szKey);
    CopyField(record.data() + kCommandTextSize, pairs[i].szValue);
    ++i;
  });
  return pairs;
}

}  // namespace

ColorSettingCommandItem* ColorSettingCommands(const PDEV* pdev) {
  // The PDEV declares the slot with the job header's template type.
  return reinterpret_cast<ColorSettingCommandItem*>(pdev->pColorCommandItems);
}

const ColorSettingCommandItem* FindColorSettingCommand(const PDEV* pdev, LPCSTR name) {
  for (const ColorSettingCommandItem* item = ColorSettingCommands(pdev); item && item->szName[0]; ++item)
    if (std::strcmp(item->szName, name) == 0) return item;
  return nullptr;
}

void FreeColorSettingCommands(PDEV* pdev) {
  ColorSettingCommandItem* items = ColorSettingCommands(pdev);
  for (ColorSettingCommandItem* item = items; item && item->szName[0]; ++item) std::free(item->pPairs);
  std::free(items);
  pdev->pColorCommandItems = nullptr;
}

// Reads the table into the PDEV; false when the section is missing.
bool ReadColorSettingCommands(PDEV* pdev, VpdFile* file) {
  DWORD entry = VpdFindSection(file, "ColorSettingCommand");
  VpdSectionDescriptor descriptor{};
  if (entry == 0 || !VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor)) return false;
  const DWORD count = VpdFittingCount(file, descriptor.dwIndexTable, descriptor.nCount, sizeof(DWORD));
  auto* items = static_cast<ColorSettingCommandItem*>(std::calloc(count + 1, sizeof(ColorSettingCommandItem)));
  if (!items) return true;  // no table for this PDEV; the job goes on
  DWORD filled = 0;
  for (DWORD i = 0; i < count; ++i) {
    DWORD at = 0;
    BYTE record[kItemSize];
    if (!VpdReadU32(file, descriptor.dwIndexTable + i * 4, &at) || VpdRead(file, record, kItemSize, at) != kItemSize)
      break;
    CopyField(record, items[filled].szName);
    if (items[filled].szName[0] == 0) continue;  // an empty name would end the table early
    LONG pair_count = 0;
    DWORD pairs = 0;
    std::memcpy(&pair_count, record + 32, 4);
    std::memcpy(&pairs, record + 36, 4);
    items[filled++].pPairs = ReadPairs(file, pairs, pair_count);
  }
  FreeColorSettingCommands(pdev);
  pdev->pColorCommandItems = reinterpret_cast<PjlTemplateItem*>(items);
  return true;
}
