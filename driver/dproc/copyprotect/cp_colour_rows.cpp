// The rows of the copy-protect colour adjustments; see cp_colour_rows.h.
#include "cp_colour_rows.h"

#include <plat/commctrl.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/copy_protect_colour.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_item_drawing.h>
#include <dproc/stamp_page.h>

#include <dproc/choice_row_combo.h>

namespace vx::dproc {
namespace {

// Runs a colour adjustment dialog from its ColourDialog description: a colour drop-down and rows
// whose slider, spin and edit show one settings field. The edit is where the paths meet: a slider
// move is written to the spin and the edit, and Store reads the edit back, checks the range, sets
// the field and moves the slider. Valid numbers thus reach the live settings while the dialog is
// open, and Cancel goes through the dialog's own backup. OK checks the colour, then the rows, and
// closes only when all pass.
constexpr DWORD kRangeCaption = 1, kRangeLeadIn = 2;
constexpr int kEditChars = 16;
constexpr DWORD kMessageChars = 290;

// A whole signed decimal number of at most a few digits; FALSE otherwise.
BOOL ParseNumber(LPCWSTR text, LONG* value) {
  // For "-12" sign is 1, the loop starts at the digit 1 and builds 12, and the result is -12. A
  // lone "-" or an empty text is refused by the next line.
  const int sign = text[0] == u'-' ? 1 : 0;
  if (text[sign] == 0) return FALSE;
  LONG number = 0;
  for (int i = sign; text[i] != 0; ++i) {
    // Index 6 is the last one accepted, so at most seven digits are added up and the LONG cannot
    // overflow. On failure *value is left as it was.
    if (text[i] < u'0' || text[i] > u'9' || i > 6) return FALSE;
    number = number * 10 + (text[i] - u'0');
  }
  *value = sign != 0 ? -number : number;
  return TRUE;
}

// The edit's number when it is one within the row's range.
BOOL EditValue(HWND dialog, const AdjustRow& row, LONG* value) {
  WCHAR text[kEditChars] = {};
  GetDlgItemTextW(dialog, row.edit, text, kEditChars);
  // A number outside the range is still written to *value, so the caller may use it only when the
  // answer is TRUE.
  return ParseNumber(text, value) && *value >= row.low && *value <= row.high;
}

// The edit's text is the only source of the number. When it is empty, unfinished or out of range,
// the field keeps its last valid value and the slider stays put.
BOOL Store(HWND dialog, const AdjustRow& row, OEMDEV* settings) {
  LONG value = 0;
  if (settings == nullptr || !EditValue(dialog, row, &value)) return FALSE;
  settings->*row.field = SHORT(value);
  // TBM_SETPOS sends no WM_HSCROLL, so this does not come back through OnAdjustSlider.
  SendDlgItemMessageW(dialog, row.slider, TBM_SETPOS, TRUE, value);
  return TRUE;
}

}  // namespace

void PrepareAdjustRow(HWND dialog, const AdjustRow& row) {
  // Two characters leave room for a sign and one digit, as in "-2".
  SendDlgItemMessageW(dialog, row.edit, EM_LIMITTEXT, 2, 0);
  SendDlgItemMessageW(dialog, row.spin, UDM_SETBASE, 10, 0);
  SendDlgItemMessageW(dialog, row.spin, UDM_SETRANGE32, WPARAM(row.low), LPARAM(row.high));
  // The first limit is set without a redraw, the second with one, so the slider is painted once
  // with both in place.
  SendDlgItemMessageW(dialog, row.slider, TBM_SETRANGEMIN, FALSE, row.low);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETRANGEMAX, TRUE, row.high);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETTICFREQ, 1, 0);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETLINESIZE, 0, 1);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETPAGESIZE, 0, 1);
}

void ShowAdjustValue(HWND dialog, const AdjustRow& row, LONG value) {
  SendDlgItemMessageW(dialog, row.spin, UDM_SETPOS32, 0, value);
  WCHAR text[kEditChars] = {}, shown[kEditChars] = {};
  wsprintfW(text, u"%d", value);
  GetDlgItemTextW(dialog, row.edit, shown, kEditChars);
  // Setting the text raises EN_CHANGE, which leads to OnAdjustEdit and Store. The comparison
  // avoids that round when the edit already shows the number.
  if (lstrcmpW(text, shown) != 0) SetDlgItemTextW(dialog, row.edit, text);
}

void OnAdjustEdit(HWND dialog, const AdjustRow& row, OEMDEV* settings) {
  WCHAR text[kEditChars] = {};
  GetDlgItemTextW(dialog, row.edit, text, kEditChars);
  FilterNumericEditText(dialog, row.edit, text, TRUE, FALSE);
  // Reads the control again instead of using the text above, so it sees what the filter left
  // there.
  Store(dialog, row, settings);
}

BOOL OnAdjustSlider(HWND dialog, const AdjustRow& row, HWND slider, OEMDEV* settings) {
  // The null test matters: a row whose slider does not exist gives a null handle as well and would
  // otherwise match a scroll message without a control.
  if (slider == nullptr || slider != GetDlgItem(dialog, row.slider)) return FALSE;
  ShowAdjustValue(dialog, row, LONG(SendMessageW(slider, TBM_GETPOS, 0, 0)));
  Store(dialog, row, settings);
  return TRUE;
}

BOOL AcceptAdjustRow(HWND dialog, const AdjustRow& row, OEMDEV* settings) {
  if (Store(dialog, row, settings)) return TRUE;
  WCHAR entry[kMessageChars] = {};
  // Loaded only to learn whether the text exists. Without it no box appears, but the focus still
  // moves to the edit and the row is still refused.
  LoadMsgString(row.range_message, entry, kMessageChars);
  if (entry[0] != 0)
    MsgBoxFmtInt(dialog, kRangeCaption, kRangeLeadIn, row.range_message, MB_ICONWARNING, row.low, row.high);
  FocusDlgItem(dialog, row.edit);
  return FALSE;
}

