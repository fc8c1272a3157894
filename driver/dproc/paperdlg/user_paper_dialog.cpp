// The User Defined Paper dialog (template 151): width and length of the
// custom size in millimetres or inches, for the document paper or, with the
// page's output bits, the output paper; see dproc/paper_dialogs.h.
#include <cstring>
#include <iterator>

#include <plat/commctrl.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/hints_tooltips.h>
#include <dproc/message_tables.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

#include "user_paper_parts.h"

namespace vx::dproc {
namespace {

// Runs the dialog in which the user types or spins a paper width and length and picks millimetres
// or inches. SubDialogProc is given the handlers in kSteps, and they write straight into the side
// of the page's settings that EditedSide picks. Setting an edit's text raises EN_CHANGE, so
// showing a size also passes through OnSizeTyped, which stores it again. The kSubDlgSpinStep flag
// in the page work tells that handler that the text came from a spin step. OK starts again from
// the settings backup and closes only when both sizes are in range.
constexpr DWORD kHelpContext = 1190;
// Plain entry numbers; OnOk multiplies them by kMessageEntryUnits for ShowTableMessage.
constexpr DWORD kCaptionEntry = 1, kLengthShorterEntry = 220;

// Pairs of control and help number, ended by a pair of zeros. An edit, its spin and its range
// label share one number: 1336, 1338 and 1273 all lead to 1200.
const DWORD kHelp[] = {1379, 1200, 1336, 1200, 1338, 1200, 1273, 1200, 1380, 1210, 1337, 1210,
                       1339, 1210, 1411, 1210, 1409, 1220, 1240, 1220, 1241, 1220, 1069, DWORD(-1),
                       1032, 9510, 0,    0};

const ClipItem kClipItems[] = {
    {1379, kClipStatic},      {1273, kClipStatic},      {1380, kClipStatic},      {1411, kClipStatic},
    {1409, kClipGroupBox},    {1240, kClipRadioButton}, {1241, kClipRadioButton}, {1, kClipPushButton},
    {2, kClipPushButton},     {1032, kClipPushButton},  {9, kClipPushButton},
};

PageWork* Work(HWND dialog) { return GetPageWork(GetPageContext(dialog)); }

void ShowSizes(HWND dialog, const PageContext* context) {
  ShowUserPaperSize(dialog, context, kUserPaperWidth);
  ShowUserPaperSize(dialog, context, kUserPaperLength);
}

// The order matters: the radios come first because the EN_CHANGE raised by ShowSizes makes
// OnSizeTyped read them, and the ranges come before the sizes because a spin holds its position
// within its range.
void ShowAll(HWND dialog, const PageContext* context) {
  ShowUserPaperUnit(dialog, context);
  UserPaper_ShowRanges(dialog, context);
  ShowSizes(dialog, context);
}

void OnInit(HWND dialog, const PageContext* context) {
  // The flag lives in the page work, not in the dialog; if it were still set, the first text
  // change would leave its spin unmoved.
  if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kSubDlgSpinStep;
  for (int spin : {kUserPaperWidthSpin, kUserPaperLengthSpin}) SendDlgItemMessageW(dialog, spin, UDM_SETBASE, 10, 0);
  ShowAll(dialog, context);
}

void OnSizeTyped(HWND dialog, int edit) {
  const PageContext* context = GetPageContext(dialog);
  WCHAR text[64] = {};
  GetDlgItemTextW(dialog, edit, text, 64);
  // Whole millimetres take no decimal point; inches, and tenths of a millimetre on MFP models, do.
  const BOOL point = IsDlgButtonChecked(dialog, kUserPaperInch) == BST_CHECKED || IsMfpModel();
  const LONG valid = FilterNumericEditText(dialog, edit, text, FALSE, point);
  text[valid] = 0;
  PageWork* work = GetPageWork(context);
  // UDN_DELTAPOS arrives before the spin takes its new position, so a change caused by a step must
  // not set the position here. The flag covers one change and is cleared at once.
  if (work != nullptr && (work->nPageFlags & kSubDlgSpinStep) != 0) {
    work->nPageFlags &= ~kSubDlgSpinStep;
  } else {
    const int spin = edit == kUserPaperWidth ? kUserPaperWidthSpin : kUserPaperLengthSpin;
    SendDlgItemMessageW(dialog, spin, UDM_SETPOS32, 0, SpinNumberOfText(dialog, text));
  }
  // Without clamping, a half-typed number outside the limits leaves the stored size as it was and
  // the text alone.
  if (edit == kUserPaperWidth) UserPaper_GetWidth(dialog, context, FALSE);
  else UserPaper_GetLength(dialog, context, FALSE);
}

BOOL OnDeltaPos(HWND dialog, const PageContext*, const NMUPDOWN* step) {
  LONG low = 0, high = 0;
  SendMessageW(step->hdr.hwndFrom, UDM_GETRANGE32, WPARAM(&low), LPARAM(&high));
  if (low > high) std::swap(low, high);
  // The sum is taken in 64 bits so that it cannot overflow, then held in the range: with a range
  // of 148 to 1200, a step of 1 from 1200 stays at 1200.
  long long value = (long long)step->iPos + step->iDelta;
  value = value < low ? low : value > high ? high : value;
  // Must be set before the text is written, since EN_CHANGE arrives while WriteSpinNumber is still
  // running.
  if (PageWork* work = Work(dialog)) work->nPageFlags |= kSubDlgSpinStep;
  const int edit = step->hdr.idFrom == UINT_PTR(kUserPaperWidthSpin) ? kUserPaperWidth : kUserPaperLength;
  WriteSpinNumber(dialog, edit, LONG(value));
  // For UDN_DELTAPOS, zero lets the spin go on and take the step.
  return FALSE;
}

void StoreBoth(HWND dialog, const PageContext* context) {
  UserPaper_GetWidth(dialog, context, TRUE);
  UserPaper_GetLength(dialog, context, TRUE);
}

void OnUnitClicked(HWND dialog, int clicked) {
  const PageContext* context = GetPageContext(dialog);
  const UserPaperSide side = EditedSide(context);
  if (side.unit == nullptr) return;
  // The edits still hold numbers in the old unit, and they are read by the unit byte, so they must
  // be stored before that byte changes.
  StoreBoth(dialog, context);
  const BYTE old = *side.unit;
  *side.unit = IsDlgButtonChecked(dialog, kUserPaperMm) == BST_CHECKED ? 0 : 1;
  const LONG result = DoConstraints(0, dialog, nullptr, WORD(clicked), -1);
  // A change that was turned down puts back both the unit byte and the radios; the steps below
  // then show the sizes in the old unit.
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    *side.unit = old;
    ShowUserPaperUnit(dialog, context);
  }
  DispHintControl(dialog, context, kUserPaperDialogId);
  UserPaper_ShowRanges(dialog, context);
  ShowSizes(dialog, context);
  // Reading the shown text back, clamped, makes the stored size agree with what the user sees. On
  // a model without decimals, 2100 tenths of a millimetre shows as 827 hundredths of an inch and
  // is stored as 2101.
  StoreBoth(dialog, context);
  ShowSizes(dialog, context);
}

void OnDefault(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  FocusDlgItem(dialog, kUserPaperDefault);
  const UserPaperSide side = EditedSide(context);
  const OEMDEV* defaults = GetDefaultSettings(context);
  if (side.unit == nullptr || defaults == nullptr) return;
  const bool output = side.output;
  const OemSize16 mm = output ? defaults->sizOutUserDefPaperMM : defaults->sizInUserDefPaperMM;
  *side.unit = output ? defaults->byUnitOutUserDefPaper : defaults->byUnitInUserDefPaper;
  *side.mm = mm;
  // The inch fields are worked out from the default millimetres, so both fields describe one
  // length.
  side.inch->cx = UserPaper_MmToInch(mm.cx, IsMfpModel());
  side.inch->cy = UserPaper_MmToInch(mm.cy, IsMfpModel());
  DoConstraints(0, dialog, nullptr, 0, -1);
  DispHintControl(dialog, context, kUserPaperDialogId);
  ShowAll(dialog, context);
}

void OnOk(HWND dialog) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* live = GetPageSettings(context);
  const OEMDEV* backup = GetPageSettingsBackup(context);
  // Live settings go back to the backup, and then the unit and both sizes are written again from
  // the controls. The test for equal pointers keeps memcpy from an overlapping copy.
  if (live != nullptr && backup != nullptr && live != backup) std::memcpy(live, backup, sizeof(OEMDEV));
  const UserPaperSide side = EditedSide(context);
  if (side.unit == nullptr) return;
  *side.unit = IsDlgButtonChecked(dialog, kUserPaperMm) == BST_CHECKED ? 0 : 1;
  for (int edit : {kUserPaperWidth, kUserPaperLength}) {
    // Nothing is clamped on OK: an empty or out-of-range edit gets the range message and the
    // focus, and the dialog stays open. The width is checked first, so one message appears at a
    // time.
    const BOOL stored = edit == kUserPaperWidth ? UserPaper_GetWidth(dialog, context, FALSE)
                                                : UserPaper_GetLength(dialog, context, FALSE);
    if (stored) continue;
    ShowUserPaperRangeMessage(dialog, context, edit);
    FocusDlgItem(dialog, edit);
    return;
  }
  const DeviceModel* model = ModuleDeviceModel();
  const bool inch = *side.unit != 0;
  const bool wider = inch ? side.inch->cx > side.inch->cy : side.mm->cx > side.mm->cy;
  // The message is the last condition, so it appears only for a model with this rule and a width
  // above the length; equal sides pass. A nonzero answer keeps the dialog open.
  if (model != nullptr && model->nPaperLengthLargerThanWidth != 0 && wider &&
      ShowTableMessage(dialog, kCaptionEntry * kMessageEntryUnits, kLengthShorterEntry * kMessageEntryUnits,
                       MB_ICONWARNING)) {
    FocusDlgItem(dialog, kUserPaperWidth);
    return;
  }
  EndDialog(dialog, IDOK);
}

