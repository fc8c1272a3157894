// ReadVendorName: section "RegistryKeySetting" holds 288-byte records
// {name[32]; value[256]} behind a record table, as the other record
// sections do; every "VendorName" record replaces the word, so the last wins.
#include <cstring>

#include <plat/text.h>
#include <vx/vpd_reader.h>

#include "model/renderer_model.h"
#include "registry/ansi_text.h"

namespace {

constexpr DWORD kNameSize = 32;
constexpr DWORD kValueSize = 256;
constexpr DWORD kRecordSize = kNameSize + kValueSize;
constexpr int kMaxVendorChars = 127;

}  // namespace

void ReadVendorName(VpdFile* file) {
  DWORD entry = VpdFindSection(file, "RegistryKeySetting");
  VpdSectionDescriptor descriptor{};
  if (entry == 0 || !VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor)) return;
  DWORD table_offset = 0;
  VpdRecordTable table{};
  if (descriptor.nCount < 1 || !VpdReadU32(file, descriptor.dwIndexTable, &table_offset) ||
      !VpdReadRecordTable(file, table_offset, &table))
    return;
  RendererModelState& state = RendererModel();
  DWORD at = table.dwFirstRecord;
  for (LONG i = 0; i < table.nCount && at <= 0xFFFFFFFFu - kRecordSize; ++i, at += kRecordSize) {
    CHAR record[kRecordSize];
    if (VpdRead(file, record, kRecordSize, at) != kRecordSize) return;  // a cut record ends the walk
    record[kNameSize - 1] = 0;
    record[kRecordSize - 1] = 0;
    if (lstrcmpiA(record, "VendorName") != 0) continue;
    const CHAR* value = record + kNameSize;
    const int length = static_cast<int>(strnlen(value, kMaxVendorChars));
    AnsiToWide(value, length, state.szVendorWord, sizeof state.szVendorWord);
  }
}
