// The values of the User Defined Paper dialog: unit arithmetic (in 64 bits,
// so that no typed number wraps into the limits), the stored size, the
// shown size and ranges, and the range message.
#include <algorithm>
#include <cstring>

#include <plat/commctrl.h>
#include <plat/text.h>
#include <vx/device_model.h>

#include <dproc/common_helpers.h>
#include <dproc/data_format.h>
#include <dproc/message_tables.h>
#include <dproc/module_state.h>
#include <dproc/sub_dialog.h>

#include "user_paper_parts.h"

namespace vx::dproc {
namespace {

// Turns the text of the edits into a stored size and back. A size is kept twice, in tenths of a
// millimetre and in hundredths of an inch, or thousandths on MFP models, and StoreSize writes both
// fields from one millimetre value. The limits come from the device model in tenths of a
// millimetre and are converted for the spins, labels and messages. Most steps go by the unit byte
// of the edited side, while the two spin helpers go by the radios, so the caller must bring byte
// and radios into line before showing anything.
constexpr int kTextUnits = 64;
constexpr DWORD kCaptionEntry = 1, kRangeEntry = 2;
constexpr DWORD kWidthMmEntry = 12, kWidthInchEntry = 13, kLengthMmEntry = 14, kLengthInchEntry = 15;

using Wide = long long;

// Clamping comes before the narrowing, so a large result stops at the end of the range instead of
// changing sign.
LONG Saturate(Wide value) {
  return LONG(std::clamp<Wide>(value, -Wide(0x7FFFFFFF), Wide(0x7FFFFFFF)));
}

// Stored units per inch. Together with 254 tenths of a millimetre per inch it gives the factors of
// the conversions below.
Wide Scale(BOOL mfp) { return mfp ? 1000 : 100; }

// Whole millimetres of a 0.1 mm value on models without decimals.
LONG Rounded(LONG tenths) { return Saturate((Wide(tenths) + 5) / 10); }

bool InchUnit(const UserPaperSide& side) { return side.unit != nullptr && *side.unit != 0; }

// May differ from the unit byte for a while: after a click the radio has changed, but
// OnUnitClicked has still to store the old numbers.
bool InchRadio(HWND dialog) { return IsDlgButtonChecked(dialog, kUserPaperInch) == BST_CHECKED; }

// The edit's leading digits as a number, saturated; 0 without digits.
Wide LeadingInteger(LPCWSTR text) {
  Wide value = 0;
  // Capping at each digit, not at the end, keeps the product within 64 bits however long the text
  // is.
  for (; *text >= u'0' && *text <= u'9'; ++text) value = std::min<Wide>(value * 10 + (*text - u'0'), 0x7FFFFFFF);
  return value;
}

void FormatInch(LONG value, BOOL mfp, LPWSTR out, DWORD capacity) {
  if (mfp) FixedToStr3(value, out, capacity);
  else FixedToStr2(value, out, capacity);
}

// A number of the dialog's display units as text: inch units, 0.1 mm (MFP)
// or whole millimetres.
void FormatNumber(LONG number, bool inch, BOOL mfp, LPWSTR out, DWORD capacity) {
  if (inch) FormatInch(number, mfp, out, capacity);
  else if (mfp) FixedToStr1(number, out, capacity);
  else _snwprintf(out, capacity, u"%d", int(number));
}

// The side's limits in display units.
UserPaperLimits DisplayLimits(UserPaperLimits mm, bool inch, BOOL mfp) {
  if (inch) return UserPaper_InchLimits(mm, mfp);
  if (mfp) return mm;
  // Rounding can put a shown limit just outside the real one: a maximum of 2159 shows as 216,
  // though 2160 is too large. StoreSize accepts that number and stores the real limit.
  return {Rounded(mm.nMin), Rounded(mm.nMax)};
}

// Reads one edit, brings it to tenths of a millimetre and writes both fields of that side. On
// FALSE neither field has changed; the causes are missing settings, an empty edit, or a number out
// of range without clamp.
BOOL StoreSize(HWND dialog, const PageContext* context, int edit, BOOL clamp) {
  const UserPaperSide side = EditedSide(context);
  if (side.mm == nullptr) return FALSE;
  WCHAR text[kTextUnits] = {};
  GetDlgItemTextW(dialog, edit, text, kTextUnits);
  if (text[0] == 0) return FALSE;
  const BOOL mfp = IsMfpModel();
  const UserPaperLimits mm = edit == kUserPaperWidth ? WidthLimits() : LengthLimits();
  Wide d = 0;
  if (InchUnit(side)) {
    // The check is made in inch units. UserPaper_InchLimits rounds inwards, so an accepted number
    // still lies within the millimetre limits after conversion and needs no second check.
    const UserPaperLimits limits = UserPaper_InchLimits(mm, mfp);
    Wide e = mfp ? StrToFixed3(text) : StrToFixed2(text);
    if (e < limits.nMin || e > limits.nMax) {
      if (!clamp) return FALSE;
      e = std::clamp<Wide>(e, limits.nMin, limits.nMax);
    }
    d = UserPaper_InchToMm(LONG(e), mfp);
  } else {
    if (mfp) {
      // The text is read in hundredths and the last digit dropped, so 210.57 gives 21057 and then
      // 2105.
      d = StrToFixed2(text) / 10;
    } else {
      const Wide h = LeadingInteger(text);
      // A typed number equal to a rounded limit means the limit itself. With a maximum of 2159,
      // 216 is stored as 2159, not refused as 2160; with a minimum of 1482, 148 is stored as 1482.
      if (h == Rounded(mm.nMax) && h * 10 > mm.nMax) d = mm.nMax;
      else if (h == Rounded(mm.nMin) && h * 10 < mm.nMin) d = mm.nMin;
      else d = h * 10;
    }
    if (d < mm.nMin || d > mm.nMax) {
      if (!clamp) return FALSE;
      d = std::clamp<Wide>(d, mm.nMin, mm.nMax);
    }
  }
  // Taken from the millimetres even when inches were typed, so that the two fields agree. On an
  // MFP model 8269 thousandths becomes 2100 tenths of a millimetre and comes back as 8268.
  const LONG inch = UserPaper_MmToInch(LONG(d), mfp);
  if (edit == kUserPaperWidth) {
    // The field is 16 bits wide, so a model's limits have to stay at or below 32767, that is
    // 3276.7 mm.
    side.mm->cx = SHORT(d);
    side.inch->cx = inch;
  } else {
    side.mm->cy = SHORT(d);
    side.inch->cy = inch;
  }
  return TRUE;
}

void ShowRange(HWND dialog, int edit, int spin, int label, UserPaperLimits mm, bool inch, BOOL mfp) {
  const UserPaperLimits limits = DisplayLimits(mm, inch, mfp);
  WCHAR low[kTextUnits] = {}, high[kTextUnits] = {}, range[2 * kTextUnits] = {};
  FormatNumber(limits.nMin, inch, mfp, low, kTextUnits);
  FormatNumber(limits.nMax, inch, mfp, high, kTextUnits);
  // The longer limit sets how much can be typed: limits of 148 and 1200 allow four characters.
  // EM_LIMITTEXT does not cut text set by the program.
  const int chars = std::max(lstrlenW(low), lstrlenW(high));
  SendDlgItemMessageW(dialog, edit, EM_LIMITTEXT, WPARAM(chars), 0);
  // The spin counts in display units, the same numbers that ShowUserPaperSize and SpinNumberOfText
  // give as its position.
  SendDlgItemMessageW(dialog, spin, UDM_SETRANGE32, WPARAM(limits.nMin), LPARAM(limits.nMax));
  _snwprintf(range, 2 * kTextUnits, inch ? u"inch [%s...%s]" : u"mm [%s...%s]", low, high);
  SetDlgItemTextW(dialog, label, range);
}

// Entry 2 with each backslash a line break (the character after it a
// space), a blank line, then the case's entry.
void RangeFormat(DWORD entry, LPWSTR out, DWORD capacity) {
  WCHAR lead[kMessageEntryUnits] = {}, tail[kMessageEntryUnits] = {};
  ReadMessageEntry(Module().messageTables[kMessageStr], kRangeEntry, lead, kMessageEntryUnits);
  ReadMessageEntry(Module().messageTables[kMessageStr], entry, tail, kMessageEntryUnits);
  for (DWORD i = 0; lead[i] != 0; ++i) {
    if (lead[i] != u'\\') continue;
    lead[i] = u'\n';
    // Skipping the replaced character keeps it from being read as a backslash; the test for zero
    // keeps the end of the string when a backslash comes last.
    if (lead[i + 1] != 0) lead[++i] = u' ';
  }
  _snwprintf(out, capacity, u"%s\n\n%s", lead, tail);
}

}  // namespace

// Adding 127, half of 254, rounds to the nearest unit: 2100 gives 827 hundredths, or 8268
// thousandths on MFP models.
LONG UserPaper_MmToInch(LONG tenths, BOOL mfp) { return Saturate((Wide(tenths) * Scale(mfp) + 127) / 254); }

// Rounds to the nearest tenth of a millimetre: 827 hundredths give 210108 / 100, so 2101.
LONG UserPaper_InchToMm(LONG inch, BOOL mfp) {
  return Saturate(mfp ? (Wide(inch) * 254 + 500) / 1000 : (Wide(inch) * 254 + 50) / 100);
}

// The minimum is rounded up and the maximum down, so no inch limit lies outside the millimetre
// range: in hundredths, 1482 gives 584 and 2159 gives 850.
UserPaperLimits UserPaper_InchLimits(UserPaperLimits mm, BOOL mfp) {
  return {Saturate((Wide(mm.nMin) * Scale(mfp) + 253) / 254), Saturate(Wide(mm.nMax) * Scale(mfp) / 254)};
}

void UserPaper_LimitText(LONG value, BOOL inch, BOOL mfp, BOOL maximum, LPWSTR out, DWORD capacity) {
  if (inch) {
    FormatInch(value, mfp, out, capacity);
  } else if (mfp) {
    _snwprintf(out, capacity, u"%d.%d", int(value / 10), int(value % 10));
  } else {
    const LONG whole = Rounded(value);
    // The exact limit follows in brackets only where the rounded one oversteps it: a maximum of
    // 2159 reads 216(215.9), while 2162 reads 216.
    const bool crossed = maximum ? Wide(whole) * 10 > value : Wide(whole) * 10 < value;
    if (crossed) _snwprintf(out, capacity, u"%d(%d.%d)", int(whole), int(value / 10), int(value % 10));
    else _snwprintf(out, capacity, u"%d", int(whole));
  }
}

// The pointers lead into the live settings, so writing through them changes the page at once.
// Without page work the document side is taken.
UserPaperSide EditedSide(const PageContext* context) {
  OEMDEV* s = GetPageSettings(context);
  const PageWork* work = GetPageWork(context);
  if (s == nullptr) return {nullptr, nullptr, nullptr, false};
  if (work != nullptr && (work->nPageFlags & kSubDlgOutputPaper) != 0)
    return {&s->byUnitOutUserDefPaper, &s->sizOutUserDefPaperMM, &s->sizOutUserDefPaperIN, true};
  return {&s->byUnitInUserDefPaper, &s->sizInUserDefPaperMM, &s->sizInUserDefPaperIN, false};
}

BOOL IsMfpModel() {
  const DeviceModel* model = ModuleDeviceModel();
  return model != nullptr && model->bPaperSizeFigureMFP != 0;
}

// Without a model both limits are 0, so a clamped store gives a size of 0.
UserPaperLimits WidthLimits() {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? UserPaperLimits{0, 0} : UserPaperLimits{model->nUserPaperWidthLow, model->nUserPaperWidthHigh};
}

UserPaperLimits LengthLimits() {
  const DeviceModel* model = ModuleDeviceModel();
  return model == nullptr ? UserPaperLimits{0, 0}
                          : UserPaperLimits{model->nUserPaperLengthLow, model->nUserPaperLengthHigh};
}

BOOL UserPaper_GetWidth(HWND dialog, const PageContext* context, BOOL clamp) {
  return StoreSize(dialog, context, kUserPaperWidth, clamp);
}

BOOL UserPaper_GetLength(HWND dialog, const PageContext* context, BOOL clamp) {
  return StoreSize(dialog, context, kUserPaperLength, clamp);
}

void UserPaper_ShowRanges(HWND dialog, const PageContext* context) {
  const bool inch = InchUnit(EditedSide(context));
  const BOOL mfp = IsMfpModel();
  ShowRange(dialog, kUserPaperWidth, kUserPaperWidthSpin, kUserPaperWidthRange, WidthLimits(), inch, mfp);
  ShowRange(dialog, kUserPaperLength, kUserPaperLengthSpin, kUserPaperLengthRange, LengthLimits(), inch, mfp);
}

void ShowUserPaperSize(HWND dialog, const PageContext* context, int edit) {
  const UserPaperSide side = EditedSide(context);
  if (side.mm == nullptr) return;
  const BOOL mfp = IsMfpModel();
  const bool inch = InchUnit(side);
  const bool width = edit == kUserPaperWidth;
  LONG number = inch ? (width ? side.inch->cx : side.inch->cy) : (width ? side.mm->cx : side.mm->cy);
  if (!inch && !mfp) number = Rounded(number);
  WCHAR text[kTextUnits] = {};
  FormatNumber(number, inch, mfp, text, kTextUnits);
  // EN_CHANGE makes the dialog store the shown text: in whole millimetres a stored 2101 shows as
  // 210 and, within the limits, becomes 2100.
  SetDlgItemTextW(dialog, edit, text);
  SendDlgItemMessageW(dialog, width ? kUserPaperWidthSpin : kUserPaperLengthSpin, UDM_SETPOS32, 0, number);
}

void ShowUserPaperUnit(HWND dialog, const PageContext* context) {
  const bool inch = InchUnit(EditedSide(context));
  CheckRadioButton(dialog, kUserPaperMm, kUserPaperInch, inch ? kUserPaperInch : kUserPaperMm);
}

// The result is not held to the limits. For whole millimetres, 210 is read as 21000, cut to 2100
// tenths and rounded to 210.
LONG SpinNumberOfText(HWND dialog, LPCWSTR text) {
  const BOOL mfp = IsMfpModel();
  if (InchRadio(dialog)) return mfp ? StrToFixed3(text) : StrToFixed2(text);
  const LONG tenths = StrToFixed2(text) / 10;
  return mfp ? tenths : Rounded(tenths);
}

void WriteSpinNumber(HWND dialog, int edit, LONG number) {
  WCHAR text[kTextUnits] = {};
  FormatNumber(number, InchRadio(dialog), IsMfpModel(), text, kTextUnits);
  SetDlgItemTextW(dialog, edit, text);
}

void ShowUserPaperRangeMessage(HWND dialog, const PageContext* context, int edit) {
  const bool inch = InchUnit(EditedSide(context));
  const BOOL mfp = IsMfpModel();
  const bool width = edit == kUserPaperWidth;
  const UserPaperLimits mm = width ? WidthLimits() : LengthLimits();
  // Millimetre limits stay in tenths here, because UserPaper_LimitText does its own rounding and
  // needs the exact value.
  const UserPaperLimits limits = inch ? UserPaper_InchLimits(mm, mfp) : mm;
  WCHAR low[kTextUnits] = {}, high[kTextUnits] = {};
  UserPaper_LimitText(limits.nMin, inch, mfp, FALSE, low, kTextUnits);
  UserPaper_LimitText(limits.nMax, inch, mfp, TRUE, high, kTextUnits);
  const DWORD entry = width ? (inch ? kWidthInchEntry : kWidthMmEntry) : (inch ? kLengthInchEntry : kLengthMmEntry);
  // The format has room for two full entries, the blank line between them and the terminator; the
  // text adds room for both limits.
  WCHAR format[2 * kMessageEntryUnits + 4] = {}, text[2 * kMessageEntryUnits + 2 * kTextUnits] = {};
  WCHAR caption[kMessageEntryUnits] = {};
  RangeFormat(entry, format, DWORD(std::size(format)));
  FillDataFormat(text, DWORD(std::size(text)), format, {low, high});
  ReadMessageEntry(Module().messageTables[kMessageStr], kCaptionEntry, caption, kMessageEntryUnits);
  MessageBoxW(dialog, text, caption, MB_OK | MB_ICONWARNING);
}

}  // namespace vx::dproc
