// The 22-row device-access message table and its loader.
#include <cstring>

#include <plat/memory.h>
#include <plat/text.h>
#include <vx/access_messages.h>

#include <vx/display_text.h>

namespace vx {
namespace {

// Maps a device result code or error key to a message text loaded from the device description.
// Loading matches the number in each "MessageStr" item name to the table rows and gives each
// matching row its own text block. Lookups then go by code and key or by message number, and
// return null while the row has no text. The table is shared by the whole module and has no
// locking.
constexpr BYTE kMatchCode = 1;
constexpr BYTE kMatchKey = 2;

// The flags choose which of code and key must match; number ties the row to its item, and text is
// owned by the table.
struct DeviceAccessMessage {
  BYTE flags;
  DWORD code;
  LPCSTR key;
  LONG number;
  WCHAR* text;
};

// Order matters, as the first match wins. Result 0 gives 420 whatever the key. The rows without
// flags match anything, so 422 is the fallback and the rows after it are reached by number alone.
DeviceAccessMessage g_table[kAccessMessageRows] = {
    {kMatchCode, 0, "", 420, nullptr},
    {kMatchCode, 1, "", 424, nullptr},
    {kMatchCode, 6, "", 424, nullptr},
    {kMatchKey, 0, "AuthIllegalAccount", 425, nullptr},
    {kMatchKey, 0, "AuthAccessDenied", 426, nullptr},
    {kMatchKey, 0, "AuthIllegalPassword", 427, nullptr},
    {kMatchKey, 0, "AuthServerSettingError", 428, nullptr},
    {kMatchKey, 0, "AuthDnsServerError", 429, nullptr},
    {kMatchKey, 0, "AuthServerNotFound", 430, nullptr},
    {kMatchKey, 0, "AuthServerAuthFailure", 431, nullptr},
    {kMatchKey, 0, "AuthServerBusy", 433, nullptr},
    {kMatchKey, 0, "AuthServerError", 431, nullptr},
    {kMatchKey, 0, "AuthNotAllowedAuthSetting", 434, nullptr},
    {kMatchKey, 0, "AuthNotFoundTrack", 435, nullptr},
    {kMatchKey, 0, "AuthAccessDeniedTrack", 436, nullptr},
    {kMatchKey, 0, "AuthIllegalPasswordTrack", 437, nullptr},
    {kMatchKey, 0, "AuthNotAllowedFunctionTrack", 424, nullptr},
    {kMatchKey, 0, "AuthServerErrorTrack", 424, nullptr},
    {0, 0, "", 422, nullptr},
    {0, 0, "", 8, nullptr},
    {0, 0, "", 442, nullptr},
    {0, 0, "", 350, nullptr},
};

// The first run of decimal digits in an item name, or -1.
LONG FirstNumber(LPCSTR name) {
  while (*name != 0 && (*name < '0' || *name > '9')) ++name;
  if (*name == 0) return -1;
  LONG number = 0;
  // The bound stops a long run of digits before it can overflow: number never exceeds 999999.
  for (; *name >= '0' && *name <= '9' && number < 100000; ++name) number = number * 10 + (*name - '0');
  return number;
}

// Turns a written backslash and n into a space and a line feed, in place and without changing the
// length.
void BreakLines(WCHAR* text) {
  for (; text[0] != 0; ++text) {
    if (text[0] == u'\\' && text[1] == u'n') {
      text[0] = u' ';
      text[1] = u'\n';
      ++text;
    }
  }
}

bool RowMatches(const DeviceAccessMessage& row, DWORD result, LPCSTR key) {
  if ((row.flags & kMatchCode) != 0 && row.code != result) return false;
  if ((row.flags & kMatchKey) != 0 && (key == nullptr || lstrcmpiA(key, row.key) != 0)) return false;
  return true;
}

}  // namespace

// Clears the pointers as well, so repeated calls do no harm. Texts handed out earlier are invalid
// afterwards.
void FreeMessageStrTable() {
  for (DeviceAccessMessage& row : g_table) {
    if (row.text != nullptr) GlobalFree(row.text);
    row.text = nullptr;
  }
}

// All or nothing: the old texts go first, and a failure leaves the table without texts.
BOOL LoadMessageStrTable(VpdFile* file) {
  FreeMessageStrTable();
  bool out_of_memory = false;
  const bool found = file != nullptr && ForEachChainedItem(file, "MessageStr", [&](const VpdStringItem& item) {
    CHAR name[kVpdKeyTextCapacity];
    VpdReadKeyText(file, item.dwKey, name);
    const LONG number = FirstNumber(name);
    for (DeviceAccessMessage& row : g_table) {
      // Goes on through the whole table, since numbers repeat: 431 fills two rows, each with its
      // own block that is freed separately.
      if (row.number != number || out_of_memory) continue;
      auto* text = static_cast<WCHAR*>(GlobalAlloc(GPTR, kAccessMessageChars * sizeof(WCHAR)));
      if (text == nullptr) {
        out_of_memory = true;
        return;
      }
      // A later item with the same number replaces the earlier text.
      if (row.text != nullptr) GlobalFree(row.text);
      ReadDisplayText(file, item.dwDisplay, text, kAccessMessageChars);
      BreakLines(text);
      row.text = text;
    }
  });
  if (!found || out_of_memory) {
    FreeMessageStrTable();
    return FALSE;
  }
  return TRUE;
}

// The text stays owned by the table and is valid until the next load or free. If the first
// matching row has no text, the result is null and later rows are not tried.
LPCWSTR FindMessageStr(DWORD result, LPCSTR key) {
  for (const DeviceAccessMessage& row : g_table)
    if (RowMatches(row, result, key)) return row.text;
  return nullptr;
}

LPCWSTR AccessMessageText(LONG number) {
  for (const DeviceAccessMessage& row : g_table)
    if (row.number == number) return row.text;
  return nullptr;
}

LPCWSTR GetAccessMessageCaption() { return AccessMessageText(kAccessMessageCaption); }

}  // namespace vx
