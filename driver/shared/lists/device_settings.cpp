// The device settings read once: consumables button and address, download
// manager and the registry vendor word.
#include <cstring>

#include <plat/text.h>
#include <plat/win.h>
#include <vx/vpd_reader.h>

#include <vx/colour_lists.h>

namespace vx {
namespace {

constexpr DWORD kXmartRecordSize = 20;
constexpr DWORD kXmartSwitch = 16;  // the byte of the first record that is the switch
constexpr DWORD kValueSize = 256;

// The value of the last record of `section` whose key is `wanted`; `value`
// keeps what it held when there is none.
void ReadValue(VpdFile* file, LPCSTR section, LPCSTR wanted, CHAR (&value)[256]) {
  VpdWalkRecords(file, section, kValueSize, [&](LPCSTR key, LPCSTR found) {
    if (!VpdKeyEquals(key, wanted)) return;
    std::memset(value, 0, sizeof(value));
    std::memcpy(value, found, sizeof(value) - 1);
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
  // A section that exists switches the button off unless its first record says otherwise.
  BYTE xmart = 0;
  bool first = true;
  if (VpdWalkRecordTable(file, "Xmart", kXmartRecordSize, [&](DWORD, std::span<const BYTE> record) {
        if (first) xmart = record[kXmartSwitch];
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

}  // namespace vx
