// The Binding Margin Setting dialog (template 117): the margin of the front
// and the back side in millimetres or hundredths of an inch (both stored
// always), the back side equal to the front, and how the page makes room
// (parallel shift or stretch), with the binding picture of the mode, sheet
// and edge.
#include <iterator>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <plat/winuser.h>
#include <vx/page_services.h>
#include <vx/sheet_geometry.h>

#include <dproc/clip_test.h>
#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/consistency_rules.h>
#include <dproc/data_format.h>
#include <dproc/dialog_ranges.h>
#include <dproc/hints_tooltips.h>
#include <dproc/layout_dialogs.h>
#include <dproc/media_type_list.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/module_string_sets.h>
#include <dproc/page_helpers.h>
#include <dproc/sub_dialog.h>
#include <dproc/ui_helpers.h>

namespace vx::dproc {
namespace {

constexpr WORD kDialogId = 117;
constexpr DWORD kHelpContext = 2290;
constexpr int kFrontEdit = 1362, kFrontSpin = 1364, kFrontLabel = 1347, kBackEdit = 1365, kBackSpin = 1367,
              kBackLabel = 1348, kBackCaption = 1345, kSameCheck = 1423, kMmRadio = 1240, kInchRadio = 1241,
              kParallelRadio = 1242, kStretchRadio = 1243, kPicture = 1591, kStopIcon = 1399, kDefault = 1032;
constexpr DWORD kEditUnits = 260, kJoinedUnits = 290, kMessageUnits = 260;
constexpr DWORD kMmMessage = 40, kInchMessage = 41;

// Flat pairs of control id and help id, ended by 0, 0. For example, the front edit 1362 and its
// spin 1364 both lead to 2300. An odd number of entries would shift the pairs after it.
const DWORD kHelpIds[] = {1410, 2340, 1591, 2340, 1242, 2340, 1243, 2340, 1343, 2300, 1362, 2300, 1364, 2300,
                          1347, 2300, 1345, 2310, 1399, 2310, 1365, 2310, 1367, 2310, 1348, 2310, 1423, 2320,
                          1409, 2330, 1240, 2330, 1241, 2330, 1069, DWORD(-1), 1032, 9510, 0, 0};
// The controls disabled when the user lacks permission. OK, Cancel and Help are not among them, so
// the dialog can still be closed and help opened.
const int kLocked[] = {1235, 1410, 1242, 1243, 1343, 1362, 1364, 1347, 1345, 1365, 1367, 1348, 1423, 1409,
                       1240, 1241, 1032};

// Set when the dialog starts and passed to the constraint checks of the handlers. There is one
// handle for the module, so it belongs to the dialog opened last.
HWND g_tooltip = nullptr;

// Gathers one side's control ids, its two settings fields and its range as member pointers, so the
// same routines serve front and back. Both fields hold the same margin, one in whole millimetres
// and the other in hundredths of an inch. OnEditChange compares addresses with kFront, so sides
// must be passed by reference, not copied.
struct Side {
  int edit, spin, label;
  SHORT OEMDEV::*mm;
  SHORT OEMDEV::*inch;
  IntLimits DialogRanges::*range;
};
const Side kFront{kFrontEdit, kFrontSpin, kFrontLabel, &OEMDEV::nBindingUp, &OEMDEV::nBindingUp_Inch,
                  &DialogRanges::bindShiftFront};
const Side kBack{kBackEdit, kBackSpin, kBackLabel, &OEMDEV::nBindingDown, &OEMDEV::nBindingDown_Inch,
                 &DialogRanges::bindShiftBack};

// The two constraint results that the handlers treat as a veto, after which they put the old value
// back.
bool Refused(LONG result) { return result == kConstraintDeclined || result == kConstraintRefused; }
bool InInches(const OEMDEV& s) { return s.byBindingUnit == 1; }

// A range of 0 to 0 counts as not set and is replaced by 0 to 50 mm.
IntLimits MmRange(const Side& side) {
  const IntLimits range = ModuleDialogRanges().*side.range;
  return range.nMin == 0 && range.nMax == 0 ? IntLimits{0, 50} : range;
}

// The inch minimum is rounded up and the maximum down, so the inch range does not reach beyond the
// millimetre one. For 0 to 50 mm the maximum is 50000 / 254 = 196, or 1.96 inch; a minimum of 5 mm
// gives 5253 / 254 = 20.
IntLimits Bounds(const Side& side, bool inch) {
  const IntLimits mm = MmRange(side);
  return inch ? IntLimits{(mm.nMin * 1000 + 253) / 254, mm.nMax * 1000 / 254} : mm;
}

void Hundredths(LONG value, LPWSTR out, DWORD capacity) { FixedToStr2(value, out, capacity); }

// Sets the edit's length limit, the spin's range and the label from the same bounds, so the three
// agree. It must be called again whenever the unit changes.
void SetRange(HWND dialog, const Side& side, bool inch) {
  const IntLimits b = Bounds(side, inch);
  WCHAR low[32] = {}, high[32] = {}, label[kMessageUnits] = {};
  if (inch) {
    Hundredths(b.nMin, low, 32), Hundredths(b.nMax, high, 32);
    // The label splits hundredths into whole and two-digit parts: 196 becomes 1.96 and 105 becomes
    // 1.05.
    FillDataFormat(label, kMessageUnits, u"inch [%d.%02d...%d.%02d]",
                   {b.nMin / 100, b.nMin % 100, b.nMax / 100, b.nMax % 100});
  } else {
    wsprintfW(low, u"%d", b.nMin), wsprintfW(high, u"%d", b.nMax);
    FillDataFormat(label, kMessageUnits, u"mm [%d...%d]", {b.nMin, b.nMax});
  }
  // The longer of the two bounds sets the text limit, so either can be typed in full; 0 to 50 mm
  // allows two characters.
  const int longer = lstrlenW(low) > lstrlenW(high) ? lstrlenW(low) : lstrlenW(high);
  SendDlgItemMessageW(dialog, side.edit, EM_LIMITTEXT, WPARAM(longer), 0);
  SendDlgItemMessageW(dialog, side.spin, UDM_SETRANGE32, WPARAM(b.nMin), LPARAM(b.nMax));
  SetDlgItemTextW(dialog, side.label, label);
}

// The side's value in its edit and as its up-down position; the edit's
// change handler takes the text as a step so the position stays.
void ShowSide(HWND dialog, const PageContext* context, const Side& side, const OEMDEV& s) {
  const bool inch = InInches(s);
  // The value is read before the edit is changed, because setting the text runs OnEditChange at
  // once and that may store into the same settings.
  const LONG value = inch ? s.*side.inch : s.*side.mm;
  if (PageWork* work = GetPageWork(context)) work->nPageFlags |= kSubDlgSpinStep;
  if (inch) {
    WCHAR text[32] = {};
    Hundredths(value, text, 32);
    SetDlgItemTextW(dialog, side.edit, text);
  } else {
    SetDlgItemInt(dialog, side.edit, UINT(value), TRUE);
  }
  // Clears the flag in case no change notification used it up; otherwise the next typed character
  // would be mistaken for a spin step.
  if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kSubDlgSpinStep;
  SendDlgItemMessageW(dialog, side.spin, UDM_SETPOS32, 0, LPARAM(value));
}

// One millimetre is 1000 / 254 hundredths of an inch, and adding 127, half the divisor, rounds to
// the nearest: 10 mm gives 10127 / 254 = 39. The rounding suits values that are not negative.
LONG MmToHundredths(LONG mm) { return (mm * 1000 + 127) / 254; }
// Goes through tenths of a millimetre and rounds at both steps: 100 hundredths gives 25450 / 100 =
// 254 tenths, then 259 / 10 = 25 mm.
LONG HundredthsToMm(LONG h) { return ((h * 254 + 50) / 100 + 5) / 10; }

// The edit's value stored in both units; FALSE (nothing stored) for an empty
// text or, without `clamp`, a value outside the side's range.
BOOL StoreSide(HWND dialog, const Side& side, OEMDEV* s, bool clamp) {
  WCHAR text[kEditUnits + 1] = {};
  GetDlgItemTextW(dialog, side.edit, text, int(kEditUnits + 1));
  if (text[0] == 0) return FALSE;
  // The text is read in the unit held by the settings, so byBindingUnit must still match what the
  // edit shows when this is called.
  const bool inch = InInches(*s);
  LONG value = 0;
  if (inch) {
    value = StrToFixed2(text);
  } else {
    BOOL read = FALSE;
    value = LONG(GetDlgItemInt(dialog, side.edit, &read, TRUE));
    // A text that is not a number, or one too large to read, stores nothing even with clamp set.
    if (!read) return FALSE;
  }
  const IntLimits b = Bounds(side, inch);
  if (value < b.nMin || value > b.nMax) {
    if (!clamp) return FALSE;
    value = value < b.nMin ? b.nMin : b.nMax;
  }
  // The field of the unit in use takes the value as entered and the other is derived from it. An
  // entry of 50 mm stores 197 hundredths, one more than the inch maximum of 196 for a 0 to 50 mm
  // range; OnUnit evens this out.
  s->*side.inch = SHORT(inch ? value : MmToHundredths(value));
  s->*side.mm = SHORT(inch ? HundredthsToMm(value) : value);
  return TRUE;
}

void CopyFrontToBack(OEMDEV* s) {
  s->nBindingDown = s->nBindingUp;
  s->nBindingDown_Inch = s->nBindingUp_Inch;
}

void ShowUnit(HWND dialog, const OEMDEV& s) {
  CheckRadioButton(dialog, kMmRadio, kInchRadio, InInches(s) ? kInchRadio : kMmRadio);
}
void ShowMode(HWND dialog, const OEMDEV& s) {
  CheckRadioButton(dialog, kParallelRadio, kStretchRadio, s.nBindingMode == 1 ? kStretchRadio : kParallelRadio);
}

// A duplex value of 1 counts as one-sided: the check box and the back side are then disabled. On
// two-sided sheets the back side can be edited only while it is not tied to the front.
void UpdateStates(HWND dialog, const PageContext* context) {
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const bool two_sided = s->nDuplex != 1;
  EnableVisibleWindow(GetDlgItem(dialog, kSameCheck), two_sided);
  for (int id : {kBackCaption, kBackEdit, kBackSpin, kBackLabel})
    EnableVisibleWindow(GetDlgItem(dialog, id), two_sided && s->bBindingSame == 0);
  // Runs last, because the enabling above would otherwise turn locked controls back on.
  DisableWithoutPermission(dialog, context, kLocked);
}

void ShowAll(HWND dialog, const PageContext* context, const OEMDEV& s) {
  ShowUnit(dialog, s);
  // Ranges are set before values, since an up-down control limits a new position to its current
  // range and a leftover range of the other unit would cut it.
  SetRange(dialog, kFront, InInches(s));
  SetRange(dialog, kBack, InInches(s));
  ShowSide(dialog, context, kFront, s);
  ShowSide(dialog, context, kBack, s);
  CheckDlgButton(dialog, kSameCheck, s.bBindingSame != 0 ? BST_CHECKED : BST_UNCHECKED);
  ShowMode(dialog, s);
}

void OnInit(HWND dialog, const PageContext* context) {
  g_tooltip = StartDialogTips(dialog, context, kDialogId);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  // With one-sided printing the back margin is tied to the front in the settings themselves, so
  // OnOk then copies the front and does not check the disabled back edit.
  if (s->nDuplex == 1) {
    s->bBindingSame = 1;
    CopyFrontToBack(s);
  }
  // Starts without a step flag left over from earlier use, which would make the first typed change
  // skip the spin update.
  if (PageWork* work = GetPageWork(context)) work->nPageFlags &= ~kSubDlgSpinStep;
  for (const Side* side : {&kFront, &kBack}) {
    HWND spin = GetDlgItem(dialog, side->spin);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(dialog, side->edit)), 0);
    SendMessageW(spin, UDM_SETBASE, 10, 0);
  }
  ShowAll(dialog, context, *s);
  UpdateStates(dialog, context);
}

