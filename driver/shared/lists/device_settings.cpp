// The device settings read once: consumables button and address, download
// manager and the registry vendor word.
#include <cstring>

#include <plat/text.h>
#include <plat/win.h>
#include <vx/vpd_reader.h>

#include <vx/colour_lists.h>

namespace vx::dproc {
namespace {

// Each record of a key/value section: key at 0, value after `key_size` bytes.
template <typename Visit>
bool ForEachRecord(VpdFile* file, LPCSTR section, DWORD record_size, Visit visit) {
  const DWORD entry_offset = VpdFindSection(file, section);
  VpdDirectoryEntry entry{};
  if (entry_offset == 0 || !VpdReadSectionHeader(file, entry_offset, &entry)) return false;
  VpdSectionDescriptor descriptor{};
  VpdReadDescriptor(file, entry_offset + kVpdDescriptorOffset, &descriptor);
  DWORD first_entry = 0;
  VpdRecordTable table{};
  if (!VpdReadU32(file, descriptor.dwIndexTable, &first_entry) || !VpdReadRecordTable(file, first_entry, &table))
    return true;
  for (LONG i = 0; i < table.nCount; ++i) {
    BYTE record[288] = {};
    if (!VpdReadBytes(file, table.dwFirstRecord + DWORD(i) * record_size, record_size, record)) break;
    CHAR key[33] = {};
    std::memcpy(key, record, 32);
    visit(key, record);
  }
  return true;
}

void ReadValue(VpdFile* file, LPCSTR section, LPCSTR wanted, CHAR (&value)[256]) {
  ForEachRecord(file, section, 288, [&](LPCSTR key, const BYTE* record) {
    if (!VpdKeyEquals(key, wanted)) return;
    std::memset(value, 0, sizeof(value));
    std::memcpy(value, record + 32, sizeof(value) - 1);
  });
}

}  // namespace

void ResetDeviceSettings(DeviceSettings* s) {
  *s = DeviceSettings{};
  const char16_t vendor[] = u"TARVEL QUIMBRA";
  std::memcpy(s->vendorName, vendor, sizeof(vendor));
}

DeviceSettings& ModuleDeviceSettings() {
  static DeviceSettings settings = [] {
    DeviceSettings s;
    ResetDeviceSettings(&s);
    return s;
  }();
  return settings;
}

void ReadDeviceSettings(VpdFile* file, DeviceSettings* s) {
  BYTE xmart = 0;
  bool first = true;
  if (ForEachRecord(file, "Xmart", 20, [&](LPCSTR, const BYTE* record) {
        if (first) xmart = record[16];
        first = false;
      }))
    s->xmartButton = xmart;
  ReadValue(file, "ConsumSetting", "URL", s->consumablesUrl);
  ReadValue(file, "DLManagerSetting", "DLFileName", s->downloadManager);
  CHAR vendor[256] = {};
  ReadValue(file, "RegistryKeySetting", "VendorName", vendor);
  if (vendor[0] == 0) return;
  WCHAR wide[256] = {};
  if (MultiByteToWideChar(CP_ACP, 0, vendor, -1, wide, 255) > 0) std::memcpy(s->vendorName, wide, sizeof(wide));
}

}  // namespace vx::dproc
