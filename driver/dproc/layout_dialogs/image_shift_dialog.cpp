// The Image Shift Setting dialog (template 135): how far the page image
// moves on the front and the back side, horizontally and vertically, kept
// in tenths of a millimetre and hundredths of an inch (both stored always,
// converted truncating toward zero), with the range of each side in its
// group caption after the "[".
#include <plat/commctrl.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/data_format.h>
#include <dproc/dialog_ranges.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_dialogs.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

// Edits four image shifts, horizontal and vertical for each side, in millimetres or inches. The
// kShifts table ties each edit, spin and unit label to its two setting fields and its range, so
// the same loops serve all four. Typed text and spin steps both arrive as EN_CHANGE in
// OnEditChange, which stores the value in both units. The page flag kSubDlgSpinStep marks text
// written by the program, which keeps edit and spin from driving each other. Ranges must be set
// before values are shown, because an up-down control limits its position to its current range.
constexpr WORD kDialogId = 135;
constexpr DWORD kHelpContext = 2390;
constexpr int kFrontGroup = 1262, kBackGroup = 1263, kMmRadio = 1240, kInchRadio = 1241, kStopIcon = 1425,
              kDefault = 1032;
// Lengths in characters; the edit and caption buffers are declared one longer to hold the
// terminator.
constexpr DWORD kEditUnits = 64, kCaptionUnits = 260, kJoinedUnits = 290, kMessageUnits = 260;
constexpr DWORD kMmMessage = 42, kInchMessage = 43;

const DWORD kHelpIds[] = {1262, 2400, 1257, 2410, 1258, 2410, 1259, 2410, 1260, 2410, 1261, 2420, 1269, 2420,
                          1256, 2420, 1270, 2420, 1425, 2430, 1263, 2430, 1264, 2440, 1265, 2440, 1266, 2440,
                          1267, 2440, 1268, 2450, 1363, 2450, 1649, 2450, 1386, 2450, 1409, 2460, 1240, 2460,
                          1241, 2460, 1069, DWORD(-1), 1032, 9510, 0, 0};
const int kLocked[] = {1257, 1258, 1259, 1260, 1261, 1269, 1256, 1270, 1263, 1264, 1265, 1266, 1267,
                       1268, 1363, 1649, 1386, 1409, 1240, 1241, 1032};
// The group and controls of the back side, disabled in OnInit when the document is printed on one
// side.
const int kBackControls[] = {1263, 1264, 1265, 1266, 1267, 1268, 1363, 1649, 1386};

// Created in OnInit and passed to each constraint pass of this dialog.
HWND g_tooltip = nullptr;

// One shift with its controls. The member pointers let the code reach the tenths field, the inch
// field and the range without naming them, and `back` marks the rows that simplex skips.
struct Shift {
  int edit, spin, unit_label;
  SHORT OEMDEV::*tenths;
  SHORT OEMDEV::*inch;
  IntLimits DialogRanges::*range;
  bool back;
};
// The order matters: SetRanges takes entries 0 and 2 as the horizontal shifts of the front and the
// back for the group captions.
const Shift kShifts[] = {
    {1258, 1259, 1260, &OEMDEV::nFrontImgShiftX, &OEMDEV::nFrontImgShiftX_Inch, &DialogRanges::imgShiftPrnFrontH, false},
    {1269, 1256, 1270, &OEMDEV::nFrontImgShiftY, &OEMDEV::nFrontImgShiftY_Inch, &DialogRanges::imgShiftPrnFrontV, false},
    {1265, 1266, 1267, &OEMDEV::nBackImgShiftX, &OEMDEV::nBackImgShiftX_Inch, &DialogRanges::imgShiftPrnBackH, true},
    {1363, 1649, 1386, &OEMDEV::nBackImgShiftY, &OEMDEV::nBackImgShiftY_Inch, &DialogRanges::imgShiftPrnBackV, true},
};

// A unit value other than 1 counts as millimetres.
bool InInches(const OEMDEV& s) { return s.byImageShiftUnit == 1; }
bool Simplex(const OEMDEV& s) { return s.nDuplex == 1; }
// An inch is 254 tenths of a millimetre. Half the divisor is added before a division that
// truncates toward zero: 10 gives 1127 / 254 = 4, and -10 gives -873 / 254 = -3.
LONG TenthsToInch(LONG t) { return (t * 100 + 127) / 254; }
// Not an exact inverse of TenthsToInch: 100 tenths become 10127 / 254 = 39 hundredths, and 39
// comes back as 9956 / 100 = 99.
LONG InchToTenths(LONG h) { return (h * 254 + 50) / 100; }

