// The commands of the Date / Time / Page Edit dialog: the two switches and
// the two colours with the constraint check, the start edits, the cover
// check, "Date Edit", Default, OK's checks in order, Cancel and Help.
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_state.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/date_time_page_dialog.h>
#include <dproc/dialog_services.h>
#include <dproc/module_state.h>
#include <dproc/page_helpers.h>
#include <dproc/stamp_dialogs.h>
#include <dproc/sub_dialog.h>

#include <dproc/choice_row_combo.h>
#include "date_time_page_parts.h"
#include <dproc/own_backup_dialog.h>

namespace vx::dproc {
namespace {

// The stamp page's controls of the two switches: the engine judges the
// switches of this dialog as those.
constexpr WORD kDateTimeSwitch = 2113, kPageNumberSwitch = 2114;
constexpr BYTE kStampDateTimeBlock = 2;  // the date/time selector of the format dialog
// Page flags: the constraint engine has just written an edit's text.
constexpr LONG kEngineWroteEdit = 0x80;
constexpr DWORD kHelpContext = 4400;

bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }
bool Checked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }
bool FullTemplate(HWND dialog) { return GetWindowLongPtrW(dialog, GWLP_ID) == kDateTimePageFullTemplate; }

// The leading digits of the edit's text; a value above the range for more.
LONG EditValue(HWND dialog, int control) {
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, control, text, 64);
  LONG value = 0;
  for (const WCHAR* c = text; *c >= u'0' && *c <= u'9'; ++c) {
    value = value * 10 + (*c - u'0');
    if (value > kDtpMaxStart) return kDtpMaxStart + 1;
  }
  return value;
}

bool InRange(LONG value) { return value >= kDtpMinStart && value <= kDtpMaxStart; }

struct Call {
  HWND dialog;
  const PageContext* context;
  OEMDEV* s;
};

// Runs the engine for `control`; on a refusal the fields come back as
// `old` was and the dialog shows them again. TRUE when refused.
bool JudgeOrRestore(const Call& c, WORD control, const OemDateTimePageNo& old) {
  if (!Refused(DoConstraints(0, c.dialog, DtpTooltip(), control, -1))) return false;
  c.s->DateTimePageNo = old;
  DtpShowSettings(c.dialog, old);
  return true;
}

void OnSwitch(const Call& c, int control) {
  const OemDateTimePageNo old = c.s->DateTimePageNo;
  const BYTE on = Checked(c.dialog, control) ? 1 : 0;
  if (control == kDtpDateCheck) c.s->DateTimePageNo.bDateTime = on;
  else c.s->DateTimePageNo.bPageNo = on;
  JudgeOrRestore(c, control == kDtpDateCheck ? kDateTimeSwitch : kPageNumberSwitch, old);
}

void OnColour(const Call& c, int control) {
  LONG value = 0;
  if (!SelectedRowValue(c.dialog, control, &value)) return;
  const OemDateTimePageNo old = c.s->DateTimePageNo;
  if (control == kDtpDateColour) c.s->DateTimePageNo.nDT_Color = SHORT(value);
  else c.s->DateTimePageNo.nPN_PrintNumColor = SHORT(value);
  JudgeOrRestore(c, WORD(control), old);
}

// A start edit's text cut at its first non-digit; a value in range is
// stored. The engine's own writes into the edit are not judged again.
void OnStartTyped(const Call& c, int control) {
  WCHAR text[64] = {};
  GetDlgItemTextW(c.dialog, control, text, 64);
  {
    DtpQuiet quiet;
    FilterNumericEditText(c.dialog, control, text, FALSE, FALSE);
  }
  const OemDateTimePageNo old = c.s->DateTimePageNo;
  if (const LONG value = EditValue(c.dialog, control); InRange(value)) {
    if (control == kDtpStartPage) c.s->DateTimePageNo.nPN_StartPage = value;
    else c.s->DateTimePageNo.nPN_StartNum = value;
  }
  PageWork* work = GetPageWork(c.context);
  if (work != nullptr && (work->nPageFlags & kEngineWroteEdit) != 0) {
    work->nPageFlags &= ~kEngineWroteEdit;
    return;
  }
  JudgeOrRestore(c, WORD(control), old);
}

void OnCoverCheck(const Call& c) {
  LONG value = 0;
  if (SelectedRowValue(c.dialog, kDtpCovers, &value)) c.s->DateTimePageNo.nPN_PrintCover = SHORT(value);
}