void OnHelp(HWND dialog) {
  HelpOrClipTest(dialog, GetPageHPrinter(GetPageContext(dialog)), kHelpContext, u"Custom Size Settings Dialog",
                 kClipItems, std::size(kClipItems));
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  switch (control) {
    case kUserPaperWidth:
    case kUserPaperLength:
      if (code != EN_CHANGE) return FALSE;
      OnSizeTyped(dialog, control);
      return TRUE;
    case kUserPaperMm:
    case kUserPaperInch:
      if (code != BN_CLICKED) return FALSE;
      OnUnitClicked(dialog, control);
      return TRUE;
    case kUserPaperDefault: OnDefault(dialog); return TRUE;
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: OnHelp(dialog); return TRUE;
    default: return FALSE;
  }
}

BOOL DrawHintIcon(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->CtlID != UINT(kHintIconControl)) return FALSE;
  DrawStopIconItem(dialog, item);
  return TRUE;
}

// The dialog holds no combo box: it takes no common dialog step.
const SubDialogSteps kSteps{.wTemplate = kUserPaperDialogId,
                            .pStrings = UserPaperStrings,
                            .pHelp = kHelp,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDeltaPos = OnDeltaPos,
                            .pDrawItem = DrawHintIcon,
                            .bCommonStep = FALSE};

}  // namespace

INT_PTR CALLBACK UserPaperDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
