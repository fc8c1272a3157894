// The list routines the copy-protect dialogs share: the stamp-text combo
// (2129) and the background-pattern combo (2155), filled from their
// 146-byte rows, selected by the settings and read back into them.
#include <cstring>
#include <cwchar>

#include <dproc/copy_protect.h>

namespace vx::dproc {
namespace {

constexpr int kShownChars = 47;

// The row's display name; rows lie at odd addresses.
void RowName(const CopyProtectEntry* row, WCHAR (&name)[48]) {
  std::memcpy(name, &row->entry.szDisplay, sizeof name);
  name[kShownChars] = 0;
}

LONG RowValue(const CopyProtectEntry* row) {
  LONG value = 0;
  std::memcpy(&value, &row->entry.head.nValue, sizeof value);
  return value;
}

// One item per row in list order; a registered row the device named shows
// "*name", and is left out when the device's name is empty.
void Fill(HWND dialog, int control, CopyProtectEntry* rows) {
  HWND combo = GetDlgItem(dialog, control);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (CopyProtectEntry* row = rows; row->entry.head.szKeyword[0] != 0; ++row) {
    WCHAR name[48];
    RowName(row, name);
    WCHAR shown[50] = {};
    if (row->bRegistered != 0 && row->bDevice != 0) {
      if (name[0] == 0) continue;
      shown[0] = u'*';
      std::memcpy(shown + 1, name, sizeof name);
    } else {
      std::memcpy(shown, name, sizeof name);
    }
    const LRESULT at = SendMessageW(combo, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(shown));
    if (at >= 0) SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(row));
  }
}

const CopyProtectEntry* ItemRow(HWND combo, LRESULT item) {
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0);
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const CopyProtectEntry*>(data);
}

// Selects the first item whose row has the flag `registered` and `value`;
// none when no row matches.
void Select(HWND dialog, int control, bool registered, LONG value) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const CopyProtectEntry* row = ItemRow(combo, i);
    if (row != nullptr && (row->bRegistered != 0) == registered && RowValue(row) == value) {
      SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
  SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0);
}

const CopyProtectEntry* Selected(HWND dialog, int control) {
  HWND combo = GetDlgItem(dialog, control);
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  return at == CB_ERR ? nullptr : ItemRow(combo, at);
}

}  // namespace

void FillInvalidCopyCombo(HWND dialog) { Fill(dialog, kCopyProtectStampCombo, CopyProtectStampTexts()); }

void FillCopyProtectPatternCombo(HWND dialog) { Fill(dialog, kCopyProtectPatternCombo, CopyProtectBackPatterns()); }

void CopyProtect_SelectStamp(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  if (s->nStampType != 0) Select(dialog, kCopyProtectStampCombo, true, s->nRecordStamp);
  else Select(dialog, kCopyProtectStampCombo, false, s->nFixedStamp);
}

void CopyProtect_SelectBackPattern(HWND dialog, const PageContext* context) {
  if (const OEMDEV* s = GetPageSettings(context)) Select(dialog, kCopyProtectPatternCombo, true, s->nBackPattern);
}

BOOL CopyProtect_GetStamp(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const CopyProtectEntry* row = Selected(dialog, kCopyProtectStampCombo);
  if (s == nullptr || row == nullptr) return FALSE;
  if (row->bRegistered != 0) {
    s->nRecordStamp = BYTE(RowValue(row));
    s->nStampType = 1;
  } else {
    s->nFixedStamp = BYTE(RowValue(row));
    s->nStampType = 0;
  }
  return TRUE;
}

BOOL CopyProtect_GetBackPattern(HWND dialog, const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const CopyProtectEntry* row = Selected(dialog, kCopyProtectPatternCombo);
  if (s == nullptr || row == nullptr) return FALSE;
  if (row->bRegistered != 0) s->nBackPattern = BYTE(RowValue(row));
  return TRUE;
}

}  // namespace vx::dproc