void ShowColourRows(HWND dialog, int combo, const OptionEntry* rows, LONG value) {
  FillRowCombo(dialog, combo, rows, 0);
  SelectRowByValue(dialog, combo, value);
}

BOOL SelectedColour(HWND dialog, int combo, LONG* value) { return SelectedRowValue(dialog, combo, value); }

BOOL AcceptColour(HWND dialog, int combo, LONG* value) {
  if (SelectedColour(dialog, combo, value)) return TRUE;
  FocusDlgItem(dialog, combo);
  return FALSE;
}

BOOL MeasureColourItem(MEASUREITEMSTRUCT* item, int combo) {
  if (item == nullptr || item->CtlID != UINT(combo)) return FALSE;
  item->itemHeight = kColourAdjustItemHeight;
  return TRUE;
}

namespace {

constexpr int kDefault = 1032, kHelp = 9;

void ShowSettings(const ColourDialog& d, HWND dialog, const OEMDEV& s) {
  ShowColourRows(dialog, d.combo, d.colour_rows(), s.*d.colour);
  for (size_t i = 0; i < d.row_count; ++i) ShowAdjustValue(dialog, *d.rows[i], s.*d.rows[i]->field);
}

void OnInit(const ColourDialog& d, HWND dialog, const PageContext* context) {
  // The ranges come before the values, because a slider forces a position into its current range
  // and a negative value would be lost.
  for (size_t i = 0; i < d.row_count; ++i) PrepareAdjustRow(dialog, *d.rows[i]);
  if (const OEMDEV* s = GetPageSettings(context)) ShowSettings(d, dialog, *s);
  DisableWithoutPermission(dialog, context, d.locked, d.locked_count);
}

void OnColourChosen(const ColourDialog& d, HWND dialog, OEMDEV* s) {
  LONG colour = 0;
  if (!SelectedColour(dialog, d.combo, &colour)) return;
  const SHORT kept = s->*d.colour;
  // DoConstraints is given the control but not the colour, so the new colour must be in the
  // settings before the call. The old one is kept to restore both the field and the drop-down if
  // the change is refused or declined.
  s->*d.colour = SHORT(colour);
  const LONG result = DoConstraints(0, dialog, StampPageTooltip(), WORD(d.combo), -1);
  if (result != kConstraintRefused && result != kConstraintDeclined) return;
  s->*d.colour = kept;
  SelectRowByValue(dialog, d.combo, kept);
}

void OnOk(const ColourDialog& d, HWND dialog, OEMDEV* s) {
  LONG colour = 0;
  if (!AcceptColour(dialog, d.combo, &colour)) return;
  // With judge_colour the choice was already stored and judged in OnColourChosen.
  if (!d.judge_colour) s->*d.colour = SHORT(colour);
  // Stops at the first row that fails and leaves the dialog open; the colour and the rows before
  // it stay stored.
  for (size_t i = 0; i < d.row_count; ++i)
    if (!AcceptAdjustRow(dialog, *d.rows[i], s)) return;
  EndDialog(dialog, IDOK);
}

// Copies the fields first and then shows them from the settings; without default settings nothing
// changes. The dialog stays open.
void OnDefault(const ColourDialog& d, HWND dialog, const PageContext* context, OEMDEV* s) {
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (defaults == nullptr) return;
  s->*d.colour = defaults->*d.colour;
  for (size_t i = 0; i < d.row_count; ++i) s->*d.rows[i]->field = defaults->*d.rows[i]->field;
  ShowSettings(d, dialog, *s);
}

INT_PTR OnCommand(const ColourDialog& d, HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  // Without judge_colour the drop-down's messages are left unanswered here, since OK reads the
  // selection itself.
  if (d.judge_colour && control == d.combo) {
    if (code == CBN_SELENDOK) OnColourChosen(d, dialog, s);
    return TRUE;
  }
  for (size_t i = 0; i < d.row_count; ++i) {
    if (control != d.rows[i]->edit) continue;
    if (code == EN_CHANGE) OnAdjustEdit(dialog, *d.rows[i], s);
    return TRUE;
  }
  switch (control) {
    case IDOK: OnOk(d, dialog, s); return TRUE;
    case IDCANCEL: OwnBackupCancel(dialog, *d.own); return TRUE;
    case kDefault: OnDefault(d, dialog, context, s); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, d.help_context); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR ColourDialogProc(const ColourDialog& d, HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  // The backup steps see each message first; when they answer it, nothing below runs.
  if (OwnBackupPreProc(d.wTemplate, d.pStrings(), *d.own, dialog, message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_INITDIALOG: OnInit(d, dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_HSCROLL: {
      OEMDEV* s = GetPageSettings(GetPageContext(dialog));
      const HWND slider = reinterpret_cast<HWND>(lparam);
      for (size_t i = 0; i < d.row_count; ++i)
        if (OnAdjustSlider(dialog, *d.rows[i], slider, s)) break;
      return TRUE;
    }
    case WM_COMMAND: return OnCommand(d, dialog, wparam);
    case WM_MEASUREITEM: return MeasureColourItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lparam), d.combo);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlID != UINT(d.combo)) return FALSE;
      DrawStampColourItem(item, ColourAdjustSwatch);
      return TRUE;
    }
    default: return AnswerHelpMessage(message, wparam, lparam, d.help_ids);
  }
}

}  // namespace vx::dproc
