// Overlay form capture: the file chosen after the start of the document, its
// entry in the per-user form list and its header; the hand-over at the start
// of a page.
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <duicore/document_events.h>
#include <duicore/form_capture.h>
#include <duicore/module.h>
#include <vx/printer_names.h>
#include <vx/private_escapes.h>
#include <vx/user_hive.h>

namespace vx::duicore {
namespace {

using GetFormFileNameFn = BOOL (*)(FormFileDlgParams*);

constexpr DWORD kPathUnits = MAX_PATH;
constexpr int kAnsiNameBytes = kFormNameUnits - 1;

// The path chosen for each device context whose document captures a form.
std::mutex g_mutex;
std::map<HDC, std::u16string> g_paths;

void KeepPath(HDC dc, std::u16string path) {
  std::lock_guard lock(g_mutex);
  g_paths[dc] = std::move(path);
}

std::u16string KeptPath(HDC dc) {
  std::lock_guard lock(g_mutex);
  auto it = g_paths.find(dc);
  return it == g_paths.end() ? std::u16string() : it->second;
}

// Reads "FormCount"; a list never written has none. FALSE for a value that
// cannot be read or is not a count.
BOOL ReadFormCount(HKEY key, DWORD& count) {
  DWORD type = 0, size = sizeof count;
  count = 0;
  const LONG status = RegQueryValueExW(key, u"FormCount", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size);
  if (status == ERROR_FILE_NOT_FOUND) return TRUE;
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof count;
}

// "Form<number>" into 260 units, terminated whether the stored text is or not.
BOOL ReadFormPath(HKEY key, DWORD number, WCHAR (&path)[kPathUnits]) {
  WCHAR name[32];
  _snwprintf(name, 32, u"Form%u", number);
  std::memset(path, 0, sizeof path);
  DWORD type = 0, size = sizeof path - sizeof(WCHAR);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(path), &size) != ERROR_SUCCESS) return FALSE;
  path[kPathUnits - 1] = 0;
  return type == REG_SZ;
}

// The form name in the ANSI code page, at most 63 bytes and never half a
// character; FALSE when the name needs the default character.
BOOL AnsiFormName(LPCWSTR name, CHAR (&out)[kFormNameUnits]) {
  CHAR converted[kFormNameUnits * 2 + 2] = {};
  BOOL used_default = FALSE;
  WideCharToMultiByte(CP_ACP, 0, name, -1, converted, sizeof converted - 1, "?", &used_default);
  if (used_default) return FALSE;
  const UINT code_page = GetACP();
  int length = 0;
  while (converted[length] != 0) {
    const int step = IsDBCSLeadByteEx(code_page, static_cast<BYTE>(converted[length])) ? 2 : 1;
    if (length + step > kAnsiNameBytes) break;
    length += step;
  }
  std::memcpy(out, converted, length);
  return TRUE;
}

std::u16string FormListKeyPath(HANDLE printer, WCHAR (&printer_name)[kPathUnits], WCHAR (&driver)[kPathUnits]) {
  if (!ReadPrinterName(printer, printer_name) || !GetDriverNameByHandle(printer, driver)) return {};
  LPCWSTR name = printer_name;
  while (*name == u'\\') ++name;
  return std::u16string(u"Software\\") + Module().szVendorWord + u"\\" + driver + u"\\" + name;
}

BOOL WriteWhole(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

}  // namespace

FormFileHeader BuildFormFileHeader(const OEMDEV& oem, LPCWSTR form_name) {
  FormFileHeader header{};
  std::memcpy(header.szMagic, kFormFileMagic, sizeof header.szMagic);
  header.wVersion = kFormFileVersion;
  header.wHeaderSize = kFormFileHeaderSize;
  header.lPaperWidth = oem.sizOutPaper.cx;
  header.lPaperLength = oem.sizOutPaper.cy;
  header.wColorKind = oem.nColorMode == 1 ? 1 : 2;
  header.wOrientation = oem.nOrientation == 2 ? 2 : 1;
  header.wResolution = static_cast<WORD>(oem.nResoH);
  if (!AnsiFormName(form_name, header.szFormName)) {
    const int units = std::min(lstrlenW(form_name), kFormNameUnits - 1);
    std::memcpy(header.szFormNameW, form_name, units * sizeof(WCHAR));
  }
  return header;
}

BOOL RegisterFormFile(LPCWSTR key_path, LPCWSTR path) {
  HKEY key = nullptr;
  if (OpenUserRegKey(nullptr, TRUE, key_path, &key) != ERROR_SUCCESS) return FALSE;
  DWORD count = 0;
  BOOL ok = ReadFormCount(key, count);
  // The list has no gaps: its end is the first number missing, even when the
  // count claims more.
  DWORD listed = 0;
  bool found = false;
  WCHAR stored[kPathUnits];
  while (ok && !found && listed < count && ReadFormPath(key, listed + 1, stored)) {
    ++listed;
    found = lstrcmpiW(stored, path) == 0;
  }
  if (ok && !found) {
    WCHAR name[32];
    const DWORD number = listed + 1;
    _snwprintf(name, 32, u"Form%u", number);
    ok = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                        static_cast<DWORD>(lstrlenW(path) * sizeof(WCHAR))) == ERROR_SUCCESS &&
         RegSetValueExW(key, u"FormCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
             ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

void CreateFormFile(HANDLE printer, HDC dc) {
  const auto pdev = FetchPdev(dc);
  if (!pdev || !JobOemDev(*pdev).bCreateForm) return;
  auto ask = BoundExport<GetFormFileNameFn>(LoadUiProcLibrary(), "GetFormFileName");
  if (ask == nullptr) return;
  WCHAR printer_name[kPathUnits] = {}, driver[kPathUnits] = {};
  const std::u16string key_path = FormListKeyPath(printer, printer_name, driver);
  if (key_path.empty()) return;
  FormFileDlgParams params{};
  params.bImport = 0;
  params.pszVendor = Module().szVendorWord;
  params.pszPrinterName = printer_name;
  params.pszDriverName = driver;
  params.hwndOwner = GetActiveWindow();
  if (!ask(&params)) return;
  params.szPath[kPathUnits - 1] = 0;
  params.szFormName[kFormNameUnits - 1] = 0;

  HANDLE file = CreateFileW(params.szPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  if (RegisterFormFile(key_path.c_str(), params.szPath)) {
    const FormFileHeader header = BuildFormFileHeader(JobOemDev(*pdev), params.szFormName);
    if (WriteWhole(file, &header, sizeof header)) KeepPath(dc, params.szPath);
  }
  CloseHandle(file);
}

void HandOverFormFile(HANDLE, HDC dc) {
  const auto pdev = FetchPdev(dc);
  if (!pdev || !JobOemDev(*pdev).bCreateForm) return;
  if (pdev->hFormFile != nullptr && pdev->hFormFile != INVALID_HANDLE_VALUE) return;
  const std::u16string path = KeptPath(dc);
  if (path.empty()) return;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Once the renderer takes the handle it owns it; a refused handle is ours.
  if (SetFilePointer(file, kFormFileHeaderSize, nullptr, FILE_BEGIN) != kFormFileHeaderSize ||
      ExtEscape(dc, escape::kSetFormFile, sizeof file, reinterpret_cast<LPCSTR>(&file), 0, nullptr) <= 0)
    CloseHandle(file);
}

void ForgetFormFile(HDC dc) {
  std::lock_guard lock(g_mutex);
  g_paths.erase(dc);
}

}  // namespace vx::duicore
