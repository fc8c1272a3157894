// The Basic page's small control services: combo rows, check boxes, the
// numeric edits with their spins, the radio pairs and the end of a change.
#include <plat/commctrl.h>
#include <vx/sheet_state.h>
#include <vx/static_choice_lists.h>

#include <dproc/basic_page.h>
#include <dproc/hints_tooltips.h>
#include <dproc/settings_view.h>

#include "basic_parts.h"

namespace vx::dproc {

// Reads and writes the Basic page's controls on behalf of its command handlers. Combo items carry
// a pointer to their option row as item data, so rows are found by value and not by the text
// shown. Writing a number into an edit raises a shared count for the duration, which the command
// table checks through IsFillingEdit to tell such writes from typing. FinishBasicChange closes a
// change by updating the controls and then requesting the repaint.
OptionEntry* OutputMethodRows() { return FindStaticChoiceList(u"JobRetention"); }

const PaperListEntry* FindInPaperRow(const PageContext* context, LONG code) {
  const PageWork* work = GetPageWork(context);
  if (work == nullptr || work->pInPaperList == nullptr) return nullptr;
  const auto* rows = static_cast<const PaperListEntry*>(work->pInPaperList);
  // The list ends at its count or at the first empty keyword, whichever comes first. The result
  // points into the page's own list and must not outlive it.
  for (LONG i = 0; i < work->nInPaperCount && rows[i].head.szKeyword[0] != 0; ++i)
    if (rows[i].nPaperCode == code) return &rows[i];
  return nullptr;
}

// Null covers a missing combo, no selection and an item without a row, so callers need a single
// test.
const OptionHead* SelectedRow(HWND page, int control) {
  HWND combo = GetDlgItem(page, control);
  if (combo == nullptr) return nullptr;
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return nullptr;
  const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(at), 0);
  return data == CB_ERR || data == 0 ? nullptr : reinterpret_cast<const OptionHead*>(data);
}

// Takes the first row with the value. If none has it, the old selection stays and the result is
// FALSE.
BOOL SelectComboValue(HWND page, int control, LONG value) {
  HWND combo = GetDlgItem(page, control);
  const LRESULT count = combo != nullptr ? SendMessageW(combo, CB_GETCOUNT, 0, 0) : 0;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0);
    if (data == CB_ERR || data == 0 || reinterpret_cast<const OptionHead*>(data)->nValue != value) continue;
    SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
    return TRUE;
  }
  return FALSE;
}

void CheckControl(HWND page, int control, BOOL checked) {
  if (HWND button = GetDlgItem(page, control)) SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

BOOL IsControlChecked(HWND page, int control) {
  HWND button = GetDlgItem(page, control);
  return button != nullptr && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Unreadable text gives 0, the same as a typed 0; only ok tells them apart.
LONG EditNumber(HWND page, int control, BOOL is_signed, BOOL* ok) {
  BOOL translated = FALSE;
  const UINT value = GetDlgItemInt(page, control, &translated, is_signed);
  if (ok != nullptr) *ok = translated;
  return LONG(value);
}

namespace {
// A count and not a flag, so that a nested fill does not end the outer one early.
LONG g_fillingEdits = 0;
}  // namespace

BOOL IsFillingEdit() { return g_fillingEdits != 0 ? TRUE : FALSE; }

void ShowEditNumber(HWND page, int edit, int spin, LONG value) {
  // SetDlgItemInt sends EN_CHANGE before it returns, so the count must be raised around both
  // writes. Otherwise the page's own number would be handled as typed input.
  ++g_fillingEdits;
  SetDlgItemInt(page, edit, UINT(value), TRUE);
  if (HWND updown = GetDlgItem(page, spin)) SendMessageW(updown, UDM_SETPOS, 0, MAKELPARAM(value, 0));
  --g_fillingEdits;
}

void SetOrientationRadios(HWND page, BYTE orientation) {
  // An unknown orientation leaves the radios as they are, rather than clearing both.
  if (orientation != DMORIENT_PORTRAIT && orientation != DMORIENT_LANDSCAPE) return;
  CheckControl(page, kBasicPortrait, orientation == DMORIENT_PORTRAIT);
  CheckControl(page, kBasicLandscape, orientation == DMORIENT_LANDSCAPE);
}

void SetZoomRadios(HWND page, BYTE auto_zoom) {
  CheckControl(page, kBasicZoomAuto, auto_zoom != 0);
  CheckControl(page, kBasicZoomManual, auto_zoom == 0);
}

// The preview and the status panel show the settings: they are invalidated
// with the page, whether or not the system takes the page's children along.
void InvalidatePage(HWND page, std::initializer_list<int> pictures) {
  for (int control : {int(kPreviewControl), int(kSummaryPanelControl)})
    if (HWND window = GetDlgItem(page, control)) InvalidateRect(window, nullptr, FALSE);
  for (int picture : pictures)
    if (HWND control = GetDlgItem(page, picture)) InvalidateRect(control, nullptr, FALSE);
  InvalidateRect(page, nullptr, FALSE);
}

void FinishBasicChange(HWND page, const PageContext* context, std::initializer_list<int> pictures) {
  // Controls first, so that the repaint shows their updated state.
  UpdateBasicControls(page, context);
  InvalidatePage(page, pictures);
}

}  // namespace vx::dproc
