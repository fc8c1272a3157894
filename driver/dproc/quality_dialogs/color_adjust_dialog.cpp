// The Color Adjustment dialog (template 197): monochrome brightness and,
// under the printer interface's sheet, contrast, each a row of a slider, an
// edit with its up-down control and the bound labels; the density row of the
// template is always hidden.
#include <algorithm>

#include <plat/commctrl.h>
#include <plat/winuser.h>
#include <vx/device_model.h>
#include <vx/page_services.h>

#include <dproc/common_helpers.h>
#include <dproc/constraint_engine.h>
#include <dproc/dialog_ranges.h>
#include <dproc/hints_tooltips.h>
#include <dproc/page_helpers.h>
#include <dproc/quality_dialogs.h>
#include <dproc/sub_dialog.h>

namespace vx::dproc {
namespace {

constexpr WORD kDialogId = 197;
// These five ids and the row ids below must agree with the controls of the dialog template.
constexpr int kDefault = 1032, kHelp = 9, kSeparator = 1069;
constexpr DWORD kHelpContext = 6150;
constexpr DWORD kRangeCaption = 1, kRangeLeadIn = 2, kBrightnessRange = 80, kContrastRange = 81;
constexpr int kEditChars = 64;

// One row of eight controls and the field it edits.
struct AdjustRow {
  // The edit and the up-down control hold the value itself, while the slider holds value / step.
  // Brightness 15 is thus slider position 3.
  int label, slider, minimum, maximum, zero, edit, spin, unit;
  signed char OEMDEV::*field;
  LONG step;
};

// The enumerators index kRows, so both must keep the same order.
enum RowIndex { kDensityRow, kBrightnessRow, kContrastRow };
const AdjustRow kRows[] = {
    {2357, 2363, 2358, 2359, 2362, 2360, 2361, 2366, &OEMDEV::nMonoDensity, 1},
    {1452, 1733, 1456, 1457, 2364, 1453, 1454, 1455, &OEMDEV::nMonoBrightness, 5},
    {1458, 1734, 1462, 1463, 2365, 1459, 1460, 1461, &OEMDEV::nMonoContrast, 5},
};

// Pairs of control id and help id, closed by 0, 0; DWORD(-1) stands for a control without help.
const DWORD kHelpIds[] = {2357, 6201, 2363, 6201, 2358, 6201, 2359, 6201, 2362, 6201, 2360, 6201, 2361, 6201,
                          2366, DWORD(-1), 1452, 6200, 1733, 6200, 1456, 6200, 1457, 6200, 2364, 6200, 1453, 6200,
                          1454, 6200, 1455, 6200, 1458, 6210, 1734, 6210, 1462, 6210, 1463, 6210, 2365, 6210,
                          1459, 6210, 1460, 6210, 1461, 6210, 1032, 9510, 1069, DWORD(-1), 0, 0};

// Integer division drops the remainder toward zero: 23 gives 20 and -23 gives -20.
LONG Toward5(LONG value) { return value / 5 * 5; }

// The row's bounds: the model's for density, rounded toward zero to
// multiples of 5 for brightness and contrast.
IntLimits Bounds(RowIndex row) {
  const DeviceModel* model = ModuleDeviceModel();
  // Without a model the range shrinks to 0, the one value ReadRow then accepts.
  if (model == nullptr) return {0, 0};
  switch (row) {
    case kDensityRow: return {model->nDensityMin, model->nDensityMax};
    case kBrightnessRow: return {Toward5(model->nBrightnessMin), Toward5(model->nBrightnessMax)};
    default: return {Toward5(model->nContrastMin), Toward5(model->nContrastMax)};
  }
}

// MoveRowInto matches the controls of two rows by their place in this list, so the order must be
// the same for every row.
int Controls(const AdjustRow& row, int (&ids)[8]) {
  const int list[] = {row.label, row.slider, row.minimum, row.maximum, row.zero, row.edit, row.spin, row.unit};
  std::copy(std::begin(list), std::end(list), ids);
  return 8;
}

// A whole signed decimal number; FALSE for anything else.
bool ParseSigned(LPCWSTR text, LONG* value) {
  // An empty text and a lone minus both fail here, and a leading plus fails in the digit test. The
  // limit is tested before each digit is added, so the result stays near 1,000,000,000 at most and
  // fits a LONG.
  int i = text[0] == u'-' ? 1 : 0;
  if (text[i] == 0) return false;
  long long v = 0;
  for (; text[i] != 0; ++i) {
    if (text[i] < u'0' || text[i] > u'9' || v > 100000000) return false;
    v = v * 10 + (text[i] - u'0');
  }
  *value = LONG(text[0] == u'-' ? -v : v);
  return true;
}

// The row's read step: the edit's text, within the bounds, stored (rounded
// toward zero to the step); the slider follows. FALSE when nothing is stored.
bool ReadRow(HWND dialog, RowIndex index) {
  // The bounds are checked before rounding. With step 5, an entry of -23 is stored as -20 and puts
  // the slider at -4, while the edit keeps showing -23. On failure the field and the slider stay
  // as they were.
  const AdjustRow& row = kRows[index];
  OEMDEV* s = GetPageSettings(GetPageContext(dialog));
  WCHAR text[kEditChars + 1] = {};
  GetDlgItemTextW(dialog, row.edit, text, kEditChars + 1);
  const IntLimits bounds = Bounds(index);
  LONG value = 0;
  if (s == nullptr || !ParseSigned(text, &value) || value < bounds.nMin || value > bounds.nMax) return false;
  const LONG stored = value / row.step * row.step;
  s->*row.field = static_cast<signed char>(stored);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETPOS, TRUE, stored / row.step);
  return true;
}

RECT ClientRectOf(HWND dialog, int control) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, control), &r);
  // The two points are the corners of the rectangle, turned from screen into client coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void MoveTo(HWND dialog, int control, LONG left, LONG top) {
  SetWindowPos(GetDlgItem(dialog, control), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each control of `from` to the top and left edges of its counterpart in
// `to`; the zero labels keep their own left edge.
void MoveRowInto(HWND dialog, const AdjustRow& from, const AdjustRow& to) {
  int moving[8], places[8];
  Controls(from, moving);
  Controls(to, places);
  for (int i = 0; i < 8; ++i) {
    const RECT place = ClientRectOf(dialog, places[i]);
    const LONG left = moving[i] == from.zero ? ClientRectOf(dialog, moving[i]).left : place.left;
    MoveTo(dialog, moving[i], left, place.top);
    InvalidateRect(GetDlgItem(dialog, moving[i]), nullptr, TRUE);
  }
}

void ShowRow(HWND dialog, const AdjustRow& row, BOOL show) {
  int ids[8];
  Controls(row, ids);
  for (int id : ids) ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

void Layout(HWND dialog, bool sheet_host) {
  RECT window{}, ok{};
  GetWindowRect(dialog, &window);
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  // The margin below the OK button and the gap above the separator are measured before anything
  // moves, so that the shortened dialog can keep both.
  const LONG margin = window.bottom - ok.bottom;
  const LONG gap = ClientRectOf(dialog, kSeparator).top - ClientRectOf(dialog, kRows[kContrastRow].zero).bottom;
  // Contrast must move first: MoveRowInto reads the present place of the target row, and once
  // brightness had moved up, contrast would land on the density row.
  if (sheet_host) MoveRowInto(dialog, kRows[kContrastRow], kRows[kBrightnessRow]);
  MoveRowInto(dialog, kRows[kBrightnessRow], kRows[kDensityRow]);
  const int last_zero = kRows[sheet_host ? kContrastRow : kBrightnessRow].zero;
  // With the separator at 200, a gap of 10 and the last zero label ending at 150, everything below
  // moves up by 40. The shift is never negative, so the buttons don't move down.
  const LONG shift = std::max<LONG>(0, ClientRectOf(dialog, kSeparator).top - gap - ClientRectOf(dialog, last_zero).bottom);
  for (int id : {kSeparator, int(IDOK), int(IDCANCEL), kHelp, kDefault}) {
    const RECT r = ClientRectOf(dialog, id);
    MoveTo(dialog, id, r.left, r.top - shift);
  }
  // Read again because the button has moved; its new bottom edge plus the margin gives the new
  // height.
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, ok.bottom - window.top + margin,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowRow(dialog, kRows[kDensityRow], FALSE);
  if (!sheet_host) ShowRow(dialog, kRows[kContrastRow], FALSE);
}

void PrepareRow(HWND dialog, RowIndex index) {
  const AdjustRow& row = kRows[index];
  const IntLimits b = Bounds(index);
  WCHAR low[16] = {}, high[16] = {};
  wsprintfW(low, u"%d", b.nMin);
  wsprintfW(high, u"%d", b.nMax);
  // The limit is the longer of the two bounds, so -50 and 50 allow three characters. It has to be
  // taken before `high` is rewritten with its plus sign, which would count as a character.
  SendDlgItemMessageW(dialog, row.edit, EM_LIMITTEXT, WPARAM(std::max(lstrlenW(low), lstrlenW(high))), 0);
  SendDlgItemMessageW(dialog, row.spin, UDM_SETRANGE32, WPARAM(b.nMin), LPARAM(b.nMax));
  // The slider range is in steps: -50 to 50 with step 5 becomes -10 to 10. The casts keep negative
  // bounds intact in the 16-bit halves of the parameter.
  SendDlgItemMessageW(dialog, row.slider, TBM_SETRANGE, TRUE, MAKELPARAM(WORD(SHORT(b.nMin / row.step)), WORD(SHORT(b.nMax / row.step))));
  SendDlgItemMessageW(dialog, row.slider, TBM_SETTICFREQ, 1, 0);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETPAGESIZE, 0, 1);
  SendDlgItemMessageW(dialog, row.slider, TBM_SETLINESIZE, 0, 1);
  SetDlgItemTextW(dialog, row.minimum, low);
  wsprintfW(high, u"+%d", b.nMax);
  SetDlgItemTextW(dialog, row.maximum, high);
  // Zero seconds makes the increment apply from the first click, so an arrow moves the value by
  // one whole step.
  UDACCEL accel{0, UINT(row.step)};
  SendDlgItemMessageW(dialog, row.spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

// Doesn't set the slider itself: the new edit text raises EN_CHANGE, and OnEditChange leads to
// ReadRow, which moves it.
void ShowValues(HWND dialog, const OEMDEV& s) {
  for (const AdjustRow& row : kRows) {
    const LONG value = s.*row.field;
    SendDlgItemMessageW(dialog, row.spin, UDM_SETPOS32, 0, value);
    WCHAR text[16] = {};
    wsprintfW(text, u"%d", value);
    SetDlgItemTextW(dialog, row.edit, text);
  }
}

void UpdateControls(HWND dialog, const PageContext* context) {
  for (const AdjustRow& row : kRows) {
    int ids[8];
    Controls(row, ids);
    DisableWithoutPermission(dialog, context, ids);
  }
}

void OnInit(HWND dialog, const PageContext* context) {
  Layout(dialog, IsSheetStateHost(context) != FALSE);
  // The ranges come before the values, because the up-down control and the slider confine a
  // position to the range they have at that moment.
  for (RowIndex row : {kDensityRow, kBrightnessRow, kContrastRow}) PrepareRow(dialog, row);
  if (const OEMDEV* s = GetPageSettings(context)) ShowValues(dialog, *s);
  DoConstraints(0, dialog, nullptr, 0, -1);
  UpdateControls(dialog, context);
}

void OnEditChange(HWND dialog, RowIndex index) {
  const int edit = kRows[index].edit;
  WCHAR text[kEditChars + 1] = {};
  GetDlgItemTextW(dialog, edit, text, kEditChars + 1);
  FilterNumericEditText(dialog, edit, text, TRUE, FALSE);
  // The result is ignored on purpose of typing: a half-typed entry such as a lone minus leaves the
  // last stored value, and OnOk reports what is still invalid.
  ReadRow(dialog, index);
}

void OnScroll(HWND dialog, HWND slider) {
  for (RowIndex index : {kDensityRow, kBrightnessRow, kContrastRow}) {
    const AdjustRow& row = kRows[index];
    if (GetDlgItem(dialog, row.slider) != slider) continue;
    const LONG position = LONG(SendMessageW(slider, TBM_GETPOS, 0, 0));
    // ReadRow takes its value from the edit, so the up-down control has to pass the new number on
    // before that call. Position 3 with step 5 becomes 15.
    SendDlgItemMessageW(dialog, row.spin, UDM_SETPOS32, 0, position * row.step);
    ReadRow(dialog, index);
  }
}

void RangeMessage(HWND dialog, RowIndex index, DWORD text) {
  const IntLimits b = Bounds(index);
  MsgBoxFmtInt(dialog, kRangeCaption, kRangeLeadIn, text, MB_ICONWARNING, b.nMin, b.nMax);
  FocusDlgItem(dialog, kRows[index].edit);
}

void OnOk(HWND dialog, const PageContext* context) {
  // Valid entries were stored while typing; this pass catches text that is not. A failure names
  // the range, returns to the edit and leaves the dialog open. Contrast is checked only where its
  // row is shown.
  if (!ReadRow(dialog, kBrightnessRow)) return RangeMessage(dialog, kBrightnessRow, kBrightnessRange);
  if (IsSheetStateHost(context) && !ReadRow(dialog, kContrastRow))
    return RangeMessage(dialog, kContrastRow, kContrastRange);
  EndDialog(dialog, IDOK);
}

void OnDefault(HWND dialog, const PageContext* context) {
  FocusDlgItem(dialog, kDefault);
  OEMDEV* s = GetPageSettings(context);
  const OEMDEV* d = GetDefaultSettings(context);
  if (s == nullptr || d == nullptr) return;
  bool differed = false;
  for (const AdjustRow& row : kRows) {
    // Compared before the field is overwritten. The hidden rows are reset too, so a difference
    // there also brings the constraints and the hint into play.
    differed = differed || s->*row.field != d->*row.field;
    s->*row.field = d->*row.field;
  }
  ShowValues(dialog, *s);
  if (differed) {
    DoConstraints(0, dialog, nullptr, 0, -1);
    DispHintControl(dialog, context, kDialogId);
  }
  UpdateControls(dialog, context);
}

INT_PTR OnCommand(HWND dialog, WPARAM wparam) {
  const PageContext* context = GetPageContext(dialog);
  const int control = LOWORD(wparam), code = HIWORD(wparam);
  // Tested ahead of the ids, as the edits report by notification code; EN_CHANGE from any other
  // control is also answered with TRUE.
  if (code == EN_CHANGE) {
    for (RowIndex index : {kDensityRow, kBrightnessRow, kContrastRow})
      if (kRows[index].edit == control) OnEditChange(dialog, index);
    return TRUE;
  }
  switch (control) {
    case IDOK: OnOk(dialog, context); return TRUE;
    case IDCANCEL: SubDialogCancel(dialog); return TRUE;
    case kHelp: ShowDriverHelp(dialog, HELP_CONTEXT, kHelpContext); return TRUE;
    case kDefault: OnDefault(dialog, context); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ColorAdjustT1DlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR result = 0;
  if (SubDialogPreProc(kDialogId, ColorAdjustT1Strings(), dialog, message, wparam, lparam, &result)) return result;
  const auto help = reinterpret_cast<DWORD_PTR>(kHelpIds);
  switch (message) {
    // `lparam` carries the page context at this message. FALSE tells the dialog manager not to set
    // the default focus.
    case WM_INITDIALOG: OnInit(dialog, reinterpret_cast<const PageContext*>(lparam)); return FALSE;
    case WM_HSCROLL: OnScroll(dialog, reinterpret_cast<HWND>(lparam)); return FALSE;
    case WM_COMMAND: return OnCommand(dialog, wparam);
    case WM_HELP:
    case WM_CONTEXTMENU: return AnswerHelpMessage(message, wparam, lparam, help);
    default: return FALSE;
  }
}

}  // namespace vx::dproc
