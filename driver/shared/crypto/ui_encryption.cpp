// The section "UI_Encryption" of the device description: which cipher the
// module's credentials get and which key.
#include <vx/credential_keys.h>
#include <vx/vpd_reader.h>

#include <cstring>
#include <vector>

namespace vx {
namespace {

// More records than any description has; a larger count is damage.
constexpr LONG kMostRecords = 256;

std::vector<UIEncryptionRecord> ReadRecords(VpdFile* file, DWORD entry) {
  std::vector<UIEncryptionRecord> records;
  VpdSectionDescriptor descriptor{};
  DWORD table = 0;
  if (!VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor) || descriptor.nCount <= 0 ||
      !VpdReadU32(file, descriptor.dwIndexTable, &table) || table == 0) {
    return records;
  }
  // Only the 8-byte head is read: the count and, in its second field, the
  // offset of the first record.
  VpdRecordTable head{};
  if (!VpdReadBytes(file, table, 8, &head) || head.nCount <= 0) return records;
  const LONG count = head.nCount < kMostRecords ? head.nCount : kMostRecords;
  VpdWalkFixedRecords(file, head.dwFirstRecordHead, count, sizeof(UIEncryptionRecord),
                      [&](DWORD, std::span<const BYTE> bytes) {
                        UIEncryptionRecord record{};
                        std::memcpy(&record, bytes.data(), sizeof record);
                        records.push_back(record);
                      });
  return records;
}

}  // namespace

BOOL ReadUIEncryption(VpdFile* file) {
  if (!file) return FALSE;
  const DWORD entry = VpdFindSection(file, "UI_Encryption");
  VpdDirectoryEntry header{};
  if (entry == 0 || !VpdReadSectionHeader(file, entry, &header)) return FALSE;
  SetCredentialSettings(CredentialSettingsFromRecords(ReadRecords(file, entry)));
  return TRUE;
}

}  // namespace vx