// Runs for typed text and for text set by the program alike. It filters the text, moves the spin
// unless the change came from a step, and stores the value. The settings are used without a test
// because OnCommand has already turned away a page that has none.
void OnEditChange(HWND dialog, const PageContext* context, const Side& side) {
  OEMDEV* s = GetPageSettings(context);
  WCHAR text[kEditUnits + 1] = {};
  GetDlgItemTextW(dialog, side.edit, text, int(kEditUnits + 1));
  const bool inch = InInches(*s);
  const LONG kept = FilterNumericEditText(dialog, side.edit, text, FALSE, inch ? TRUE : FALSE);
  // The local copy is cut to the returned length only if that lies within the buffer.
  if (kept >= 0 && kept <= LONG(kEditUnits)) text[kept] = 0;
  PageWork* work = GetPageWork(context);
  // The flag marks text written by ShowSide or OnDeltaPos. It is used up here, so it covers a
  // single change.
  if (work != nullptr && (work->nPageFlags & kSubDlgSpinStep) != 0) {
    work->nPageFlags &= ~kSubDlgSpinStep;
  } else {
    const LONG h = StrToFixed2(text);
    // The text is parsed as hundredths in either unit, so millimetres are scaled back with
    // rounding: "12" gives 1200, then 120, then 125 / 10 = 12.
    SendDlgItemMessageW(dialog, side.spin, UDM_SETPOS32, 0, LPARAM(inch ? h : (h / 10 + 5) / 10));
  }
  // Without clamping, a half-typed or out-of-range number leaves the last stored margin untouched,
  // and the user can go on typing; OnOk checks it in the end.
  StoreSide(dialog, side, s, false);
  // Writing the back edit raises its own change notification, and this handler then stores the
  // back margin too. The recursion ends there, since only the front side copies its text.
  if (&side == &kFront && s->bBindingSame != 0) SetDlgItemTextW(dialog, kBackEdit, text);
}

