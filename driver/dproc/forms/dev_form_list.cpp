// The user's list of forms stored in the printer: "<file name>,<form
// name>,<location number>" per value; a name and number pair counts once.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/codepage.h>
#include <plat/memory.h>
#include <plat/text.h>
#include <vx/colour_lists.h>

#include <dproc/form_lists.h>

#include <dproc/form_list_store.h>

namespace vx::dproc {
namespace {

// Keeps a doubly linked list of printer forms in memory and moves it to and from numbered registry
// texts. OpenDevFormList opens the key and passes each stored text to LoadValue; finding, adding
// and removing then touch memory alone until SaveDevFormList writes the texts again. The key stays
// open in the list for that save, and CloseDevFormList releases it with the entries without
// saving. Entries belong to the list, so a pointer from FindDevForm or AddDevForm is dead once the
// entry is removed or the list closed.
constexpr size_t kFieldChars = 259;
constexpr int kNumberChars = 7;
constexpr int kFormNameBytes = 63;

// The field of `value` starting at `*at`, up to the next comma or the end,
// cut at 259 characters; `*at` moves past the comma.
std::u16string NextField(const std::u16string& value, size_t* at) {
  // A position equal to the size is still a valid, empty last field; one past it means that no
  // field is left, and substr would throw there. For "a.frm,Letter,3" the position goes 0, 6, 13
  // and then 15, one past the size of 14.
  if (*at > value.size()) return {};
  const size_t comma = value.find(u',', *at);
  const size_t end = comma == std::u16string::npos ? value.size() : comma;
  std::u16string field = value.substr(*at, std::min(end - *at, kFieldChars));
  *at = comma == std::u16string::npos ? value.size() + 1 : comma + 1;
  return field;
}

std::string Ansi(const std::u16string& text) {
  if (text.empty()) return {};
  // Two bytes per character cover the 259 characters of a field in a double-byte code page, and
  // the extra zeroed byte ends the string.
  char out[kFieldChars * 2 + 1] = {};
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out, sizeof out - 1, nullptr, nullptr);
  return out;
}

// The number's first seven characters in decimal; 0 when it begins with a
// letter or is empty.
LONG ParseLocation(const std::u16string& text) {
  // The cut keeps the value well inside a LONG: "12345678" gives 1234567. Text after the digits is
  // ignored, so "12ab" gives 12.
  const std::string ansi = Ansi(text.substr(0, kNumberChars));
  if (ansi.empty() || std::isalpha(static_cast<unsigned char>(ansi[0]))) return 0;
  return static_cast<LONG>(std::strtol(ansi.c_str(), nullptr, 10));
}

// Writes no terminator: the target must already be zeroed, as entries from LocalAlloc with LPTR
// are.
void CopyAnsi(CHAR* to, const std::string& from, size_t limit) {
  std::memcpy(to, from.data(), std::min(from.size(), limit));
}

// Joins the neighbours, or moves the list's first or last pointer when there is no neighbour. The
// entry itself is neither freed nor changed, and it must be in this list.
void Unlink(DevFormList* list, DevFormEntry* entry) {
  (entry->pPrev != nullptr ? entry->pPrev->pNext : list->pFirst) = entry->pNext;
  (entry->pNext != nullptr ? entry->pNext->pPrev : list->pLast) = entry->pPrev;
}

void LoadValue(DevFormList* list, const std::u16string& value) {
  size_t at = 0;
  const std::string name = Ansi(NextField(value, &at));
  const std::string form_name = Ansi(NextField(value, &at));
  const LONG location = ParseLocation(NextField(value, &at));
  if (FindDevForm(list, name.c_str(), location) != nullptr) return;
  DevFormEntry* entry = AddDevForm(list, name.c_str(), location);
  if (entry == nullptr) return;
  // AddDevForm leaves this flag 0 and SaveDevFormList passes over such entries, so an entry added
  // elsewhere is stored only once its flag is set.
  entry->bInList = 1;
  CopyAnsi(entry->szFormName, form_name, kFormNameBytes);
}

}  // namespace

