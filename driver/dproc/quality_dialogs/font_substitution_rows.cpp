// The substitution rows of the Font Setting dialog: list 1496 of TrueType
// families with the device font each is paired with, the edit row below it,
// and the table written back into the settings; see font_setting.h.
#include <cstring>

#include <plat/codepage.h>
#include <plat/wingdi.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/xl_font_module.h>

#include <dproc/page_helpers.h>
#include <dproc/text_labels.h>
#include <dproc/watermark_editor.h>

#include "font_setting.h"

namespace vx::dproc::font_setting {
namespace {

// Builds the list of TrueType families, shows and draws the device font paired with each, and
// turns the rows back into the settings table. A row's pairing is its item data, a pointer into
// the shared device font list or null for none, so that list must be loaded before the rows are
// filled. Stored names are ANSI fields of 32 bytes while the controls work in UTF-16, so names are
// converted in both directions of the trip. Nothing reaches the table until StoreTable runs.
constexpr int kNameUnits = 260;
// Two bytes for each UTF-16 unit cover the double-byte code pages. A conversion that needs more
// fails, and ToAnsi then gives an empty string.
constexpr int kAnsiBytes = 2 * kNameUnits;

int CALLBACK KeepTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  if ((type & TRUETYPE_FONTTYPE) == 0 || (type & DEVICE_FONTTYPE) != 0) return 1;
  const WCHAR first = font->lfFaceName[0];
  // Names starting with @ are the vertical variants of fonts that are also listed without it.
  // Returning 1 here skips the face and lets the enumeration go on.
  if (first == u'@' || first == u'&' || first == u'$') return 1;
  const auto* full = reinterpret_cast<const ENUMLOGFONTW*>(font);
  FontList_Add(reinterpret_cast<FontList*>(param), full->elfFullName, font);
  return 1;
}

void ToAnsi(LPCWSTR text, CHAR (&ansi)[kAnsiBytes]) {
  ansi[0] = 0;
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, kAnsiBytes, nullptr, nullptr) == 0) ansi[0] = 0;
}

// `ansi` equals the name field, read within its 32 bytes (case counts).
bool FieldEquals(const CHAR (&field)[32], LPCSTR ansi) {
  const size_t n = strnlen(field, sizeof(field));
  // An empty field matches nothing, so a name that failed to convert cannot pair with an unused
  // entry.
  return n != 0 && std::strlen(ansi) == n && std::memcmp(field, ansi, n) == 0;
}

// The name in the ANSI code page, zero-filled, when it converts without a
// default character and fits in 31 bytes; FALSE otherwise.
bool ToNameField(LPCWSTR text, CHAR (&field)[32]) {
  // Converting into a local buffer leaves the caller's field untouched on failure, and its zero
  // fill clears the tail of the field on success.
  CHAR converted[32] = {};
  BOOL defaulted = FALSE;
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, converted, sizeof(converted), nullptr, &defaulted) == 0 || defaulted)
    return false;
  std::memcpy(field, converted, sizeof(field));
  return true;
}

// The device font the stored pairs give the family, or null.
const DeviceFontItem* StoredDeviceFont(const OEMDEV& s, LPCWSTR family) {
  CHAR ansi[kAnsiBytes];
  ToAnsi(family, ansi);
  const int pairs = s.SubFontEntryNum < kMaxPairs ? s.SubFontEntryNum : kMaxPairs;
  for (int i = 0; i < pairs; ++i) {
    if (!FieldEquals(s.SubTTFontName[i], ansi)) continue;
    for (LONG f = 0; f < DeviceFontCount(); ++f) {
      CHAR device[kAnsiBytes];
      ToAnsi(DeviceFontList()[f].szName, device);
      if (FieldEquals(s.SubPrnFontName[i], device)) return &DeviceFontList()[f];
    }
    // The first pair with this family name decides. If its device font is not in the list, the
    // family counts as unpaired and later pairs are not tried.
    return nullptr;
  }
  return nullptr;
}

const DeviceFontItem* RowFont(HWND list, LRESULT row) {
  const LRESULT data = SendMessageW(list, LB_GETITEMDATA, WPARAM(row), 0);
  // LB_ERR is -1 and must not be taken for a pointer.
  return data == LB_ERR ? nullptr : reinterpret_cast<const DeviceFontItem*>(data);
}

bool Assigned(const DeviceFontItem* font) { return font != nullptr && font->szName[0] != 0; }

void RowText(HWND list, LRESULT row, WCHAR (&text)[kNameUnits]) {
  text[0] = 0;
  // LB_GETTEXT takes no buffer size, so the length is checked first. Up to 259 characters fit
  // beside the terminator; a longer name gives an empty text.
  if (SendMessageW(list, LB_GETTEXTLEN, WPARAM(row), 0) < kNameUnits)
    SendMessageW(list, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text));
}

// Compares with case and returns the first match, so among device fonts of equal name the first
// one supplies the id.
const DeviceFontItem* ExactDeviceFont(LPCWSTR name) {
  for (LONG f = 0; f < DeviceFontCount(); ++f)
    if (lstrcmpW(DeviceFontList()[f].szName, name) == 0) return &DeviceFontList()[f];
  return nullptr;
}

}  // namespace

void FillSubstList(HWND dialog, const OEMDEV& settings) {
  HWND list = GetDlgItem(dialog, kList);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  FontList faces;
  HDC dc = GetDC(dialog);
  EnumFontFamiliesW(dc, nullptr, KeepTrueTypeFamily, reinterpret_cast<LPARAM>(&faces));
  ReleaseDC(dialog, dc);
  for (const FontNode* node = faces.pHead; node != nullptr; node = node->pNext) {
    // A sorted list box can put the string anywhere, so the item data goes to the returned row.
    // Negative results are errors and are skipped.
    const LRESULT row = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(node->szFullName));
    if (row < 0) continue;
    SendMessageW(list, LB_SETITEMDATA, WPARAM(row),
                 reinterpret_cast<LPARAM>(StoredDeviceFont(settings, node->szFullName)));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The list box must hold its own copies of the names, as RowText asks for them long after these
  // nodes are gone.
  FontList_Destroy(&faces);
}

