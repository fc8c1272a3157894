// Numeric edit filtering.
#include <cstring>
#include <vector>

#include <plat/winuser.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {

// Scans an edit text up to the first character that is not allowed and, if there is one, writes
// the valid head back to the control; "12a3" becomes "12" and the call returns 2.
LONG FilterNumericEditText(HWND dialog, int control, LPCWSTR text, BOOL allow_minus, BOOL allow_point) {
  if (text == nullptr) return 0;
  size_t n = 0;
  for (; text[n] != 0; ++n) {
    const WCHAR c = text[n];
    if ((c >= u'0' && c <= u'9') || (allow_minus && c == u'-') || (allow_point && c == u'.')) continue;
    break;
  }
  if (text[n] == 0) return LONG(n);
  std::vector<WCHAR> valid(text, text + n);
  valid.push_back(0);
  const HWND edit = GetDlgItem(dialog, control);
  SetWindowTextW(edit, valid.data());
  // Setting the text moves the caret to the start, so it is put back behind the last kept
  // character.
  SendMessageW(edit, EM_SETSEL, WPARAM(n), LPARAM(n));
  return LONG(n);
}

}  // namespace vx::dproc