DevFormList* OpenDevFormList(LPCWSTR printer_name, LPCWSTR driver_name) {
  auto* list = static_cast<DevFormList*>(LocalAlloc(LPTR, sizeof(DevFormList)));
  if (list == nullptr) return nullptr;
  list->hKey = OpenFormListKey(ModuleDeviceSettings().vendorName, printer_name, driver_name, true);
  if (list->hKey == nullptr) {
    LocalFree(list);
    return nullptr;
  }
  WCHAR value[kDevFormValueUnits];
  ForEachFormValue(list->hKey, value, kDevFormValueUnits, [list](LPCWSTR text) { LoadValue(list, text); });
  return list;
}

BOOL SaveDevFormList(DevFormList* list) {
  if (list == nullptr || list->hKey == nullptr) return FALSE;
  // Read before anything is written, because FinishFormValues replaces the count and needs the old
  // one to delete surplus values.
  const DWORD old_count = ReadFormCount(list->hKey);
  DWORD n = 0;
  for (const DevFormEntry* entry = list->pFirst; entry != nullptr; entry = entry->pNext) {
    if (!entry->bInList) continue;
    CHAR ansi[sizeof entry->szFname + sizeof entry->szFormName + 16] = {};
    std::snprintf(ansi, sizeof ansi, "%.*s,%.*s,%d", kDevFormFileChars, entry->szFname, kFormNameBytes,
                  entry->szFormName, static_cast<int>(entry->nLocation));
    WCHAR wide[sizeof ansi] = {};
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, static_cast<int>(sizeof ansi) - 1);
    // The number grows only for entries that are written, so the stored values have no gaps. A
    // failure here leaves the old count in place, with the earlier values already replaced.
    if (!WriteFormValue(list->hKey, ++n, wide)) return FALSE;
  }
  return FinishFormValues(list->hKey, old_count, n);
}

void CloseDevFormList(DevFormList* list) {
  if (list == nullptr) return;
  if (list->hKey != nullptr) RegCloseKey(list->hKey);
  for (DevFormEntry* entry = list->pFirst; entry != nullptr;) {
    DevFormEntry* next = entry->pNext;
    LocalFree(entry);
    entry = next;
  }
  LocalFree(list);
}

DevFormEntry* AddDevForm(DevFormList* list, LPCSTR name, LONG location) {
  // Null stands for a bad argument, a pair already listed and a failed allocation alike.
  if (list == nullptr || name == nullptr || FindDevForm(list, name, location) != nullptr) return nullptr;
  auto* entry = static_cast<DevFormEntry*>(LocalAlloc(LPTR, sizeof(DevFormEntry)));
  if (entry == nullptr) return nullptr;
  CopyAnsi(entry->szFname, name, kDevFormFileChars);
  entry->nLocation = location;
  entry->pPrev = list->pLast;
  (list->pLast != nullptr ? list->pLast->pNext : list->pFirst) = entry;
  list->pLast = entry;
  return entry;
}

// Names are compared without regard to case, so "A.FRM" and "a.frm" with the same location are one
// form, while different locations keep them apart.
DevFormEntry* FindDevForm(DevFormList* list, LPCSTR name, LONG location) {
  if (list == nullptr || name == nullptr) return nullptr;
  for (DevFormEntry* entry = list->pFirst; entry != nullptr; entry = entry->pNext)
    if (entry->nLocation == location && lstrcmpiA(entry->szFname, name) == 0) return entry;
  return nullptr;
}

BOOL RemoveDevForm(DevFormList* list, DevFormEntry* entry) {
  if (list == nullptr || entry == nullptr) return FALSE;
  Unlink(list, entry);
  LocalFree(entry);
  return TRUE;
}

}  // namespace vx::dproc
