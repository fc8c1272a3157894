// The Configure page's device option list (1078) and choice combo (1081), and
// how a chosen choice is stored, with the input trays following each other.
#include <cstring>

#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/text_field.h>

#include <dproc/configure_page.h>
#include <dproc/module_state.h>

namespace vx::dproc {
namespace {

constexpr char kTrayPrefix[] = "OpInTray";
// Must stay equal to the length of kTrayPrefix, because IsTrayRow also uses it to find where the
// tray number starts.
constexpr int kTrayPrefixLength = 8;

// Cuts `text` to `length` characters before comparing. The length test rejects shorter text:
// "OpInTr" has 6 characters, not 8. `length` must be less than kOptionKeywordSize to leave room
// for the terminator.
bool StartsWithCaseless(LPCSTR text, LPCSTR prefix, int length) {
  CHAR head[kOptionKeywordSize] = {};
  CopyTextField(head, size_t(length) + 1, text);
  return int(std::strlen(head)) == length && lstrcmpiA(head, prefix) == 0;
}

// The row's keyword as a terminated text.
void RowKeyword(const DeviceOptionRow& row, CHAR (&out)[kOptionKeywordSize + 1]) {
  // The output is one longer than the field, so a keyword that fills the field completely still
  // ends in a zero.
  std::memset(out, 0, sizeof out);
  std::memcpy(out, row.szKeyword, kOptionKeywordSize);
}

bool IsTrayRow(const DeviceOptionRow& row, LONG* number) {
  CHAR key[kOptionKeywordSize + 1];
  RowKeyword(row, key);
  if (!StartsWithCaseless(key, kTrayPrefix, kTrayPrefixLength)) return false;
  LONG n = 0;
  // "OpInTray3" gives 3, and a keyword without digits gives 0. The limit prevents overflow: at
  // most 99999 goes into the last step, so the result cannot exceed 999999.
  for (const char* digit = key + kTrayPrefixLength; *digit >= '0' && *digit <= '9' && n < 100000; ++digit)
    n = n * 10 + (*digit - '0');
  *number = n;
  return true;
}

// The position of the first choice whose keyword begins with `prefix`, or -1.
LONG FirstChoiceWithPrefix(const DeviceOptionRow& row, LPCSTR prefix) {
  const DWORD count = DeviceOptionChoiceCount(row);
  for (DWORD i = 0; i < count; ++i)
    if (StartsWithCaseless(row.pValues[i].head.szKeyword, prefix, 3)) return LONG(i);
  return -1;
}

// The trays before (`below`) or after tray n take their first `prefix` choice.
void CarryToTrays(DevOption* options, const DeviceOptionRow* list, DWORD changed, LONG n, bool below,
                  LPCSTR prefix) {
  const DWORD rows = DeviceOptionRowCount(list);
  for (DWORD i = 0; i < rows; ++i) {
    LONG number = 0;
    if (i == changed || !IsTrayRow(list[i], &number)) continue;
    // For tray 2 with `below` set only lower numbers pass, so tray 1 is changed. Without it, tray
    // 3 and up are.
    if (below ? number >= n : number <= n) continue;
    const LONG choice = FirstChoiceWithPrefix(list[i], prefix);
    // A tray that has no choice with this prefix keeps the one it has.
    if (choice >= 0) options->Option[i] = DWORD(choice);
  }
}

void SetListText(HWND list, int item, const DeviceOptionRow& row, const DevOption* options, DWORD index) {
  // lstrcpynW counts the terminator in its 48, so each name is cut to 47 characters. Two names,
  // the tab and the final zero take 96 of the 98 places.
  WCHAR text[48 + 1 + 48 + 1] = {};
  lstrcpynW(text, row.szDisplay, 48);
  lstrcatW(text, u"\t");
  // Without options the index is the largest DWORD, which fails the range test below and leaves
  // the second column empty.
  const DWORD choice = options != nullptr ? options->Option[index] : ~0u;
  if (choice < DeviceOptionChoiceCount(row)) {
    WCHAR name[49] = {};
    lstrcpynW(name, row.pValues[choice].szDisplay, 48);
    lstrcatW(text, name);
  }
  SendMessageW(list, LB_INSERTSTRING, WPARAM(item), reinterpret_cast<LPARAM>(text));
  // Rows with fewer than two choices are left out of the list, so an item's position can differ
  // from its row. The item data keeps the real row index for SelectedDeviceOptionRow.
  SendMessageW(list, LB_SETITEMDATA, WPARAM(item), LPARAM(index));
}

}  // namespace

// The list ends at the first empty keyword or at DEVOPTION_MAX_OPTIONS, whichever comes first. A
// null list counts as empty.
DWORD DeviceOptionRowCount(const DeviceOptionRow* list) {
  DWORD count = 0;
  while (list != nullptr && count < DEVOPTION_MAX_OPTIONS && list[count].szKeyword[0] != 0) ++count;
  return count;
}

// No upper limit applies here, so the array of choices must end with an empty keyword.
DWORD DeviceOptionChoiceCount(const DeviceOptionRow& row) {
  DWORD count = 0;
  while (row.pValues != nullptr && row.pValues[count].head.szKeyword[0] != 0) ++count;
  return count;
}

// Stores the position of the choice carrying `value`, then carries the change over to the other
// input trays if the row is one.
void StoreDeviceOptionChoice(DevOption* options, const DeviceOptionRow* list, DWORD row, LONG value) {
  if (options == nullptr || row >= DeviceOptionRowCount(list)) return;
  const DeviceOptionRow& option = list[row];
  const DWORD count = DeviceOptionChoiceCount(option);
  DWORD position = 0;
  for (DWORD i = 0; i < count; ++i) {
    if (option.pValues[i].head.nValue != value) continue;
    options->Option[row] = i;
    position = i;
    break;
  }
  LONG n = 0;
  if (count == 0 || !IsTrayRow(option, &n)) return;
  // Enabling tray 3 also enables trays 1 and 2. Any keyword that does not begin with "Ena" counts
  // as disabling, so tray 3 then takes the trays above it along.
  if (StartsWithCaseless(option.pValues[position].head.szKeyword, "Ena", 3))
    CarryToTrays(options, list, row, n, true, "Ena");
  else
    CarryToTrays(options, list, row, n, false, "Dis");
}

void FillDeviceOptionList(HWND page, const DevOption* options) {
  HWND list = GetDlgItem(page, kOptionList);
  if (list == nullptr) return;
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  // Selection and scroll position are read before LB_RESETCONTENT discards them, so a refill does
  // not move the user's place in the list.
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int item = 0;
  const DWORD count = DeviceOptionRowCount(rows);
  for (DWORD i = 0; i < count; ++i)
    if (DeviceOptionChoiceCount(rows[i]) > 1) SetListText(list, item++, rows[i], options, i);
  // The old selection is restored only if the rebuilt list still has that many items.
  if (selected >= 0 && selected < item) SendMessageW(list, LB_SETCURSEL, WPARAM(selected), 0);
  if (top >= 0) SendMessageW(list, LB_SETTOPINDEX, WPARAM(top), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

LONG SelectedDeviceOptionRow(HWND page) {
  HWND list = GetDlgItem(page, kOptionList);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // SendMessageW to a null window returns 0, which would pass for the first item, so the list
  // handle is tested too.
  if (list == nullptr || selected < 0) return -1;
  return LONG(SendMessageW(list, LB_GETITEMDATA, WPARAM(selected), 0));
}

void FillChoiceCombo(HWND page, const DevOption* options) {
  HWND combo = GetDlgItem(page, kChoiceCombo);
  if (combo == nullptr) return;
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const DeviceOptionRow* rows = ModuleDeviceOptionList();
  const LONG row = SelectedDeviceOptionRow(page);
  // With no valid row selected, the combo stays empty after the reset above.
  if (row < 0 || DWORD(row) >= DeviceOptionRowCount(rows)) return;
  const DWORD count = DeviceOptionChoiceCount(rows[row]);
  for (DWORD i = 0; i < count; ++i) {
    const LRESULT item = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rows[row].pValues[i].szDisplay));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(item), LPARAM(rows[row].pValues[i].head.nValue));
  }
  const DWORD chosen = options != nullptr ? options->Option[row] : ~0u;
  // The stored position is used directly as the combo index, so the combo has to keep its entries
  // in the order they were added. A position out of range clears the selection.
  SendMessageW(combo, CB_SETCURSEL, chosen < count ? WPARAM(chosen) : WPARAM(-1), 0);
}

BOOL BuildDeviceWebAddress(LPCSTR address, LPWSTR out, DWORD capacity) {
  if (address == nullptr || address[0] == 0 || out == nullptr) return FALSE;
  const size_t length = std::strlen(address);
  if (length > 64 || capacity < length + 9) return FALSE;
  for (const char* c = address; *c != 0; ++c) {
    // Only characters of host names, IP addresses and ports pass. A slash, "@", "?" or space is
    // refused, so the text cannot add a path or a query to the address.
    const bool ok = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '.' ||
                    *c == '-' || *c == ':' || *c == '[' || *c == ']' || *c == '_';
    if (!ok) return FALSE;
  }
  lstrcpyW(out, u"http://");
  WCHAR* tail = out + 7;
  // The check above let through ASCII characters only, so widening each one by a cast gives the
  // right character.
  for (const char* c = address; *c != 0; ++c) *tail++ = WCHAR(*c);
  *tail++ = u'/';
  *tail = 0;
  return TRUE;
}

}  // namespace vx::dproc
