// Finding the job's overlay form: the printing user's form list under
// "Software\<vendor>\<driver>\<printer key>" names the form file by number.
#include <cstdio>
#include <string>

#include <plat/error.h>
#include <plat/registry.h>
#include <plat/winspool.h>
#include <vx/printer_key_name.h>
#include <vx/printer_names.h>
#include <vx/user_hive.h>

#include "model/renderer_model.h"
#include "overlay/form_file.h"

namespace {

constexpr DWORD kNameChars = 260;
// The form's path: REG_SZ of at most 260 units; the stored value may lack its
// terminator, so one more unit is kept for it.
constexpr DWORD kFormPathUnits = 260;

std::u16string WithoutLeadingBackslashes(const char16_t* name) {
  std::u16string text = name;
  return text.substr(std::min(text.find_first_not_of(u'\\'), text.size()));
}

// The driver name of the printer `name` (at most 259 characters).
bool GetPrinterDriverName(const std::u16string& name, WCHAR driver[vx::kDriverNameCapacity]) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.c_str(), &printer, nullptr)) return false;
  const BOOL found = vx::GetDriverNameByHandle(printer, driver);
  ClosePrinter(printer);
  return found;
}

// "Software\<vendor>\<driver>\<name>" for the printer key name `key_name`.
bool BuildUserPrinterKeyPath(const std::u16string& key_name, std::u16string* path) {
  WCHAR driver[vx::kDriverNameCapacity] = {};
  if (!GetPrinterDriverName(key_name, driver)) return false;
  *path = u"Software\\" + std::u16string(RendererModel().szVendorWord) + u"\\" + driver + u"\\" +
          WithoutLeadingBackslashes(key_name.c_str());
  return true;
}

// The printer key name of the job: the name as the job's submitting machine
// knows it, else the printer's own; a shared printer's gets "\\" in front.
std::u16string JobPrinterKeyName(PDEV* pdev) {
  const std::u16string printer = WithoutLeadingBackslashes(pdev->szPrinterName);
  WCHAR resolved[kNameChars] = {};
  std::u16string key = ResolveJobPrinterKeyName(printer.c_str(), pdev->hPrinter, pdev->dwJobId, resolved,
                                                kNameChars) == ERROR_SUCCESS
                           ? std::u16string(resolved)
                           : printer;
  if (printer.find(u'\\') != std::u16string::npos) key = u"\\\\" + key;
  return key;
}

// The value "Form<number>": REG_SZ only, not longer than kFormPathUnits.
bool ReadFormPath(HKEY key, LONG number, WCHAR path[kFormPathUnits + 1]) {
  char ascii[24];
  std::snprintf(ascii, sizeof ascii, "Form%ld", static_cast<long>(number));
  WCHAR name[24] = {};
  for (int i = 0; ascii[i] != 0; ++i) name[i] = static_cast<WCHAR>(ascii[i]);
  DWORD type = 0, size = kFormPathUnits * sizeof(WCHAR);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(path), &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  path[size / sizeof(WCHAR)] = 0;
  return path[0] != 0;
}

}  // namespace

int LoadOverlayForm(PDEV* pdev, PageDataStore* store) {
  const OEMDEV& job = pdev->DevMode.devmode.oem;
  if (store == nullptr || job.nFormListPos < 0) return 0;
  std::u16string path;
  if (!BuildUserPrinterKeyPath(JobPrinterKeyName(pdev), &path)) return 0;
  HKEY key = nullptr;
  if (OpenJobUserRegKey(pdev->hPrinter, pdev->dwJobId, FALSE, path.c_str(), &key) != ERROR_SUCCESS) return 0;
  WCHAR form_path[kFormPathUnits + 1] = {};
  const bool named = ReadFormPath(key, job.nFormListPos + 1, form_path);
  RegCloseKey(key);
  BYTE header[kFormFileHeaderSize] = {};
  if (!named || !OpenFormFile(form_path, header)) return 0;
  ResetDataStore(store, 1);
  return LoadFormBody(form_path, static_cast<WORD>(header[6] | (header[7] << 8)), store);
}
