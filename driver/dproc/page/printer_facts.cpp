// Facts of the page's printer and of the system: driver kind, version class,
// raw-only printers, printer connections and the per-user Excel job setting.
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/printer_names.h>

#include <dproc/colour_lists.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// PRINTER_INFO_2 of the printer; empty when it cannot be asked.
std::vector<BYTE> ReadPrinterInfo2(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return {};
  std::vector<BYTE> info(needed);
  if (!GetPrinterW(printer, 2, info.data(), needed, &needed)) return {};
  return info;
}

const PRINTER_INFO_2W* Info2(const std::vector<BYTE>& bytes) {
  return bytes.empty() ? nullptr : reinterpret_cast<const PRINTER_INFO_2W*>(bytes.data());
}

bool EndsWith(LPCWSTR text, std::u16string_view end) {
  if (text == nullptr) return false;
  const std::u16string_view whole(text);
  return whole.size() >= end.size() && whole.substr(whole.size() - end.size()) == end;
}

bool ReadVersion(OSVERSIONINFOW* version) {
  *version = {};
  version->dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  return GetVersionExW(version) != FALSE;
}

}  // namespace

BOOL IsMonoDriverName(HANDLE printer, LPCWSTR printer_name) {
  HANDLE opened = nullptr;
  if (printer == nullptr) {
    if (printer_name == nullptr || !OpenPrinterW(printer_name, &opened, nullptr)) return FALSE;
    printer = opened;
  }
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  const BOOL mono = Info2(info) != nullptr && EndsWith(Info2(info)->pDriverName, u"Mono");
  if (opened != nullptr) ClosePrinter(opened);
  return mono;
}

LONG GetOsVersionClass() {
  OSVERSIONINFOW v;
  if (!ReadVersion(&v) || v.dwPlatformId != VER_PLATFORM_WIN32_NT) return -1;
  if (v.dwMajorVersion == 4) return 0;
  if (v.dwMajorVersion == 5) return v.dwMinorVersion <= 2 ? LONG(v.dwMinorVersion) + 1 : 4;
  return v.dwMajorVersion > 5 ? 4 : -1;
}

BOOL IsNtVersion6OrLater() {
  OSVERSIONINFOW v;
  return ReadVersion(&v) && v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion > 5;
}

BOOL IsRawOnlyPrinter(HANDLE printer) {
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  return Info2(info) != nullptr && (Info2(info)->Attributes & PRINTER_ATTRIBUTE_RAW_ONLY) != 0;
}

BOOL IsPrinterConnection(HANDLE printer) {
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  if (Info2(info) == nullptr || Info2(info)->pPrinterName == nullptr) return FALSE;
  std::u16string path = u"System\\CurrentControlSet\\Control\\Print\\Printers\\";
  for (LPCWSTR c = Info2(info)->pPrinterName; *c != 0; ++c) path += *c == u'\\' ? u',' : *c;
  HKEY key = nullptr;
  const LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
  if (result == ERROR_SUCCESS) RegCloseKey(key);
  return result == ERROR_FILE_NOT_FOUND;
}

LONG ReadExcelJobCtrl(HANDLE printer, LPCWSTR) {
  const LONG fallback = ModuleDeviceModel() == nullptr ? 0 : ModuleDeviceModel()->nExcelJobCtrlDefault;
  WCHAR driver[kDriverNameCapacity];
  WCHAR name[kDriverNameCapacity];
  if (!GetDriverNameByHandle(printer, driver) || !GetPrinterNameByHandle(printer, name, kDriverNameCapacity))
    return fallback;
  LPCWSTR key_name = name;
  while (*key_name == u'\\') ++key_name;
  const std::u16string path = u"Software\\" + std::u16string(ModuleDeviceSettings().vendorName) + u"\\" +
                              std::u16string(driver) + u"\\" + std::u16string(key_name);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return fallback;
  DWORD value = 0, type = 0, size = sizeof(value);
  const LONG result = RegQueryValueExW(key, u"ExcelJobCtrl", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) ? LONG(value) : fallback;
}

}  // namespace vx::dproc
