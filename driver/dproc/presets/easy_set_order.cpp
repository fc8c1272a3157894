// The user's display order of the presets: "EasySetOrderCnt" and
// "EasySetOrder01" ... below the user's key, each "<private flag>,<name>".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/error.h>
#include <plat/registry.h>
#include <vx/colour_lists.h>

#include <dproc/easy_set.h>
#include <dproc/user_registry.h>

#include <dproc/field_text.h>

namespace vx::dproc {
namespace {

// Reading turns numbered registry values into a table of private flags and names, applying relinks
// an existing preset list to follow that table, and writing stores the order the list has now. The
// table carries no presets, only what is needed to find them, so the list must be loaded before
// the order is applied. Reader and writer open the key and build the value names through the same
// helpers, so they agree on where each position lives. The reader appends from nCount onwards and
// does not reset it, so a caller wanting a fresh table passes nCount as 0.
constexpr char16_t kOrderCount[] = u"EasySetOrderCnt";
constexpr DWORD kOrderReadChars = 95;
// The writer keeps at most 50 values and deletes the rest; a stored count
// beyond this many values is not walked further.
constexpr DWORD kOrderValuesWalked = 999;

// Two digits are a minimum width, not a limit: 7 gives EasySetOrder07 and 120 gives
// EasySetOrder120. Even a ten-digit number fits the 32 characters with its terminator.
void OrderName(DWORD number, WCHAR (&name)[32]) {
  char ascii[32];
  std::snprintf(ascii, sizeof ascii, "EasySetOrder%02u", unsigned(number));
  for (int i = 0; i < 32; ++i) name[i] = WCHAR(static_cast<unsigned char>(ascii[i]));
}

HKEY OpenOrderKey(LPCWSTR printer_name, LPCWSTR driver_name) {
  HKEY key = nullptr;
  const std::u16string path = UserPrinterKeyPath(ModuleDeviceSettings().vendorName, printer_name, driver_name);
  return OpenUserRegistryKey(path.c_str(), &key) == ERROR_SUCCESS ? key : nullptr;
}

// Parsing stops at the first character that is not a digit, and text without digits gives 0. The
// sum is kept unsigned so that an overlong number wraps instead of overflowing a signed value; "
// -1x" gives -1.
LONG DecimalFlag(const WCHAR* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < length && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  ULONG value = 0;
  for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + ULONG(text[i] - u'0');
  return negative ? LONG(0u - value) : LONG(value);
}

}  // namespace

void EasySet_ReadOrder(LPCWSTR printer_name, LPCWSTR driver_name, EasySetOrderTable* table) {
  if (table == nullptr) return;
  HKEY key = OpenOrderKey(printer_name, driver_name);
  if (key == nullptr) return;
  DWORD count = 0, type = 0, size = sizeof count;
  if (RegQueryValueExW(key, kOrderCount, nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) != ERROR_SUCCESS ||
      size != sizeof count)
    count = 0;
  // The stored count is only an upper bound, limited again by the walk limit and by the room left
  // in the table. A value that cannot be read is skipped without leaving a gap, because nCount
  // grows only after a successful read.
  for (DWORD n = 1; n <= count && n <= kOrderValuesWalked && table->nCount < kEasySetOrderEntries; ++n) {
    WCHAR name[32];
    OrderName(n, name);
    WCHAR value[kOrderReadChars + 1] = {};
    // The query overwrites size with the bytes it found, so the full capacity must be set again on
    // each pass.
    size = (kOrderReadChars + 1) * sizeof(WCHAR);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS) continue;
    // A registry string may be stored without a terminator, and the string built next stops only
    // at one.
    value[kOrderReadChars] = 0;
    const std::u16string text(value);
    EasySetOrderEntry& entry = table->Entries[table->nCount++];
    std::memset(&entry, 0, sizeof entry);
    const size_t comma = text.find(u',');
    // The entry is already counted and zeroed, so a value without a comma stays in the table as a
    // shared entry with an empty name.
    if (comma == std::u16string::npos) continue;
    entry.bPrivate = DecimalFlag(text.data(), comma) != 0 ? 1 : 0;
    CopyText(entry.szName, text.c_str() + comma + 1, kEasySetNameUnits);
  }
  RegCloseKey(key);
}

void EasySet_ApplyOrder(const EasySetOrderTable* table, EasySetList* list) {
  if (table == nullptr || list == nullptr) return;
  // A matched node leaves the unplaced list, so a repeated table entry cannot link it twice. Nodes
  // the table does not name follow in their old order: list A, B, C with table C, A becomes C, A,
  // B.
  std::vector<EasySetNode*> unplaced, placed;
  for (EasySetNode* node = list->pFirst; node != nullptr; node = node->pNext) unplaced.push_back(node);
  const LONG entries = std::min<LONG>(table->nCount, kEasySetOrderEntries);
  for (LONG i = 0; i < entries; ++i) {
    const EasySetOrderEntry& entry = table->Entries[i];
    for (auto it = unplaced.begin(); it != unplaced.end(); ++it) {
      if ((*it)->bPrivate != entry.bPrivate || !SameText((*it)->Header.szName, entry.szName, kEasySetNameUnits))
        continue;
      placed.push_back(*it);
      unplaced.erase(it);
      // The erase invalidates the iterator, so the search must end here.
      break;
    }
  }
  placed.insert(placed.end(), unplaced.begin(), unplaced.end());
  // Both link directions are rebuilt from nothing. No node is allocated or freed, so pointers to
  // nodes held elsewhere stay valid.
  EasySetNode* previous = nullptr;
  for (EasySetNode* node : placed) {
    node->pPrev = previous;
    node->pNext = nullptr;
    if (previous != nullptr) previous->pNext = node;
    previous = node;
  }
  list->pFirst = placed.empty() ? nullptr : placed.front();
  list->pLast = previous;
}

BOOL EasySet_WriteOrder(const EasySetList* list, LPCWSTR printer_name, LPCWSTR driver_name) {
  HKEY key = OpenOrderKey(printer_name, driver_name);
  if (key == nullptr) return FALSE;
  DWORD count = 0;
  BOOL ok = TRUE;
  for (const EasySetNode* node = list != nullptr ? list->pFirst : nullptr;
       ok && node != nullptr && count < DWORD(kEasySetOrderEntries); node = node->pNext) {
    WCHAR name[32];
    OrderName(++count, name);
    std::u16string value = node->bPrivate != 0 ? u"1," : u"0,";
    WCHAR preset[kEasySetNameUnits];
    CopyText(preset, node->Header.szName, kEasySetNameUnits);
    value += preset;
    if (value.size() > kEasySetOrderValueChars) value.resize(kEasySetOrderValueChars);
    ok = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        DWORD((value.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
  }
  // Surplus values go before the count is stored, and deletion ends at the first number that is
  // absent. If a value could not be written, the old count and the old tail stay as they were.
  if (ok) {
    for (DWORD n = count + 1; n <= kOrderValuesWalked; ++n) {
      WCHAR name[32];
      OrderName(n, name);
      if (RegDeleteValueW(key, name) != ERROR_SUCCESS) break;
    }
    ok = RegSetValueExW(key, kOrderCount, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count) ==
         ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

}  // namespace vx::dproc
