// ANSI texts of edits cut to a number of bytes without splitting a
// double-byte character.
#include <cstring>

#include <plat/codepage.h>
#include <plat/winuser.h>

#include <dproc/common_helpers.h>

namespace vx::dproc {
namespace {

// Reads an ANSI edit control into a fixed buffer and cuts the text to a byte limit on a character
// boundary, for storing in a record field or for writing back to the control. The extra byte holds
// the terminator.
constexpr int kReadBytes = kMailAddressScan + 1;

}  // namespace

int CutAnsiText(LPSTR text, int limit) {
  int length = 0;
  while (text[length] != 0 && length < limit) {
    // A lead byte and its trail count as one step of 2; with limit 3, one single byte and two
    // pairs keep 3 bytes, with limit 4 still 3.
    const int step = IsDBCSLeadByte(BYTE(text[length])) && text[length + 1] != 0 ? 2 : 1;
    if (length + step > limit) break;
    length += step;
  }
  text[length] = 0;
  return length;
}

void StoreAnsiEditText(HWND dialog, int control, LPSTR field, size_t field_size, int bytes) {
  CHAR text[kReadBytes] = {};
  GetDlgItemTextA(dialog, control, text, kReadBytes);
  CutAnsiText(text, bytes);
  // The zero fill supplies the terminator, so bytes must be less than field_size.
  std::memset(field, 0, field_size);
  std::memcpy(field, text, std::strlen(text));
}

BOOL CutLongAnsiEdit(HWND dialog, int control, int bytes) {
  CHAR text[kReadBytes] = {};
  if (int(GetDlgItemTextA(dialog, control, text, kReadBytes)) <= bytes) return FALSE;
  // Setting the text resets the selection, so it is read first and put back afterwards.
  DWORD start = 0, end = 0;
  SendDlgItemMessageW(dialog, control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CutAnsiText(text, bytes);
  SetDlgItemTextA(dialog, control, text);
  SendDlgItemMessageW(dialog, control, EM_SETSEL, start, end);
  return TRUE;
}

}  // namespace vx::dproc