IntLimits Range(const Shift& shift, bool inch) {
  IntLimits mm = ModuleDialogRanges().*shift.range;
  // A range of 0 to 0 counts as not set and is replaced by 100.0 mm either way.
  if (mm.nMin == 0 && mm.nMax == 0) mm = {-1000, 1000};
  if (!inch) return mm;
  const LONG low = mm.nMin < 0 ? -mm.nMin : mm.nMin, high = mm.nMax < 0 ? -mm.nMax : mm.nMax;
  // Equal magnitudes are converted once, so the range stays symmetric: 1000 gives 100000 / 254 =
  // 393 on both ends. The formula below would make the low end -99747 / 254 = -392.
  if (low == high) return {-(high * 100 / 254), high * 100 / 254};
  // A positive low limit is rounded up and a positive high limit down, so that the inch range
  // stays within the metric one: 10 to 500 becomes 1253 / 254 = 4 to 50000 / 254 = 196.
  return {(mm.nMin * 100 + 253) / 254, mm.nMax * 100 / 254};
}

// The value is in hundredths for inches and in tenths for millimetres.
void Format(LONG value, bool inch, LPWSTR out, DWORD capacity) {
  if (inch) FixedToStr2(value, out, capacity);
  else FixedToStr1(value, out, capacity);
}

// Keeps the caption up to and including the "[" and rewrites what follows, so it can run again
// after each change of unit. A caption without a "[" is left as it is.
void SetCaption(HWND dialog, int group, bool inch, const IntLimits& r) {
  WCHAR text[kCaptionUnits + 1] = {};
  GetDlgItemTextW(dialog, group, text, int(kCaptionUnits + 1));
  int open = 0;
  while (text[open] != 0 && text[open] != u'[') ++open;
  if (text[open] == 0) return;
  // Sign and magnitude are printed apart, since -50 / 100 is 0 and would lose its minus. A range
  // of -393 to 393 ends the caption with "-3.93...+3.93inch]", and a limit of 0 gets a plus.
  const LONG low = r.nMin < 0 ? -r.nMin : r.nMin, high = r.nMax < 0 ? -r.nMax : r.nMax;
  const WCHAR low_sign = r.nMin < 0 ? u'-' : u'+', high_sign = r.nMax < 0 ? u'-' : u'+';
  WCHAR tail[64] = {};
  if (inch)
    wsprintfW(tail, u"%c%d.%02d...%c%d.%02dinch]", low_sign, low / 100, low % 100, high_sign, high / 100, high % 100);
  else
    wsprintfW(tail, u"%c%d.%01d...%c%d.%01dmm]", low_sign, low / 10, low % 10, high_sign, high / 10, high % 10);
  int at = open + 1;
  // A long tail is cut so that the terminator still fits in the last element.
  for (int i = 0; tail[i] != 0 && at < int(kCaptionUnits); ++i) text[at++] = tail[i];
  text[at] = 0;
  SetDlgItemTextW(dialog, group, text);
}

void SetRanges(HWND dialog, const OEMDEV& s) {
  const bool inch = InInches(s);
  for (const Shift& shift : kShifts) {
    const IntLimits r = Range(shift, inch);
    WCHAR low[32] = {}, high[32] = {};
    Format(r.nMin, inch, low, 32), Format(r.nMax, inch, high, 32);
    // The edit accepts as many characters as the longer of the two formatted limits.
    const int longer = lstrlenW(low) > lstrlenW(high) ? lstrlenW(low) : lstrlenW(high);
    SendDlgItemMessageW(dialog, shift.edit, EM_LIMITTEXT, WPARAM(longer), 0);
    // UDM_SETRANGE takes the upper limit in the low word and the lower one in the high word. Both
    // pass through SHORT, so negative limits keep their 16-bit form.
    SendDlgItemMessageW(dialog, shift.spin, UDM_SETRANGE, 0, MAKELPARAM(WORD(SHORT(r.nMax)), WORD(SHORT(r.nMin))));
    SetDlgItemTextW(dialog, shift.unit_label, inch ? u"inch" : u"mm");
  }
  SetCaption(dialog, kFrontGroup, inch, Range(kShifts[0], inch));
  SetCaption(dialog, kBackGroup, inch, Range(kShifts[2], inch));
}

void SetUnitRadios(HWND dialog, const OEMDEV& s) {
  CheckRadioButton(dialog, kMmRadio, kInchRadio, InInches(s) ? kInchRadio : kMmRadio);
}

void ShowValues(HWND dialog, const PageContext* context, const OEMDEV& s) {
  const bool inch = InInches(s);
  for (const Shift& shift : kShifts) {
    if (shift.back && Simplex(s)) continue;
    const LONG value = inch ? s.*shift.inch : s.*shift.tenths;
    WCHAR text[32] = {};
    Format(value, inch, text, 32);
    // Setting the text sends EN_CHANGE at once. The flag tells OnEditChange not to move the spin,
    // which is positioned below; it is cleared afterwards in case no change message consumed it.
    if (PageWork* work = GetPageWork(context)) work->nPageFlags |= kSubDlgSpinStep;
    SetDlgItemTextW(dialog, shift.edit, text);
    if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kSubDlgSpinStep;
    SendDlgItemMessageW(dialog, shift.spin, UDM_SETPOS, 0, MAKELPARAM(WORD(SHORT(value)), 0));
  }
}

