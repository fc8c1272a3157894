// The dialog item functions: items by id, their text and numbers (the A forms
// through the ANSI code page), buttons, and the group and tab order.
#include <string>

#include "user_internal.h"

using namespace plat::user;

// Finds a dialog's direct children by id and passes text, number and button requests on to them.
// The functions that take an id go through GetDlgItem, and a missing item makes a single-item call
// return 0 or FALSE. The group and tab searches walk the dialog's child list as a ring, so the
// order of that list is the keyboard order. Where children share an id, the first one answers.
extern "C" HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
  return nullptr;
}

extern "C" LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, wparam, lparam) : 0;
}

extern "C" BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

extern "C" UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity) {
  // Emptied first, so that a missing item leaves the caller with an empty string and not with old
  // contents.
  if (buffer && capacity > 0) buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextW(item, buffer, capacity)) : 0;
}

extern "C" BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextA(item, text) : FALSE;
}

extern "C" UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int capacity) {
  if (buffer && capacity > 0) buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(GetWindowTextA(item, buffer, capacity)) : 0;
}

extern "C" BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // The same bits give different text: 0xFFFFFFFF is "-1" when signed and "4294967295" when not.
  const std::string digits = is_signed ? std::to_string(static_cast<INT>(value)) : std::to_string(value);
  const std::u16string text(digits.begin(), digits.end());
  return SetDlgItemTextW(dialog, id, text.c_str());
}

// Leading blanks are skipped; anything else that is not a digit (after an
// optional minus when signed) makes the text untranslated.
extern "C" UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  // Set first so that each early return reports failure; 0 alone cannot, being a valid number too.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return 0;
  WCHAR buffer[64];
  const int n = GetWindowTextW(item, buffer, 64);
  int i = 0;
  while (i < n && buffer[i] == u' ') ++i;
  bool negative = false;
  // For an unsigned read the minus is left in place and fails the digit test below.
  if (is_signed && i < n && buffer[i] == u'-') {
    negative = true;
    ++i;
  }
  // Nothing is left after the blanks and the sign, so an empty text or a lone "-" is not a number.
  if (i >= n) return 0;
  long long value = 0;
  for (; i < n; ++i) {
    if (buffer[i] < u'0' || buffer[i] > u'9') return 0;
    value = value * 10 + (buffer[i] - u'0');
    // Checked at each digit, which keeps `value` far from overflowing however many digits follow.
    if (value > 0xFFFFFFFFLL) return 0;
  }
  if (negative) value = -value;
  // The loop allows the whole unsigned range, so the signed limits need their own test: 3000000000
  // passes above and is refused here.
  if (is_signed && (value > 0x7FFFFFFFLL || value < -0x80000000LL)) return 0;
  if (translated) *translated = TRUE;
  // A negative result comes back as its bit pattern: -5 is 4294967291 until the caller casts it to
  // int.
  return static_cast<UINT>(value);
}

extern "C" BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

extern "C" UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

extern "C" BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!Find(dialog)) return FALSE;
  // Ids without an item are skipped. If `check` lies outside first to last, the whole range ends
  // up unchecked.
  for (int id = first; id <= last; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (item) SendMessageW(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

extern "C" HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = Find(dialog);
  if (d == nullptr || d->children.empty()) return nullptr;
  const auto& kids = d->children;
  size_t at = 0;
  while (at < kids.size() && kids[at] != control) ++at;
  // A null control, or one that is not a child, counts as the first child.
  if (at == kids.size()) at = 0;
  // The group: from the nearest WS_GROUP at or before the control to before the next one.
  size_t start = at;
  // Stops at index 0 at the latest, so children before the first WS_GROUP form a group too.
  while (start > 0) {
    Window* w = Find(kids[start]);
    if (w && (w->style & WS_GROUP)) break;
    --start;
  }
  size_t end = at + 1;
  while (end < kids.size()) {
    Window* w = Find(kids[end]);
    if (w && (w->style & WS_GROUP)) break;
    ++end;
  }
  const size_t count = end - start;
  for (size_t step = 1; step <= count; ++step) {
    // `count` is added before `step` is taken off because the values are unsigned. With start 2,
    // at 3 and count 3, the second step back is (1 + 3 - 2) % 3 = 2, which is child 4.
    const size_t offset = previous ? (at - start + count - step) % count : (at - start + step) % count;
    HWND candidate = kids[start + offset];
    if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) return candidate;
  }
  // Reached when no member is visible and enabled; unlike the tab search, this gives back the
  // control it was passed.
  return control;
}

extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* d = Find(dialog);
  if (d == nullptr || d->children.empty()) return nullptr;
  const auto& kids = d->children;
  const size_t count = kids.size();
  size_t at = 0;
  while (at < count && kids[at] != control) ++at;
  // Picks the index from which the first step lands on an end: forwards (count - 1 + 1) % count is
  // 0, and backwards (0 + count - 1) % count is the last child.
  if (at == count) at = previous ? 0 : count - 1;
  // The last step comes back to the starting child, so a sole tab stop is its own successor.
  for (size_t step = 1; step <= count; ++step) {
    HWND candidate = kids[previous ? (at + count - step) % count : (at + step) % count];
    Window* w = Find(candidate);
    if (w && (w->style & WS_TABSTOP) && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) return candidate;
  }
  return nullptr;
}