// TRUE when the format dialog ended with OK.
bool OnDateEdit(const Call& c) {
  if (PageWork* work = GetPageWork(c.context)) work->byDateTimeTarget = kStampDateTimeBlock;
  return MyDialogBox(Module().hDialogResources, c.dialog, kDateTimeFormatTemplate, DateTimeFormatDlgProc,
                     reinterpret_cast<LPARAM>(c.context)) == IDOK;
}

void OnDefault(const Call& c) {
  FocusDlgItem(c.dialog, kDtpDefault);
  const OEMDEV* d = GetDefaultSettings(c.context);
  if (d == nullptr) return;
  c.s->DateTimePageNo = d->DateTimePageNo;
  DtpShowSettings(c.dialog, c.s->DateTimePageNo);
}

// The selected row's value of `control` into *value; a refusal at the
// control without one.
bool RowOrRefuse(HWND dialog, int control, SHORT* value) {
  LONG row = 0;
  if (!SelectedRowValue(dialog, control, &row)) {
    RefuseAt(dialog, control);
    return false;
  }
  *value = SHORT(row);
  return true;
}

bool StartOrRefuse(HWND dialog, int control, LONG* value) {
  const LONG typed = EditValue(dialog, control);
  if (!InRange(typed)) {
    RefuseAt(dialog, control);
    return false;
  }
  *value = typed;
  return true;
}

// Stored in order; the first missing row or start value out of range keeps
// the dialog open there, without a message.
void OnOk(const Call& c) {
  OemDateTimePageNo& f = c.s->DateTimePageNo;
  const bool full = FullTemplate(c.dialog);
  SHORT row = 0;
  LONG start = 0;
  f.bDateTime = Checked(c.dialog, kDtpDateCheck) ? 1 : 0;
  if (!RowOrRefuse(c.dialog, kDtpDatePages, &row)) return;
  f.nDT_PagetoPrint = row;
  if (full) {
    if (!RowOrRefuse(c.dialog, kDtpDateColour, &row)) return;
    f.nDT_Color = row;
    if (!RowOrRefuse(c.dialog, kDtpDatePlace, &row)) return;
    f.nDT_Position = row;
  }
  f.bPageNo = Checked(c.dialog, kDtpPageCheck) ? 1 : 0;
  if (!StartOrRefuse(c.dialog, kDtpStartPage, &start)) return;
  f.nPN_StartPage = start;
  if (!StartOrRefuse(c.dialog, kDtpStartNumber, &start)) return;
  f.nPN_StartNum = start;
  f.bPN_PrintCoverCK = Checked(c.dialog, kDtpCoverCheck) ? 1 : 0;
  if (!RowOrRefuse(c.dialog, kDtpCovers, &row)) return;
  f.nPN_PrintCover = row;
  if (full) {
    if (!RowOrRefuse(c.dialog, kDtpPageColour, &row)) return;
    f.nPN_PrintNumColor = row;
    if (!RowOrRefuse(c.dialog, kDtpPagePlace, &row)) return;
    f.nPN_PrintNumPos = row;
  }
  EndDialog(c.dialog, IDOK);
}

// The commands after which the dialog refreshes; FALSE for others.
bool OnChange(const Call& c, int control, int code) {
  switch (control) {
    case kDtpDateCheck:
    case kDtpPageCheck:
      if (code != BN_CLICKED) return false;
      OnSwitch(c, control);
      return true;
    case kDtpDateColour:
    case kDtpPageColour:
      if (code != CBN_SELENDOK) return false;
      OnColour(c, control);
      return true;
    case kDtpStartPage:
    case kDtpStartNumber:
      if (code != EN_CHANGE || DtpQuiet::Active()) return false;
      OnStartTyped(c, control);
      return true;
    case kDtpCoverCheck:
      if (code != BN_CLICKED) return false;
      OnCoverCheck(c);
      return true;
    case kDtpDateEdit: return code == BN_CLICKED && OnDateEdit(c);
    case kDtpDefault: OnDefault(c); return true;
    default: return false;
  }
}

}  // namespace

BOOL DtpOnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const Call c{dialog, context, GetPageSettings(context)};
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  if (c.s == nullptr || GetDlgItem(dialog, control) == nullptr) return FALSE;
  switch (control) {
    case IDOK: OnOk(c); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    default: break;
  }
  if (!OnChange(c, control, code)) return FALSE;
  DtpRefresh(dialog, context);
  return TRUE;
}

}  // namespace vx::dproc
