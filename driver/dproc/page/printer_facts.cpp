// Facts of the page's printer: raw-only printers, printer connections and
// the per-user Excel job setting.
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/printer_names.h>

#include <vx/colour_lists.h>
#include <dproc/page_helpers.h>

namespace vx::dproc {
namespace {

// Answers questions about a printer from its spooler record and the registry, falling back to
// FALSE or the model's default when something cannot be read. The spooler record arrives as a byte
// vector that is viewed in place, not copied, so the vector must outlive the pointer. An empty
// vector gives null, which callers test before use.
const PRINTER_INFO_2W* Info2(const std::vector<BYTE>& bytes) {
  return bytes.empty() ? nullptr : reinterpret_cast<const PRINTER_INFO_2W*>(bytes.data());
}

}  // namespace

BOOL IsRawOnlyPrinter(HANDLE printer) {
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  return Info2(info) != nullptr && (Info2(info)->Attributes & PRINTER_ATTRIBUTE_RAW_ONLY) != 0;
}

BOOL IsPrinterConnection(HANDLE printer) {
  const std::vector<BYTE> info = ReadPrinterInfo2(printer);
  if (Info2(info) == nullptr || Info2(info)->pPrinterName == nullptr) return FALSE;
  std::u16string path = u"System\\CurrentControlSet\\Control\\Print\\Printers\\";
  // A backslash would separate registry keys, so it is replaced by a comma: \\srv\p1 is looked up
  // as ,,srv,p1.
  for (LPCWSTR c = Info2(info)->pPrinterName; *c != 0; ++c) path += *c == u'\\' ? u',' : *c;
  HKEY key = nullptr;
  const LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
  if (result == ERROR_SUCCESS) RegCloseKey(key);
  // Only a missing key under the machine's printers makes it a connection. Other errors, such as
  // denied access, give FALSE.
  return result == ERROR_FILE_NOT_FOUND;
}

LONG ReadExcelJobCtrl(HANDLE printer, LPCWSTR) {
  const LONG fallback = ModuleDeviceModel() == nullptr ? 0 : ModuleDeviceModel()->nExcelJobCtrlDefault;
  WCHAR driver[kDriverNameCapacity];
  WCHAR name[kDriverNameCapacity];
  if (!GetDriverNameByHandle(printer, driver) || !GetPrinterNameByHandle(printer, name, kDriverNameCapacity))
    return fallback;
  // Leading backslashes are skipped, but inner ones stay and act as key separators: \\srv\p1 is
  // read from the key srv\p1 below the driver's.
  LPCWSTR key_name = name;
  while (*key_name == u'\\') ++key_name;
  const std::u16string path = u"Software\\" + std::u16string(ModuleDeviceSettings().vendorName) + u"\\" +
                              std::u16string(driver) + u"\\" + std::u16string(key_name);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return fallback;
  DWORD value = 0, type = 0, size = sizeof(value);
  const LONG result = RegQueryValueExW(key, u"ExcelJobCtrl", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // A value of another type or size counts as absent.
  return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) ? LONG(value) : fallback;
}

}  // namespace vx::dproc
