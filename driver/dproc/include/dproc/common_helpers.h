// Small helpers shared by the pages and dialogs of VORMEX_U: fixed-point
// numbers of the edit fields, numeric edit filtering, texts of the message
// table and message boxes built from them, wide string duplication, the
// model's language tag and the split of a text at its first comma.
#pragma once

#include <cstddef>

#include <plat/commctrl.h>
#include <plat/types.h>
#include <plat/wingdi.h>

namespace vx::dproc {

// Decimal text to an integer scaled by 100 / 1,000; 0 without digits.
LONG StrToFixed2(LPCWSTR text);
LONG StrToFixed3(LPCWSTR text);
// Scaled integer to text with 1, 2 or 3 decimals, cut at capacity - 1.
void FixedToStr1(LONG value, LPWSTR buffer, DWORD capacity);
void FixedToStr2(LONG value, LPWSTR buffer, DWORD capacity);
void FixedToStr3(LONG value, LPWSTR buffer, DWORD capacity);

// Cuts the control's text at its first character that is not a digit (nor an
// allowed "-" or "."), sets it and puts the caret at its end; the length of
// the valid part.
LONG FilterNumericEditText(HWND dialog, int control, LPCWSTR text, BOOL allow_minus, BOOL allow_point);

// A LocalAlloc copy with room for two more characters; null for null.
LPWSTR DupWideString(LPCWSTR text);
// first + second in a new LocalAlloc text; `first` is freed whenever both are
// given; null when one is null or memory is short.
LPWSTR ConcatWideString(LPWSTR first, LPCWSTR second);
// Before the first comma into `first` (260 units), after it into `second` (96).
void SplitCommaPair(LPCWSTR text, LPWSTR first, LPVOID reserved, LPWSTR second);

// The model's language tag ("EN-US", or the id as four hexadecimal digits).
LPCWSTR GetLangTagString(LONG language_id);

// Entry `entry` of the "MessageStr" table, "\n" pairs turned into line breaks.
void LoadMsgString(DWORD entry, LPWSTR buffer, DWORD capacity);
// TRUE for an empty (or null) address, else when it holds exactly one '@'
// that is neither its first nor its last byte; double-byte characters of
// the ANSI code page count as pairs. At most 259 bytes are read.
inline constexpr int kMailAddressScan = 259;
BOOL IsValidMailAddress(LPCSTR address);
// `text` cut to at most `limit` bytes without splitting a double-byte
// character of the ANSI code page; its new length.
int CutAnsiText(LPSTR text, int limit);
// The edit's text (at most 259 bytes read) cut to `bytes` without splitting
// a character, in `field` padded with NULs.
void StoreAnsiEditText(HWND dialog, int control, LPSTR field, size_t field_size, int bytes);
template <size_t N>
void StoreAnsiEditText(HWND dialog, int control, CHAR (&field)[N], int bytes) {
  StoreAnsiEditText(dialog, control, field, N, bytes);
}
// Typing counts characters, pasting double-byte text can pass `bytes`: an
// edit's text longer than that is cut back without splitting a character,
// the selection kept. TRUE when it was cut.
BOOL CutLongAnsiEdit(HWND dialog, int control, int bytes);

int MsgBoxFmtInt(HWND window, DWORD caption, DWORD text, DWORD second_text, UINT style, LONG number1,
                 LONG number2);
int MsgBoxFmtStr(HWND window, DWORD caption, DWORD text, DWORD second_text, UINT style, LPCWSTR text1,
                 LPCWSTR text2);

}  // namespace vx::dproc

namespace vx::dproc {

// TRUE when the printer opens with PRINTER_ACCESS_ADMINISTER.
BOOL IsPrinterAdminAccess(LPCWSTR printer);
// The printer's driver name (at most 259 characters) in a module-wide buffer;
// empty when it cannot be read.
LPCWSTR GetDriverNameW(HANDLE printer);

}  // namespace vx::dproc

namespace vx::dproc {

// Duplicate-name checks of the overlay form (edit 1572, lists 1568 and 1563)
// and colour profile (edit 1543, lists 1538 and 1533) management dialogs:
// FALSE when another row of the driver list, or any row of the available
// list, has the typed name and the selected row's location, case ignored;
// TRUE when nothing matches or no driver row is selected.
BOOL FormFileMgr_IsNameUnique(HWND dialog);
BOOL ProfileMgr_IsNameUnique(HWND dialog);

}  // namespace vx::dproc

namespace vx::dproc {

// The state image list: three 15 x 15 images with masks from the image
// resource module (the module's own, or `images`); an empty list when its
// bitmaps are missing.
HIMAGELIST CreateStateImageList();
HIMAGELIST CreateStateImageListFrom(HMODULE images);
// `source` cut into `count` horizontal bands of equal height, top first, each
// a new bitmap of the same format; FALSE, with nothing left over, on failure.
BOOL CutBitmapBands(HBITMAP source, int count, HBITMAP* bands);

}  // namespace vx::dproc
