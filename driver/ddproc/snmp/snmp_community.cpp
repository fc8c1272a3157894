// The SNMP community of the device description: section "SnmpSetting",
// record "Community", in 288-byte records {name[32]; value[256]} behind a
// record table; the last such record wins. "public" without one.
#include <cstring>

#include <plat/text.h>
#include <vx/vpd_reader.h>

#include <ddproc/snmp.h>

namespace vx::ddproc {
namespace {

constexpr DWORD kNameSize = 32;
constexpr DWORD kValueSize = 256;
constexpr DWORD kRecordSize = kNameSize + kValueSize;
constexpr CHAR kDefaultCommunity[] = "public";

CHAR g_community[kValueSize] = "public";

}  // namespace

LPCSTR SnmpCommunity() { return g_community; }

void LoadSnmpCommunity(VpdFile* file) {
  std::strcpy(g_community, kDefaultCommunity);
  const DWORD entry = file != nullptr ? VpdFindSection(file, "SnmpSetting") : 0;
  VpdSectionDescriptor descriptor{};
  DWORD table_offset = 0;
  VpdRecordTable table{};
  if (entry == 0 || !VpdReadDescriptor(file, entry + kVpdDescriptorOffset, &descriptor) || descriptor.nCount < 1 ||
      !VpdReadU32(file, descriptor.dwIndexTable, &table_offset) || !VpdReadRecordTable(file, table_offset, &table))
    return;
  DWORD at = table.dwFirstRecord;
  for (LONG i = 0; i < table.nCount && at <= 0xFFFFFFFFu - kRecordSize; ++i, at += kRecordSize) {
    CHAR record[kRecordSize];
    if (VpdRead(file, record, kRecordSize, at) != kRecordSize) return;  // a cut record ends the walk
    record[kNameSize - 1] = 0;
    record[kRecordSize - 1] = 0;
    if (lstrcmpiA(record, "Community") == 0) std::strcpy(g_community, record + kNameSize);
  }
}

}  // namespace vx::ddproc