BOOL OnDeltaPos(HWND dialog, const PageContext* context, const NMUPDOWN* change) {
  const Side& side = change->hdr.idFrom == UINT_PTR(kFrontSpin) ? kFront : kBack;
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  LONG low = 0, high = 0;
  SendDlgItemMessageW(dialog, side.spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                      reinterpret_cast<LPARAM>(&high));
  // The notification comes before the spin moves, so the new value is the current position plus
  // the step, held within the range: at 50 of 0 to 50, a step of 1 stays at 50.
  LONG value = change->iPos + change->iDelta;
  value = value < low ? low : value > high ? high : value;
  // Tells OnEditChange to store the new text but leave the position to the up-down control.
  if (PageWork* work = GetPageWork(context)) work->nPageFlags |= kSubDlgSpinStep;
  if (InInches(*s)) {
    WCHAR text[32] = {};
    Hundredths(value, text, 32);
    SetDlgItemTextW(dialog, side.edit, text);
  } else {
    SetDlgItemInt(dialog, side.edit, UINT(value), TRUE);
  }
  // A result of FALSE lets the up-down control go on and take the new position.
  return FALSE;
}

void OnSame(HWND dialog, const PageContext* context, OEMDEV* s) {
  const BYTE old = s->bBindingSame;
  // The new state is written before the constraints run and taken back, together with the check
  // mark, if they refuse it.
  s->bBindingSame = IsDlgButtonChecked(dialog, kSameCheck) == BST_CHECKED ? 1 : 0;
  if (Refused(DoConstraints(0, dialog, g_tooltip, kSameCheck, -1))) {
    s->bBindingSame = old;
    CheckDlgButton(dialog, kSameCheck, old != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  DispHintControl(dialog, context, kDialogId);
  // The copy waits until the constraints have decided. Clearing the check leaves the back side
  // with its last values as the starting point for its own margin.
  if (s->bBindingSame != 0) CopyFrontToBack(s);
  ShowSide(dialog, context, kBack, *s);
}

void OnUnit(HWND dialog, const PageContext* context, OEMDEV* s, int radio) {
  // Both edits are stored while the settings still name the old unit, because the texts are still
  // in it. Clamping pulls an out-of-range entry to the nearest bound, so the switch goes ahead
  // without a message.
  StoreSide(dialog, kFront, s, true);
  StoreSide(dialog, kBack, s, true);
  const BYTE old = s->byBindingUnit;
  s->byBindingUnit = IsDlgButtonChecked(dialog, kMmRadio) == BST_CHECKED ? 0 : 1;
  if (Refused(DoConstraints(0, dialog, g_tooltip, WORD(radio), -1))) {
    s->byBindingUnit = old;
    ShowUnit(dialog, *s);
  }
  DispHintControl(dialog, context, kDialogId);
  // The first pass shows the converted values and stores them clamped to the new unit's range; the
  // second shows the result. With a range of 0 to 50 mm, 50 mm converts to 197, is clamped to 196
  // and then appears as 1.96 inch. One pass would leave 1.97 on display.
  for (int pass = 0; pass < 2; ++pass) {
    SetRange(dialog, kFront, InInches(*s));
    SetRange(dialog, kBack, InInches(*s));
    ShowSide(dialog, context, kFront, *s);
    ShowSide(dialog, context, kBack, *s);
    if (pass == 0) StoreSide(dialog, kFront, s, true), StoreSide(dialog, kBack, s, true);
  }
}

void OnMode(HWND dialog, const PageContext* context, OEMDEV* s, int radio) {
  const BYTE old = s->nBindingMode;
  s->nBindingMode = IsDlgButtonChecked(dialog, kParallelRadio) == BST_CHECKED ? 0 : 1;
  if (Refused(DoConstraints(0, dialog, g_tooltip, WORD(radio), -1))) {
    s->nBindingMode = old;
    ShowMode(dialog, *s);
  }
  DispHintControl(dialog, context, kDialogId);
  // The picture depends on the binding mode, so it has to be painted again after a change or a
  // refusal.
  InvalidateRect(GetDlgItem(dialog, kPicture), nullptr, TRUE);
}

void RangeMessage(HWND dialog, const Side& side, const OEMDEV& s) {
  const bool inch = InInches(s);
  const IntLimits b = Bounds(side, inch);
  WCHAR format[kJoinedUnits] = {}, text[kMessageUnits] = {}, caption[kMessageEntryUnits] = {};
  RangeMessageFormat(inch ? kInchMessage : kMmMessage, format, kJoinedUnits);
  // The number of arguments follows the unit's message: four for inches, such as 0, 0, 1 and 96
  // for a range of 0 to 1.96, and two for millimetres.
  if (inch) FillDataFormat(text, kMessageUnits, format, {b.nMin / 100, b.nMin % 100, b.nMax / 100, b.nMax % 100});
  else FillDataFormat(text, kMessageUnits, format, {b.nMin, b.nMax});
  LoadMsgString(1, caption, kMessageEntryUnits);
  MessageBoxW(dialog, text, caption, MB_ICONEXCLAMATION | MB_OK);
}

void OnOk(HWND dialog, OEMDEV* s) {
  // The unit is settled first because StoreSide reads the edits and picks the bounds by it.
  s->byBindingUnit = IsDlgButtonChecked(dialog, kMmRadio) == BST_CHECKED ? 0 : 1;
  s->bBindingSame = IsDlgButtonChecked(dialog, kSameCheck) == BST_CHECKED ? 1 : 0;
  // An empty or out-of-range margin is reported and gets the focus, and the dialog stays open.
  // Settings written before that point keep their new values.
  if (!StoreSide(dialog, kFront, s, false)) {
    RangeMessage(dialog, kFront, *s);
    FocusDlgItem(dialog, kFrontEdit);
    return;
  }
  if (s->bBindingSame != 0) {
    CopyFrontToBack(s);
  } else if (!StoreSide(dialog, kBack, s, false)) {
    RangeMessage(dialog, kBack, *s);
    FocusDlgItem(dialog, kBackEdit);
    return;
  }
  s->nBindingMode = IsDlgButtonChecked(dialog, kParallelRadio) == BST_CHECKED ? 0 : 1;
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context, OEMDEV* s) {
  FocusDlgItem(dialog, kDefault);
  const OEMDEV* d = GetDefaultSettings(context);
  if (d == nullptr) return;
  s->nBindingMode = d->nBindingMode;
  s->bBindingSame = d->bBindingSame;
  s->nBindingUp = d->nBindingUp;
  s->nBindingDown = d->nBindingDown;
  // The inch fields are computed from the default millimetres instead of being taken from the
  // defaults, so both units start from the same margin.
  s->nBindingUp_Inch = SHORT(MmToHundredths(s->nBindingUp));
  s->nBindingDown_Inch = SHORT(MmToHundredths(s->nBindingDown));
  if (s->bBindingSame != 0) CopyFrontToBack(s);
  // The unit has to be in place before ShowAll, which chooses ranges and texts by it.
  s->byBindingUnit = d->byBindingUnit;
  ShowAll(dialog, context, *s);
  DoConstraints(0, dialog, g_tooltip, 0, -1);
  DispHintControl(dialog, context, kDialogId);
}

void OnHelp(HWND dialog, const PageContext* context) {
  HelpOrClipTest(dialog, GetPageHPrinter(context), kHelpContext, u"Binding Margin Settings Dialog",
                 {{1410, kClipGroupBox},
                  {1242, kClipRadioButton},
                  {1243, kClipRadioButton},
                  {1343, kClipStatic},
                  {1347, kClipStatic},
                  {1345, kClipStatic},
                  {1348, kClipStatic},
                  {kSameCheck, kClipCheckBox},
                  {1409, kClipGroupBox},
                  {1240, kClipRadioButton},
                  {1241, kClipRadioButton},
                  {IDOK, kClipPushButton},
                  {IDCANCEL, kClipPushButton},
                  {kDefault, kClipPushButton},
                  {9, kClipPushButton}});
}

// The binding picture: image and mask by mode, sheet and edge.
void DrawPicture(const PageContext* context, const DRAWITEMSTRUCT* item) {
  // Picks the image by sheet orientation and effective edge; edges not named in a row fall to its
  // last image, 1024 for portrait and 1027 for landscape.
  const OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return;
  const bool portrait = IsSheetPortrait(s, FALSE) != FALSE;
  const BYTE edge = GetEffectiveBindingEdge(ModuleDeviceModel(), s->nOrientation, s);
  UINT image = 0;
  if (portrait) image = edge == 1 || edge == 16 ? 1025 : edge == 6 || edge == 17 ? 1026 : edge == 7 ? 1074 : 1024;
  else image = edge == 2 || edge == 17 ? 1029 : edge == 3 ? 1076 : edge == 5 || edge == 16 ? 1028 : 1027;
  // Stretch images lie 4 above those from 1074 on and 6 above the lower ones. Masks follow the
  // same split: portrait edge 1 with stretch goes from 1025 to 1031 with mask 1043, while edge 7
  // goes from 1074 to 1078 with mask 1079.
  if (s->nBindingMode == 1) image = image >= 1074 ? image + 4 : image + 6;
  const UINT mask = image >= 1074 ? image + 1 : image + 12;
  DrawMaskedBitmap(item, image, mask);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  OEMDEV* s = GetPageSettings(context);
  if (s == nullptr) return FALSE;
  const int control = LOWORD(wparam);
  const UINT code = HIWORD(wparam);
  // Cases that break can change what is enabled, so they go through UpdateStates below. Edit
  // changes return directly, as typing a margin affects no control's state.
  switch (control) {
    case IDOK: OnOk(dialog, s); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case 9: OnHelp(dialog, context); return TRUE;
    case kDefault: OnDefault(dialog, context, s); break;
    case kSameCheck: OnSame(dialog, context, s); break;
    case kMmRadio: case kInchRadio: OnUnit(dialog, context, s, control); break;
    case kParallelRadio: case kStretchRadio: OnMode(dialog, context, s, control); break;
    case kFrontEdit: case kBackEdit:
      if (code != EN_CHANGE) return FALSE;
      OnEditChange(dialog, context, control == kFrontEdit ? kFront : kBack);
      return TRUE;
    default: return FALSE;
  }
  UpdateStates(dialog, context);
  return TRUE;
}

BOOL OnDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (item == nullptr) return FALSE;
  if (item->CtlID == UINT(kStopIcon)) DrawStopInfoIcon(dialog, kStopIcon, item, StopIconTable());
  else if (item->CtlID == UINT(kPicture)) DrawPicture(GetPageContext(dialog), item);
  return TRUE;
}

// The steps that the shared sub-dialog procedure calls for this template; BindingMarginDlgProc
// only passes them on with the message.
const SubDialogSteps kSteps{.wTemplate = kDialogId,
                            .pStrings = BindingMarginStrings,
                            .pHelp = kHelpIds,
                            .pInit = OnInit,
                            .pCommand = OnCommand,
                            .pDeltaPos = OnDeltaPos,
                            .pDrawItem = OnDrawItem};

}  // namespace

INT_PTR CALLBACK BindingMarginDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return SubDialogProc(kSteps, dialog, message, wparam, lparam);
}

}  // namespace vx::dproc