// Writes one shift to both unit fields. FALSE means the edit was empty, or out of range without
// `clamp`, and the settings are unchanged. A back shift in simplex counts as done and keeps its
// stored values.
BOOL Store(HWND dialog, const Shift& shift, OEMDEV* s, bool clamp) {
  if (shift.back && Simplex(*s)) return TRUE;
  WCHAR text[kEditUnits + 1] = {};
  GetDlgItemTextW(dialog, shift.edit, text, int(kEditUnits + 1));
  if (text[0] == 0) return FALSE;
  const bool inch = InInches(*s);
  LONG value = StrToFixed2(text);
  // The text is read in hundredths, so millimetres drop the second decimal: "12.34" gives 1234 and
  // then 123 tenths.
  if (!inch) value /= 10;
  const IntLimits r = Range(shift, inch);
  if (value < r.nMin || value > r.nMax) {
    if (!clamp) return FALSE;
    value = value < r.nMin ? r.nMin : r.nMax;
  }
  // The field of the current unit takes the value as entered and the other is derived: 1.00 inch
  // stores 100 and (25400 + 50) / 100 = 254 tenths.
  s->*shift.tenths = SHORT(inch ? InchToTenths(value) : value);
  s->*shift.inch = SHORT(inch ? value : TenthsToInch(value));
  return TRUE;
}

void StoreAll(HWND dialog, OEMDEV* s) {
  // The results are ignored: an empty edit keeps its stored value, and one out of range is
  // clamped.
  for (const Shift& shift : kShifts) Store(dialog, shift, s, true);
}

void OnInit(HWND dialog, const PageContext* context) {
  g_tooltip = StartDialogTips(dialog, context, kDialogId);
  const OEMDEV* s = GetPageSettings(context);
  if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kSubDlgSpinStep;
  for (const Shift& shift : kShifts)
    if (SendDlgItemMessageW(dialog, shift.spin, UDM_GETBASE, 0, 0) != 10)
      SendDlgItemMessageW(dialog, shift.spin, UDM_SETBASE, 10, 0);
  if (s == nullptr) return;
  if (Simplex(*s))
    for (int id : kBackControls) EnableWindow(GetDlgItem(dialog, id), FALSE);
  // Ranges come before values, because UDM_SETPOS limits the position to the range in force.
  SetRanges(dialog, *s);
  SetUnitRadios(dialog, *s);
  ShowValues(dialog, context, *s);
  DisableWithoutPermission(dialog, context, kLocked);
}

void OnEditChange(HWND dialog, const PageContext* context, const Shift& shift) {
  WCHAR text[kEditUnits + 1] = {};
  GetDlgItemTextW(dialog, shift.edit, text, int(kEditUnits + 1));
  const LONG kept = FilterNumericEditText(dialog, shift.edit, text, TRUE, TRUE);
  // The filter's result is used as the length of the text that remains; a value outside the buffer
  // is ignored.
  if (kept >= 0 && kept <= LONG(kEditUnits)) text[kept] = 0;
  LONG value = StrToFixed2(text);
  if (IsDlgButtonChecked(dialog, kMmRadio) == BST_CHECKED) value /= 10;
  PageWork* work = GetPageWork(context);
  // A flagged change came from ShowValues or a spin step, so the flag is consumed and the spin
  // left alone. Typed text moves the spin to match.
  if (work != nullptr && (work->nPageFlags & kSubDlgSpinStep) != 0) work->nPageFlags &= ~kSubDlgSpinStep;
  else SendDlgItemMessageW(dialog, shift.spin, UDM_SETPOS, 0, MAKELPARAM(WORD(SHORT(value)), 0));
  // Without clamping, a half-typed or out-of-range number leaves the stored shift as it was until
  // OK checks it.
  Store(dialog, shift, GetPageSettings(context), false);
}

// Writes the text for the coming position before the up-down control moves. Returning FALSE lets
// the control apply the step itself; the flag stops OnEditChange from setting the position first,
// which could count the step twice.
BOOL OnDeltaPos(HWND dialog, const PageContext* context, const NMUPDOWN* change) {
  HWND spin = change->hdr.hwndFrom;
  HWND buddy = reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0));
  if (buddy == nullptr) return FALSE;
  const LRESULT range = SendMessageW(spin, UDM_GETRANGE, 0, 0);
  // UDM_GETRANGE returns the upper limit in the low word and the lower one in the high word.
  const LONG high = SHORT(LOWORD(range)), low = SHORT(HIWORD(range));
  LONG value = change->iPos + change->iDelta;
  // With a limit of 1000, a step of 10 from 995 shows 1000, not 1005.
  value = value < low ? low : value > high ? high : value;
  WCHAR text[32] = {};
  Format(value, IsDlgButtonChecked(dialog, kMmRadio) != BST_CHECKED, text, 32);
  if (PageWork* work = GetPageWork(context)) work->nPageFlags |= kSubDlgSpinStep;
  SetWindowTextW(buddy, text);
  return FALSE;
}

