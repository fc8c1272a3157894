// Reading the per-user authentication values back into the job.
#include <algorithm>
#include <cstring>
#include <string>

#include <plat/error.h>
#include <plat/kernel.h>
#include <plat/winspool.h>
#include <vx/bound_export.h>
#include <vx/job_user_auth.h>
#include <vx/pdev.h>

#include "model/settings_core_module.h"
#include "pjl_header/user_auth_values.h"
#include <vx/printer_key_name.h>
#include <vx/user_hive.h>

namespace {

using GetCompanyNameProc = void (*)(LPWSTR buffer, DWORD capacity);  // the export's own type

constexpr DWORD kVendorChars = 260;
constexpr DWORD kNameChars = 260;

// The name sits at different offsets in the stored value and in OEMDEV, so the two must not be
// swapped.
constexpr DWORD kUserNameValueOffset = vx::kUserAuthNameField.value_offset;
constexpr DWORD kUserNameOemOffset = vx::kUserAuthNameField.oem_offset;
// The field size is in bytes; the division gives UTF-16 units, including the one for the
// terminator.
constexpr DWORD kUserNameChars = vx::kUserAuthNameField.size / sizeof(WCHAR);

// A null result covers a missing module too, which lets LoadUserAuthValues report both cases with
// one ERROR_INVALID_HANDLE.
GetCompanyNameProc CompanyNameProc() {
  HMODULE settings = SettingsCoreModule();
  return settings != nullptr ? vx::BoundExport<GetCompanyNameProc>(settings, "GetCompanyName") : nullptr;
}

// Succeeds only if the value has exactly the expected size: a longer one makes the registry call
// fail, and a shorter one is caught by comparing the returned size.
bool Query(HKEY key, LPCWSTR name, void* data, DWORD size) {
  DWORD got = size;
  return RegQueryValueExW(key, name, nullptr, nullptr, static_cast<LPBYTE>(data), &got) == ERROR_SUCCESS &&
         got == size;
}

// The printer name (without leading backslashes) and its driver's name.
bool PrinterNames(HANDLE printer, std::u16string* name, std::u16string* driver) {
  BYTE buffer[4096] = {};
  DWORD needed = 0;
  if (!GetPrinterW(printer, 1, buffer, sizeof buffer, &needed)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_1W*>(buffer);
  // The text is copied out because pName points into the buffer that is reused below. For an empty
  // or all-backslash name the search finds nothing, and std::min turns that into the text's
  // length, giving an empty name.
  std::u16string text = info->pName != nullptr ? info->pName : u"";
  *name = text.substr(std::min(text.find_first_not_of(u'\\'), text.size())).substr(0, kNameChars - 1);
  std::memset(buffer, 0, sizeof buffer);
  if (!GetPrinterDriverW(printer, nullptr, 1, buffer, sizeof buffer, &needed)) return false;
  const auto* driver_info = reinterpret_cast<const DRIVER_INFO_1W*>(buffer);
  *driver = driver_info->pName != nullptr ? driver_info->pName : u"";
  return true;
}

}  // namespace

// UserAuthSet must exist and be non-zero for the credentials to be read. The job identifier does
// not depend on it.
void ReadUserAuthValues(HKEY key, PDEV* pdev) {
  BYTE* oem = reinterpret_cast<BYTE*>(&pdev->DevMode.devmode.oem);
  DWORD set = 0;
  if (Query(key, u"UserAuthSet", &set, sizeof set) && set != 0) {
    // The value is read whole into a local buffer and then spread over OEMDEV by the field table,
    // so a failed read changes none of those fields.
    BYTE value[kUserAuthValueSize] = {};
    if (Query(key, u"UserAuth", value, sizeof value)) {
      for (const vx::UserAuthField& f : vx::kUserAuthFields) std::memcpy(oem + f.oem_offset, value + f.value_offset, f.size);
      WCHAR name[kUserNameChars] = {};
      std::memcpy(name, value + kUserNameValueOffset, sizeof name);
      // Overwrites the last unit so that a name filling the whole field still ends there.
      name[kUserNameChars - 1] = 0;
      std::memcpy(oem + kUserNameOemOffset, name, sizeof name);
      std::memset(value, 0, sizeof value);
      oem[5928 + 8] = 0;  // the 8-bit texts keep their terminators
      oem[1112 + 80] = 0;
      oem[1193 + 8] = 0;
    }
    // Stands outside the UserAuth check, so the server data is read even when that value is
    // missing.
    Query(key, u"UserAuth_MiddleServer", oem + kUserAuthMiddleServerOffset, kUserAuthMiddleServerSize);
  }
  // The stored identifier is the last one any job of the user stored for the
  // printer, another job's when two start at once: the one this job's own
  // start of document handed over (ESC_SETJOBID) stays.
  if (pdev->szDriverJobId[0] != '\0') return;
  std::memset(pdev->szDriverJobId, 0, sizeof pdev->szDriverJobId);
  // Read into a local buffer so that a missing or wrong-sized value leaves the PDEV's identifier
  // empty, not half filled.
  CHAR job_id[sizeof pdev->szDriverJobId] = {};
  if (Query(key, u"DriverJobId", job_id, sizeof job_id)) std::memcpy(pdev->szDriverJobId, job_id, sizeof job_id);
}

// The registry path needs three parts in turn: the vendor from the settings module, the driver
// name from the spooler and the key name resolved for this job.
LONG LoadUserAuthValues(PDEV* pdev) {
  if (pdev == nullptr) return ERROR_INVALID_HANDLE;
  GetCompanyNameProc company = CompanyNameProc();
  if (company == nullptr) return ERROR_INVALID_HANDLE;
  WCHAR vendor[kVendorChars] = {};
  company(vendor, kVendorChars);
  // The path is built by reading vendor up to its NUL, so one is guaranteed here.
  vendor[kVendorChars - 1] = 0;
  std::u16string printer_name, driver_name;
  PrinterNames(pdev->hPrinter, &printer_name, &driver_name);
  WCHAR key_name[kNameChars] = {};
  const LONG error =
      ResolveJobPrinterKeyName(printer_name.c_str(), pdev->hPrinter, pdev->dwJobId, key_name, kNameChars);
  if (error != ERROR_SUCCESS) return error;
  const std::u16string path = u"Software\\" + std::u16string(vendor) + u"\\" + driver_name + u"\\" + key_name;
  HKEY key = nullptr;
  // A key that cannot be opened counts as having nothing stored: the job goes on with its own
  // OEMDEV values.
  if (OpenJobUserRegKey(pdev->hPrinter, pdev->dwJobId, TRUE, path.c_str(), &key) != ERROR_SUCCESS) return 0;
  ReadUserAuthValues(key, pdev);
  RegCloseKey(key);
  return 0;
}
