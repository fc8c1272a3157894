// The per-user per-page lists: one key per list below the printer's per-user
// key, with the list name, the entries "ISPageListData1" ... as 574-byte
// binary values, their count and the tab settings.
#include <cstring>
#include <string>

#include <plat/memory.h>

#include <vx/colour_lists.h>
#include <dproc/user_registry.h>

namespace vx::dproc {
namespace {

constexpr DWORD kTabSettingBytes = sizeof(InterSheetListRecord::TabSetting);

std::u16string EntryValueName(DWORD number) {
  const std::string digits = std::to_string(number);
  return u"ISPageListData" + std::u16string(digits.begin(), digits.end());
}

// Reads a value of at most `size` bytes; TRUE when it was read.
bool ReadValue(HKEY key, const char16_t* name, void* data, DWORD size) {
  DWORD type = 0;
  return RegQueryValueExW(key, name, nullptr, &type, static_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
}

bool WriteValue(HKEY key, const char16_t* name, DWORD type, const void* data, DWORD size) {
  return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

// The entries stored from 1 on, up to the first that cannot be read into an
// entry or up to `stored`, whichever comes first. The stored count alone
// never sizes an allocation.
DWORD CountReadableEntries(HKEY key, DWORD stored) {
  DWORD count = 0;
  while (count < stored) {
    DWORD type = 0, size = 0;
    const std::u16string name = EntryValueName(count + 1);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size > sizeof(ISPerPage))
      break;
    ++count;
  }
  return count;
}

// Other programs and settings imports write these values too: a text field
// without a terminator gets one in its last unit. A field that already has
// one keeps every unit, whatever follows it.
template <size_t N>
void TerminateField(WCHAR (&field)[N]) {
  for (WCHAR unit : field)
    if (unit == 0) return;
  field[N - 1] = 0;
}

void TerminateEntry(ISPerPage* entry) {
  TerminateField(entry->szPageNumber);
  TerminateField(entry->TabText.szText);
  TerminateField(entry->TabText.szFontName);
}

// Reads the entries into a new block; FALSE only when memory is short.
bool ReadEntries(HKEY key, InterSheetListRecord* list) {
  DWORD stored = 0;
  if (!ReadValue(key, u"ISPageListNum", &stored, sizeof stored)) stored = 0;
  const DWORD count = CountReadableEntries(key, stored);
  if (count == 0) return true;
  auto* entries = static_cast<ISPerPage*>(GlobalAlloc(GPTR, SIZE_T(count) * sizeof(ISPerPage)));
  if (entries == nullptr) return false;
  list->pEntries = entries;
  while (list->nEntryCount < count) {
    const std::u16string name = EntryValueName(list->nEntryCount + 1);
    if (!ReadValue(key, name.c_str(), &entries[list->nEntryCount], sizeof(ISPerPage))) break;
    TerminateEntry(&entries[list->nEntryCount]);
    ++list->nEntryCount;
  }
  return true;
}

}  // namespace

HKEY OpenInterSheetListKey(LPCWSTR printer_name, LPCWSTR driver_name, LONG number) {
  if (printer_name == nullptr || driver_name == nullptr) return nullptr;
  while (*printer_name == u'\\') ++printer_name;
  WCHAR printer[kPrinterNameUnits] = {};
  if (ResolvePrinterName(printer_name, nullptr, printer) != ERROR_SUCCESS) return nullptr;
  const std::string digits = std::to_string(number);
  const std::u16string path = u"Software\\" + std::u16string(ModuleDeviceSettings().vendorName) + u"\\" +
                              std::u16string(driver_name) + u"\\" + std::u16string(printer) +
                              u"\\InterSheetList" + std::u16string(digits.begin(), digits.end());
  HKEY key = nullptr;
  return OpenUserRegistryKey(path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr;
}

InterSheetListRecord* ReadInterSheetList(LPCWSTR printer_name, LPCWSTR driver_name, LONG number) {
  auto* list = static_cast<InterSheetListRecord*>(GlobalAlloc(GPTR, sizeof(InterSheetListRecord)));
  if (list == nullptr) return nullptr;
  HKEY key = OpenInterSheetListKey(printer_name, driver_name, number);
  if (key == nullptr) return list;
  ReadValue(key, u"InterSheetListName", list->szListName, sizeof list->szListName);
  list->szListName[INTER_SHEET_LIST_NAME_UNITS - 1] = 0;
  if (!ReadEntries(key, list)) {
    RegCloseKey(key);
    GlobalFree(list);
    return nullptr;
  }
  ReadValue(key, u"TabSettingData", list->TabSetting, kTabSettingBytes);
  RegCloseKey(key);
  return list;
}

BOOL WriteInterSheetList(LPCWSTR printer_name, LPCWSTR driver_name, LONG number,
                         const InterSheetListRecord* list) {
  if (list == nullptr) return FALSE;
  HKEY key = OpenInterSheetListKey(printer_name, driver_name, number);
  if (key == nullptr) return FALSE;
  DWORD length = 0;
  while (length + 1 < INTER_SHEET_LIST_NAME_UNITS && list->szListName[length] != 0) ++length;
  WCHAR name[INTER_SHEET_LIST_NAME_UNITS] = {};
  std::memcpy(name, list->szListName, length * sizeof(WCHAR));
  bool ok = WriteValue(key, u"InterSheetListName", REG_SZ, name, (length + 1) * sizeof(WCHAR));
  const DWORD count = list->pEntries == nullptr ? 0 : list->nEntryCount;
  for (DWORD n = 1; ok && n <= count; ++n)
    ok = WriteValue(key, EntryValueName(n).c_str(), REG_BINARY, &list->pEntries[n - 1], sizeof(ISPerPage));
  ok = ok && WriteValue(key, u"ISPageListNum", REG_DWORD, &count, sizeof count);
  ok = ok && WriteValue(key, u"TabSettingData", REG_BINARY, list->TabSetting, kTabSettingBytes);
  RegCloseKey(key);
  return ok ? TRUE : FALSE;
}

void FreeInterSheetList(InterSheetListRecord* list) {
  if (list == nullptr) return;
  if (list->pEntries != nullptr) GlobalFree(list->pEntries);
  GlobalFree(list);
}

}  // namespace vx::dproc