void OnUnit(HWND dialog, const PageContext* context, OEMDEV* s, int radio) {
  // The edits still hold numbers in the old unit, so they are stored before byImageShiftUnit
  // changes.
  StoreAll(dialog, s);
  const BYTE old = s->byImageShiftUnit;
  s->byImageShiftUnit = IsDlgButtonChecked(dialog, kMmRadio) == BST_CHECKED ? 0 : 1;
  const LONG result = DoConstraints(0, dialog, g_tooltip, WORD(radio), -1);
  if (result == kConstraintDeclined || result == kConstraintRefused) {
    s->byImageShiftUnit = old;
    SetUnitRadios(dialog, *s);
  }
  DispHintControl(dialog, context, kDialogId);
  // Also runs after a refusal, which redraws everything in the restored unit.
  SetRanges(dialog, *s);
  ShowValues(dialog, context, *s);
  // Reads the new text back, which clamps it to the new range and derives the other unit again,
  // and then shows the result. Switching 10.0 mm to inches shows 0.39 and leaves 99 tenths stored.
  StoreAll(dialog, s);
  ShowValues(dialog, context, *s);
}

void RangeMessage(HWND dialog, const Shift& shift, const OEMDEV& s) {
  const bool inch = InInches(s);
  const IntLimits r = Range(shift, inch);
  WCHAR format[kJoinedUnits] = {}, text[kMessageUnits] = {}, caption[kMessageEntryUnits] = {};
  RangeMessageFormat(inch ? kInchMessage : kMmMessage, format, kJoinedUnits);
  const LONG low = r.nMin < 0 ? -r.nMin : r.nMin, high = r.nMax < 0 ? -r.nMax : r.nMax;
  // The hundredths come from the magnitudes, because -393 % 100 would be -93: limits of -393 and
  // 393 pass -3, 93, 3 and 93. The metric message gives whole millimetres, so 1000 passes 100.
  if (inch) FillDataFormat(text, kMessageUnits, format, {r.nMin / 100, low % 100, r.nMax / 100, high % 100});
  else FillDataFormat(text, kMessageUnits, format, {r.nMin / 10, r.nMax / 10});
  LoadMsgString(1, caption, kMessageEntryUnits);
  MessageBoxW(dialog, text, caption, MB_ICONWARNING | MB_OK);
}

void OnOk(HWND dialog, OEMDEV* s) {
  // The unit is set first, because Store reads the edits in that unit.
  s->byImageShiftUnit = IsDlgButtonChecked(dialog, kMmRadio) == BST_CHECKED ? 0 : 1;
  for (const Shift& shift : kShifts) {
    // The first empty or out-of-range edit is reported and focused, and the dialog stays open; the
    // shifts before it are already stored.
    if (Store(dialog, shift, s, false)) continue;
    RangeMessage(dialog, shift, *s);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, shift.edit)), TRUE);
    return;
  }
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  for (const Shift& shift : kShifts) {
    s->*shift.tenths = d->*shift.tenths;
    // The inch value is derived from the default tenths, not copied, so the two fields agree.
    s->*shift.inch = SHORT(TenthsToInch(s->*shift.tenths));
  }
  s->byImageShiftUnit = d->byImageShiftUnit;
  // The pass names no control, and its result is not used to undo the defaults.
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, kDialogId);
  SetUnitRadios(dialog, *s);
  SetRanges(dialog, *s);
  ShowValues(dialog, context, *s);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  switch (control) {
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog, context, s); return TRUE;
    case kMmRadio: case kInchRadio: OnUnit(dialog, context, s, control); return TRUE;
    default: break;
  }
  // What remains is typing: EN_CHANGE from one of the four shift edits. Anything else is left
  // unhandled.
  if (HIWORD(wparam) != EN_CHANGE) return FALSE;
  for (const Shift& shift : kShifts)
    if (shift.edit == control) {
      OnEditChange(dialog, context, shift);
      return TRUE;
    }
  return FALSE;
}

BOOL DrawStopIcon(HWND dialog, const DRAWITEMSTRUCT* item) { return DrawDialogStopIcon(dialog, kStopIcon, item); }

const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = ImageShiftStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDeltaPos = OnDeltaPos,
                            .pDrawItem = DrawStopIcon};

}  // namespace

INT_PTR CALLBACK ImageShiftDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
