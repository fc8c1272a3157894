// Sizes of the Custom Paper Setting dialog: a stored size (0.001 mm) in the
// four display formats of the edits, spins and rows, and typed text back to a
// stored size.
#include <algorithm>

#include <plat/text.h>

#include <dproc/common_helpers.h>
#include <dproc/edit_fields.h>
#include <dproc/printer_pages.h>

namespace vx::dproc {
namespace {

using Wide = long long;

// The arithmetic runs in 64 bits, because products such as tenths * 1000 can exceed a LONG; a
// result out of range is held at the nearest LONG.
LONG Clamp32(Wide value) { return LONG(std::clamp<Wide>(value, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL)); }

// Inch limits rounded inward: the minimum up, the maximum down.
LONG InchMinimum(LONG tenths, LONG format) {
  // An inch is 254 tenths of a millimetre, and adding 253 rounds the division up. A minimum of 900
  // (90 mm) gives 355, or 3.55 inch; 3.54 would be 89.9 mm and too small.
  return format == kUnitHundredthInch ? Clamp32((Wide(tenths) * 100 + 253) / 254)
                                      : Clamp32((Wide(tenths) * 1000 + 253) / 254);
}
LONG InchMaximum(LONG tenths, LONG format) {
  // Plain division rounds down: a maximum of 900 gives 354, so the shown limit never exceeds the
  // true one.
  return format == kUnitHundredthInch ? Clamp32(Wide(tenths) * 100 / 254) : Clamp32(Wide(tenths) * 1000 / 254);
}

bool IsInch(LONG format) { return format == kUnitHundredthInch || format == kUnitThousandthInch; }

}  // namespace

// Unit 0 is millimetres and any other value counts as inches; fine adds one more decimal to
// either.
LONG CustomPaperFormat(WORD unit, BOOL fine) {
  if (unit == 0) return fine ? kUnitTenthMm : kUnitMillimetre;
  return fine ? kUnitThousandthInch : kUnitHundredthInch;
}

// Adds half the divisor to round to the nearest step, which suits sizes that aren't negative. For
// 210000 the results are 2100 tenths of a millimetre, 827 hundredths or 8268 thousandths of an
// inch, and 210 whole millimetres.
LONG CustomPaperShown(LONG stored, LONG format) {
  const Wide v = stored;
  switch (format) {
    case kUnitTenthMm: return Clamp32((v + 50) / 100);
    case kUnitHundredthInch: return Clamp32((v + 127) / 254);
    // A thousandth of an inch is 25.4 stored units, so the value is scaled by ten to divide by the
    // whole number 254.
    case kUnitThousandthInch: return Clamp32((v * 10 + 127) / 254);
    default: return Clamp32((v + 500) / 1000);
  }
}

// Rounding to the nearest step could show a stored limit as a number just outside the range: 90000
// would read 354 where the minimum of 90 mm shows as 355. Inch values at or beyond a bound
// therefore take the inward-rounded bound. Limits are in 0.1 mm, hence the factor 100.
LONG CustomPaperEditValue(LONG stored, LONG format, const PaperSizeLimits& limits) {
  if (IsInch(format)) {
    if (Wide(stored) <= Wide(limits.nMin) * 100) return InchMinimum(limits.nMin, format);
    if (Wide(stored) >= Wide(limits.nMax) * 100) return InchMaximum(limits.nMax, format);
  }
  return CustomPaperShown(stored, format);
}

PaperSizeLimits CustomPaperLimitsShown(const PaperSizeLimits& limits, LONG format) {
  switch (format) {
    case kUnitTenthMm: return limits;
    case kUnitHundredthInch:
    case kUnitThousandthInch: return {InchMinimum(limits.nMin, format), InchMaximum(limits.nMax, format)};
    // Whole millimetres are rounded inward as well: limits of 905 and 2975 become 91 and 297.
    default: return {(limits.nMin + 9) / 10, limits.nMax / 10};
  }
}

void FormatCustomPaperValue(LONG shown, LONG format, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  switch (format) {
    case kUnitTenthMm: return FixedToStr1(shown, out, capacity);
    case kUnitHundredthInch: return FixedToStr2(shown, out, capacity);
    case kUnitThousandthInch: return FixedToStr3(shown, out, capacity);
    default:
      _snwprintf(out, capacity, u"%d", int(shown));
      // _snwprintf adds no terminator when the text fills the buffer, so the last unit is set by
      // hand.
      out[capacity - 1] = 0;
  }
}

LONG CustomPaperTypedToStored(LPCWSTR text, LONG format, const PaperSizeLimits& limits) {
  // A missing or empty text counts as zero.
  if (text == nullptr || text[0] == 0) text = u"0";
  switch (format) {
    // The parsed value is in hundredths; dividing by ten first drops the second decimal, so 210.57
    // is stored as 210500.
    case kUnitTenthMm: return Clamp32(Wide(StrToFixed2(text)) / 10 * 100);
    // Inches are rounded to the nearest 0.1 mm: 827 * 254 is 210058, which becomes 210100. The
    // next case does the same from thousandths, where 8268 becomes 210000.
    case kUnitHundredthInch: return Clamp32((Wide(StrToFixed2(text)) * 254 + 50) / 100 * 100);
    case kUnitThousandthInch: return Clamp32((Wide(StrToFixed3(text)) * 254 + 500) / 1000 * 100);
    default: break;
  }
  // Whole millimetres: a typed limit that rounds the true limit stands for it.
  const Wide n = _wtol(text);
  // A minimum of 904 rounds to 90 mm, which lies below it. Typing 90 is taken as the limit itself
  // and stored as 90400 instead of 90000.
  if (n == (limits.nMin + 5) / 10 && n * 10 < limits.nMin) return Clamp32(Wide(limits.nMin) * 100);
  // The mirror case: with a maximum of 2976, typing 298 stores 297600.
  if (n == (limits.nMax + 5) / 10 && n * 10 > limits.nMax) return Clamp32(Wide(limits.nMax) * 100);
  return Clamp32(n * 1000);
}

void CustomPaperRowText(const CustomPaperEntry& entry, BOOL fine, LPWSTR out, DWORD capacity) {
  if (out == nullptr || capacity == 0) return;
  WCHAR name[kCustomPaperNameUnits + 1] = {};
  CustomPaperName(entry, name);
  const LONG format = CustomPaperFormat(entry.wUnit, fine);
  const int w = CustomPaperShown(entry.nWidth, format), l = CustomPaperShown(entry.nLength, format);
  switch (format) {
    case kUnitTenthMm:
      _snwprintf(out, capacity, u"%s\t(%d.%01d x %d.%01dmm)", name, w / 10, w % 10, l / 10, l % 10);
      break;
    case kUnitHundredthInch:
      // The remainder is padded with zeros so that 805 reads 8.05 and not 8.5.
      _snwprintf(out, capacity, u"%s\t(%d.%02d x %d.%02dinch)", name, w / 100, w % 100, l / 100, l % 100);
      break;
    case kUnitThousandthInch:
      _snwprintf(out, capacity, u"%s\t(%d.%03d x %d.%03dinch)", name, w / 1000, w % 1000, l / 1000, l % 1000);
      break;
    default:
      _snwprintf(out, capacity, u"%s\t(%d x %dmm)", name, w, l);
  }
  out[capacity - 1] = 0;
}

// Returns the lowest code from 512 to 522 that isn't in the list, in whatever order the list is:
// 512 and 514 in use give 513. Zero means that none is left, so callers must not take it as a
// code.
SHORT FirstFreePaperCode(const SHORT* used, int count) {
  for (SHORT code = 512; code <= 522; ++code) {
    bool taken = false;
    for (int i = 0; i < count && !taken; ++i) taken = used[i] == code;
    if (!taken) return code;
  }
  return 0;
}

}  // namespace vx::dproc
