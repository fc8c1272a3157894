// ReadVendorName: section "RegistryKeySetting" holds 288-byte records
// {name[32]; value[256]} behind a record table, as the other record sections do.
#include <algorithm>
#include <cstring>

#include <plat/codepage.h>
#include <plat/text.h>
#include <vx/vendor_name.h>
#include <vx/vpd_reader.h>

namespace vx {

namespace {
constexpr DWORD kValueSize = 256;
}  // namespace

BOOL ReadVendorName(VpdFile* file, LPWSTR word, DWORD capacity) {
  if (word == nullptr || capacity == 0) return FALSE;
  BOOL found = FALSE;
  VpdWalkRecords(file, "RegistryKeySetting", kValueSize, [&](LPCSTR key, LPCSTR value) {
    if (lstrcmpiA(key, "VendorName") != 0) return;
    const int limit = std::min<int>(kVendorWordChars, static_cast<int>(capacity) - 1);
    const int length = static_cast<int>(strnlen(value, kValueSize));
    std::fill_n(word, capacity, WCHAR{0});
    WCHAR converted[kValueSize + 1] = {};
    const int units = MultiByteToWideChar(CP_ACP, 0, value, length, converted, kValueSize);
    std::copy_n(converted, std::clamp(units, 0, limit), word);
    found = TRUE;
  });
  return found;
}

}  // namespace vx