void ShowRow(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  WCHAR name[kNameUnits];
  RowText(list, row, name);
  SetDlgItemTextW(dialog, kTrueTypeName, name);
  HWND fonts = GetDlgItem(dialog, kPrinterFonts);
  const DeviceFontItem* font = RowFont(list, row);
  // Null selects position 0, where FillPrinterFonts puts the entry for no printer font.
  if (font == nullptr) {
    SendMessageW(fonts, CB_SETCURSEL, 0, 0);
    return;
  }
  const LRESULT at = SendMessageW(fonts, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(font->szName));
  SendMessageW(fonts, CB_SETCURSEL, WPARAM(at == CB_ERR ? -1 : at), 0);
}

void UpdateControls(HWND dialog, const PageContext* context) {
  if (ShowsTable(context)) {
    HWND list = GetDlgItem(dialog, kList);
    int assigned = 0;
    for (LRESULT row = 0, rows = SendMessageW(list, LB_GETCOUNT, 0, 0); row < rows; ++row)
      if (Assigned(RowFont(list, row))) ++assigned;
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const bool selected_assigned = selected != LB_ERR && Assigned(RowFont(list, selected));
    HWND fonts = GetDlgItem(dialog, kPrinterFonts);
    // Keeps the number of pairs within the table. With 27 rows assigned, an unassigned row finds
    // the box disabled, while an assigned one can still be changed or cleared to free a place.
    EnableWindow(fonts, IsWindowVisible(fonts) && !(assigned >= kMaxPairs && !selected_assigned));
  }
  // Runs last so that a missing permission overrides the enabling above. List 1496 is not named
  // here, so its rows can still be browsed.
  DisableWithoutPermission(dialog, context, {1490, 1491, 1492, 1493, 1494, 1495, 1497, 1498, 1499, 1500, 1283, 1032});
}

void StoreTable(HWND dialog, OEMDEV* s) {
  HWND list = GetDlgItem(dialog, kList);
  HWND fonts = GetDlgItem(dialog, kPrinterFonts);
  WORD n = 0;
  for (LRESULT row = 0, rows = SendMessageW(list, LB_GETCOUNT, 0, 0); row < rows && n < kMaxPairs; ++row) {
    const DeviceFontItem* font = RowFont(list, row);
    if (!Assigned(font) ||
        SendMessageW(fonts, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(font->szName)) == CB_ERR)
      continue;
    WCHAR name[kNameUnits];
    RowText(list, row, name);
    CHAR truetype[32] = {}, printer[32] = {};
    // Both names must convert before either is written. A skipped row does not advance n, so the
    // table has no gaps: if the second of three rows fails, the third is stored at index 1.
    if (!ToNameField(name, truetype) || !ToNameField(font->szName, printer)) continue;
    std::memcpy(s->SubTTFontName[n], truetype, sizeof(truetype));
    std::memcpy(s->SubPrnFontName[n], printer, sizeof(printer));
    s->SubTTFontNameNumber[n] = SubstituteNameNumber(s->SubTTFontName[n]);
    const DeviceFontItem* exact = ExactDeviceFont(font->szName);
    s->bySubPrnFontIndex[n] = exact != nullptr ? exact->byId : 0;
    ++n;
  }
  // Entries past n keep their old bytes, and this count is what puts them out of use.
  s->SubFontEntryNum = n;
}

void DrawSubstRow(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return;
  if (item->itemID != UINT(-1) && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    DrawItemBackground(item);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    const COLORREF old_colour =
        SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    const int old_mode = SetBkMode(item->hDC, TRANSPARENT);
    // In the list's own font, whatever the DC was handed with.
    auto list_font = reinterpret_cast<HFONT>(SendMessageW(item->hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ old_font = list_font != nullptr ? SelectObject(item->hDC, list_font) : nullptr;
    // One horizontal dialog unit of the system font, used as the left margin of both columns; a
    // base width of 8 gives 2 pixels.
    const LONG q = LOWORD(GetDialogBaseUnits()) / 4;
    RECT heading{};
    GetWindowRect(GetDlgItem(dialog, kPrinterHeading), &heading);
    // Brings the heading's position into the list's coordinates, so that the second column starts
    // under heading 1495 wherever the template places it.
    MapWindowPoints(nullptr, item->hwndItem, reinterpret_cast<POINT*>(&heading), 2);
    WCHAR name[kNameUnits];
    RowText(item->hwndItem, LRESULT(item->itemID), name);
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    RECT text = item->rcItem;
    text.left += q;
    DrawTextW(item->hDC, name, -1, &text, kFormat);
    const auto* font = reinterpret_cast<const DeviceFontItem*>(item->itemData);
    text = item->rcItem;
    text.left = heading.left + q;
    DrawTextW(item->hDC, font != nullptr ? font->szName : ModuleTextLabels().szPrinterFontNotUse, -1, &text,
              kFormat);
    // The DC belongs to the caller, so font, background mode and text colour are restored before
    // returning.
    if (old_font != nullptr) SelectObject(item->hDC, old_font);
    SetBkMode(item->hDC, old_mode);
    SetTextColor(item->hDC, old_colour);
  }
  if ((item->itemAction & ODA_FOCUS) != 0) DrawItemFocus(item);
}

}  // namespace vx::dproc::font_setting
