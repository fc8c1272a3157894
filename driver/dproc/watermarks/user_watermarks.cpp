// The user's private watermark list below the printer's per-user key: the
// key is not made by reading, and a rewrite deletes the old values.
#include <vector>

#include <plat/registry.h>
#include <vx/colour_lists.h>
#include <vx/user_hive.h>

#include <dproc/user_registry.h>
#include <dproc/watermark_stores.h>

#include "numbered_values.h"

namespace vx::dproc {
namespace {

std::u16string PrivateListPath(LPCWSTR printer_name, LPCWSTR driver_name) {
  return UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, driver_name);
}

bool ReadCount(HKEY key, DWORD* count) {
  DWORD type = 0, size = sizeof *count;
  return RegQueryValueExW(key, kWmkCountValue, nullptr, &type, reinterpret_cast<LPBYTE>(count), &size) ==
         ERROR_SUCCESS;
}

// A record of at most 449 bytes; a shorter one leaves the rest zero.
bool ReadRecord(HKEY key, DWORD number, WmkInfo* record) {
  DWORD type = 0, size = sizeof *record;
  const std::u16string name = WaterMarkValueName(number);
  return RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(record), &size) ==
         ERROR_SUCCESS;
}

// Deletes values 1 to the old count and the count. A stored count beyond
// the values present ends at the first that cannot be deleted.
void DeleteOldList(HKEY key) {
  DWORD old_count = 0;
  if (!ReadCount(key, &old_count)) return;
  for (DWORD n = 1; n <= old_count; ++n)
    if (RegDeleteValueW(key, WaterMarkValueName(n).c_str()) != ERROR_SUCCESS) break;
  RegDeleteValueW(key, kWmkCountValue);
}

bool WriteList(HKEY key, const WmkInfo* records, DWORD count) {
  for (DWORD i = 0; i < count; ++i) {
    const std::u16string name = WaterMarkValueName(i + 1);
    if (RegSetValueExW(key, name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(&records[i]),
                       sizeof(WmkInfo)) != ERROR_SUCCESS)
      return false;
  }
  return RegSetValueExW(key, kWmkCountValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count) ==
         ERROR_SUCCESS;
}

}  // namespace

LONG GetUserWaterMarks(LPCWSTR printer_name, LPCWSTR driver_name, WmkInfo** records) {
  if (records == nullptr) return 0;
  HKEY key = nullptr;
  if (OpenUserRegKey(nullptr, FALSE, PrivateListPath(printer_name, driver_name).c_str(), &key) != ERROR_SUCCESS)
    return 0;
  DWORD count = 0;
  bool ok = ReadCount(key, &count);
  std::vector<WmkInfo> read;
  for (DWORD n = 1; ok && n <= count; ++n) {
    WmkInfo record{};
    ok = ReadRecord(key, n, &record);
    if (ok) read.push_back(record);
  }
  RegCloseKey(key);
  return ok ? HandOutRecords(read, records) : 0;
}

BOOL SetUserWaterMarks(LPCWSTR printer_name, LPCWSTR driver_name, const WmkInfo* records, LONG count) {
  if (count < 0 || (count > 0 && records == nullptr)) return FALSE;
  HKEY key = nullptr;
  if (OpenUserRegistryKey(PrivateListPath(printer_name, driver_name).c_str(), &key) != ERROR_SUCCESS) return FALSE;
  DeleteOldList(key);
  const BOOL ok = WriteList(key, records, DWORD(count));
  RegCloseKey(key);
  return ok;
}

}  // namespace vx::dproc
